#pragma once
// A character set of a bitmap font and the layout of a text in it. Pure logic: no drawing.
// Layout coordinates are content units relative to the text's origin at the bottom centre of its
// block of lines, y pointing down; every line is centred on x = 0.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_descriptor.hpp"

namespace engine::text {

/// How a set is registered: widths in content units at scale 1.
struct CharacterSetOptions {
  float blankWidth = 20.0f;  ///< advance of a blank and of a character the font lacks
  float spacing = 0.0f;      ///< added between neighbouring characters; negative tightens
};

/// One character of a set: its frame in the font image and its vertical offset.
struct Glyph {
  int frameIndex = 0;    ///< index into GlyphDescriptor::frames
  GlyphFrame frame;      ///< rectangle in the font image
  float offsetY = 0.0f;  ///< content units at scale 1, positive moves it down
};

/// A registered character set; the text kit owns it. Event thread only.
class CharacterSet {
 public:
  CharacterSet(std::string name, const GlyphDescriptor& descriptor, const CharacterSetOptions& options);

  const std::string& name() const { return name_; }
  /// The glyph of a character, or nullptr when the font lacks it.
  const Glyph* find(char32_t character) const;
  /// Moves the given characters vertically by `offsetY` (content units at scale 1, down positive).
  void setOffset(std::u32string_view characters, float offsetY);
  /// Sizes of everything laid out in this set are multiplied by `scale` (1 = the image's size).
  void setScale(float scale) { scale_ = scale; }
  float scale() const { return scale_; }
  float blankWidth() const { return options_.blankWidth; }
  float spacing() const { return options_.spacing; }
  /// Height of one line at scale 1 (the common glyph frame height).
  float lineHeight() const { return lineHeight_; }

  /// Notes that `character` was asked for and is missing; true only the first time, so that
  /// each missing character is logged once.
  bool noteMissing(char32_t character) const;

 private:
  std::string name_;
  CharacterSetOptions options_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float lineHeight_ = 0.0f;
  float scale_ = 1.0f;
  mutable std::set<char32_t> missingLogged_;
};

/// One character of a laid-out text. Blanks and missing characters have no glyph.
struct PlacedCharacter {
  char32_t character = 0;
  const Glyph* glyph = nullptr;  ///< nullptr for a blank or a missing character
  int line = 0;                  ///< 0 for the first line
  float centreX = 0.0f;          ///< centre of the character's box, content units
  float centreY = 0.0f;          ///< includes the character's vertical offset
  float width = 0.0f;            ///< scaled box (frame) size
  float height = 0.0f;
};

/// A text laid out in a set: characters in reading order, line by line.
struct TextLayout {
  std::vector<PlacedCharacter> characters;
  float width = 0.0f;   ///< the widest line
  float height = 0.0f;  ///< all lines
  int lineCount = 0;
};

/// Lays out UTF-8 `text` ("\n" starts a new line) in `set` at the set's scale. Characters the
/// font lacks take a blank's width and are logged once per character and set.
TextLayout layoutText(const CharacterSet& set, std::string_view text);

}  // namespace engine::text
