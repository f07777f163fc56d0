#pragma once
// The glyph descriptor of a bitmap font: which rectangle of the font image holds which
// character. JSON beside the image:
//   {"characters": "0123...", "frames": [{"x":..,"y":..,"width":..,"height":..}, ...],
//    "sheetContentWidth": W, "sheetContentHeight": H}
// one frame per character, in the order of "characters". All frames share one height and one
// baseline; a frame's width is the glyph's advance.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// A glyph's rectangle in the font image, content units of the 1x image.
struct GlyphFrame {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// A parsed glyph descriptor; characters[i] is drawn from frames[i].
struct GlyphDescriptor {
  std::u32string characters;
  std::vector<GlyphFrame> frames;
  float sheetContentWidth = 0.0f;
  float sheetContentHeight = 0.0f;
};

/// Parses descriptor JSON; logs one line naming `source` and returns nothing when it is broken
/// (bad JSON, a frame count that differs from the character count, a frame outside the sheet).
std::optional<GlyphDescriptor> parseGlyphDescriptor(std::string_view json, std::string_view source);

/// Reads and parses a descriptor file; logs and returns nothing when it is missing or broken.
std::optional<GlyphDescriptor> loadGlyphDescriptor(const std::string& path);

/// Decodes UTF-8; a malformed byte becomes U+FFFD so that it is shown as a missing character.
std::u32string decodeUtf8(std::string_view utf8);
/// Encodes one code point as UTF-8 (for log lines).
std::string encodeUtf8(char32_t codePoint);

}  // namespace engine::text
