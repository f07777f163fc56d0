#pragma once
// The state of one bitmap text apart from drawing: its words laid out in a character set, and
// the per-character effect on it with its clock. The display object of the text kit draws what
// this says.

#include <optional>
#include <string>

#include "engine/text/character_effect.hpp"
#include "engine/text/character_set.hpp"

namespace engine::text {

/// One bitmap text's words, layout and effect. Event thread only.
class BitmapTextState {
 public:
  /// Sets the words and lays them out in `set`; a waiting or restartable effect starts now.
  void setText(const CharacterSet& set, std::string text);
  /// Lays the same words out again (after the set was scaled).
  void relayout(const CharacterSet& set);
  const std::string& text() const { return text_; }
  const TextLayout& layout() const { return layout_; }

  /// Puts an effect on the text: it runs from now when `effect.startNow`, else from the next
  /// setText. Replaces an effect already on it.
  void applyEffect(const CharacterEffect& effect);
  /// Takes the effect off: every character shows plainly again.
  void removeEffect();
  bool hasEffect() const { return effect_.has_value(); }
  /// True from the effect's start until its last character has ended.
  bool isEffectRunning() const { return running_; }

  /// False when the effect asks for the text object to go once it has ended.
  bool keepsObject() const { return !effect_ || effect_->keepObject; }

  /// Moves the effect's clock on. Returns true exactly once, on the step where the effect ends.
  bool advance(double ms);
  /// How character `index` of the layout looks now.
  CharacterLook look(int index) const;

 private:
  void start();

  std::string text_;
  TextLayout layout_;
  std::optional<CharacterEffect> effect_;
  bool running_ = false;
  bool ended_ = false;
  double elapsedMs_ = 0.0;
};

}  // namespace engine::text
