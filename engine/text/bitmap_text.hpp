#pragma once
// The bitmap-font text kit: character sets registered from a font image and its glyph
// descriptor, and text objects drawn from them with per-character effects. A text's origin is
// the bottom centre of its block of lines (anchor 0.5, 1), and its lines are centred.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/text/bitmap_text_state.hpp"
#include "engine/text/character_set.hpp"
#include "engine/time/frames.hpp"

namespace engine::text {

class BitmapFontKit;

/// A line (or lines) of bitmap text. Made by BitmapFontKit::newText. Event thread only.
class BitmapText : public DisplayObject {
 public:
  /// Sets the words (UTF-8, "\n" breaks lines); an effect waiting for a text, or restarting on
  /// a change, starts now.
  void setText(std::string text);
  const std::string& text() const { return state_.text(); }

  /// Puts a per-character effect on the text (see CharacterEffect for when it runs).
  void applyEffect(const CharacterEffect& effect) { state_.applyEffect(effect); }
  /// Takes the effect off; the characters show plainly.
  void removeEffect() { state_.removeEffect(); }
  bool isEffectRunning() const { return state_.isEffectRunning(); }

  /// The laid-out characters (layout coordinates: origin at the bottom centre).
  const TextLayout& layout() const { return state_.layout(); }
  /// How character `index` of the layout looks now under the effect.
  CharacterLook characterLook(int index) const { return state_.look(index); }
  /// The name of its character set.
  const std::string& characterSetName() const { return set_->name(); }

  float width() const override { return state_.layout().width; }
  float height() const override { return state_.layout().height; }
  Bounds localBounds() const override { return anchoredBox(width(), height()); }
  void draw(DrawContext& context) const override;

  BitmapText(std::shared_ptr<const CharacterSet> set, TexturePtr texture, float sheetWidth,
             float sheetHeight);

 private:
  friend class BitmapFontKit;
  void relayout() { state_.relayout(*set_); }
  bool advance(double ms) { return state_.advance(ms); }

  std::shared_ptr<const CharacterSet> set_;
  TexturePtr texture_;
  float sheetWidth_, sheetHeight_;
  BitmapTextState state_;
};

/// Where a new bitmap text goes.
struct BitmapTextOptions {
  std::string characterSet{};  ///< a registered set's name
  std::string text{};
  std::shared_ptr<Group> parent{};  ///< inserted on top of it when given
  float x = 0.0f, y = 0.0f;         ///< the bottom centre, in the parent's coordinates
};

/// The kit: registered character sets and the texts made from them. Event thread only.
class BitmapFontKit {
 public:
  /// Runs the texts' effects on every frame of `frames`.
  explicit BitmapFontKit(FrameListeners& frames);
  ~BitmapFontKit();
  BitmapFontKit(const BitmapFontKit&) = delete;
  BitmapFontKit& operator=(const BitmapFontKit&) = delete;

  /// Registers (or replaces) set `name` from a font image asset path ("@2x" aware) and the
  /// glyph descriptor JSON beside it (same path, ".json"). Logs and returns false when either
  /// is missing or broken.
  bool registerCharacterSet(const std::string& name, std::string_view imagePath,
                            const CharacterSetOptions& options);
  /// The same from a texture and a parsed descriptor.
  bool registerCharacterSet(const std::string& name, TexturePtr texture, const GlyphDescriptor& descriptor,
                            const CharacterSetOptions& options);
  bool hasCharacterSet(std::string_view name) const;
  /// Set `name` as registered (its scale included), for measuring texts before they are made;
  /// nullptr when there is none.
  const CharacterSet* characterSet(std::string_view name) const;
  /// Moves the given characters (UTF-8) of a set vertically, content units at scale 1, down positive.
  void setCharacterOffset(std::string_view name, std::string_view characters, float offsetY);
  /// Scales a set (1 = the font image's size); its texts are laid out again.
  void scaleCharacterSet(std::string_view name, float scale);

  /// Makes a text; nullptr and a log line when the set is not registered.
  std::shared_ptr<BitmapText> newText(const BitmapTextOptions& options);

  /// Removes every text from its group and forgets every set: the kit starts from nothing.
  void clear();

  /// Advances every text's effect by `dtMs` (the frame listener calls it; tests may too).
  void update(double dtMs);

 private:
  struct Registered {
    std::shared_ptr<CharacterSet> set;
    TexturePtr texture;
    float sheetWidth = 0, sheetHeight = 0;
  };
  std::map<std::string, Registered, std::less<>> sets_;
  std::vector<std::weak_ptr<BitmapText>> texts_;
  Subscription frameSubscription_;
};

}  // namespace engine::text
