// A bitmap font's glyph descriptor and a text to lay out in it, both from outside. The input is
// the descriptor JSON, then a NUL byte, then the UTF-8 text. Parsing must end in a descriptor or
// nothing (with a log line); when it is broken the text is laid out in a small built-in font, so
// that the layout is exercised either way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/character_set.hpp"
#include "engine/text/glyph_descriptor.hpp"
#include "fuzz/common/fuzz_support.hpp"

namespace {

using namespace engine::text;

using fuzz::require;

const GlyphDescriptor& builtInFont() {
  static const GlyphDescriptor font = [] {
    GlyphDescriptor d;
    d.characters = U"AaB'?!\u00e9\u4e2d";
    for (size_t i = 0; i < d.characters.size(); ++i) {
      d.frames.push_back({static_cast<float>(i) * 10.0f, 0.0f, 8.0f + static_cast<float>(i), 12.0f});
    }
    d.sheetContentWidth = 200.0f;
    d.sheetContentHeight = 12.0f;
    return d;
  }();
  return font;
}

size_t countAscii(std::string_view bytes) {
  size_t n = 0;
  for (char c : bytes) n += static_cast<unsigned char>(c) < 0x80 ? 1 : 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const size_t split = input.find('\0');
  const std::string_view json = input.substr(0, split);
  const std::string_view text =
      split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

  const auto parsed = parseGlyphDescriptor(json, "fuzz.json");
  if (parsed) {
    require(parsed->characters.size() == parsed->frames.size());
    for (const GlyphFrame& frame : parsed->frames) require(frame.width > 0 && frame.height > 0);
  }

  // Every ASCII byte is a character of its own in UTF-8, whatever surrounds it.
  const std::u32string decoded = decodeUtf8(text);
  size_t asciiOut = 0;
  for (char32_t c : decoded) {
    asciiOut += c < 0x80 ? 1 : 0;
    require(decodeUtf8(encodeUtf8(c)) == std::u32string(1, c));
  }
  require(asciiOut >= countAscii(text));

  CharacterSet set("fuzz", parsed ? *parsed : builtInFont(), {.blankWidth = 20.0f, .spacing = -1.0f});
  set.setOffset(decoded.substr(0, 4), 3.0f);
  for (float scale : {1.0f, 0.5f}) {
    set.setScale(scale);
    const TextLayout layout = layoutText(set, text);
    size_t lines = 1, shown = 0;
    for (char32_t c : decoded) (c == U'\n' ? lines : shown) += 1;
    require(layout.lineCount == static_cast<int>(lines));
    require(layout.characters.size() == shown);
    int line = 0;
    for (const PlacedCharacter& placed : layout.characters) {
      require(placed.line >= line && placed.line < layout.lineCount);
      line = placed.line;
      require(placed.glyph == nullptr || set.find(placed.character) == placed.glyph);
    }
  }
  return 0;
}
