/*
 * Reads a font's glyph descriptor and converts between UTF-8 and code points.
 * `loadGlyphDescriptor` hands the file's text to `parseGlyphDescriptor`, which decodes the
 * characters first, because frames are matched to them by position and count. The first check that
 * fails logs one line and gives up, so a returned descriptor has one frame per character.
 */
#include "engine/text/glyph_descriptor.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine::text {
namespace {

// A number that a float holds (not too big for it); nothing for anything else.
std::optional<float> readSize(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated `<=` so that NaN, for which the comparison is false, is refused as well.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

// Each step consumes at least one byte and adds one code point, so the byte count is enough to
// reserve. The lead byte gives the number of continuation bytes and the top bits, and each
// continuation byte adds six more: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
std::u32string decodeUtf8(std::string_view utf8) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + extra >= utf8.size()) {  // cut off in the middle of a character
      // Only the lead byte is spent: a plain character after it still counts.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      // The bytes after the lead are looked at again on their own: E2 82 41 gives two U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The ranges follow how many bits fit: 7 in one byte, 11 in two, 16 in three. U+00E9 becomes C3
// A9.
std::string encodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::optional<GlyphDescriptor> parseGlyphDescriptor(std::string_view json, std::string_view source) {
  auto fail = [&](std::string_view why) {
    engine::log("text: glyph descriptor " + std::string(source) + " is broken: " + std::string(why));
    return std::nullopt;
  };
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  if (!doc.contains("characters") || !doc["characters"].is_string()) return fail("no \"characters\" text");
  if (!doc.contains("frames") || !doc["frames"].is_array()) return fail("no \"frames\" list");

  GlyphDescriptor out;
  out.characters = decodeUtf8(doc["characters"].get<std::string>());
  for (auto [key, size] : {std::pair{"sheetContentWidth", &out.sheetContentWidth},
                           std::pair{"sheetContentHeight", &out.sheetContentHeight}}) {
    // A size left out stays 0, which switches off the bounds check along that axis below.
    if (!doc.contains(key)) continue;
    const auto value = readSize(doc[key]);
    if (!value) return fail(std::string(key) + " is not a size");
    *size = *value;
  }
  const auto& frames = doc["frames"];
  if (frames.size() != out.characters.size()) {
    return fail(std::to_string(out.characters.size()) + " characters but " + std::to_string(frames.size()) +
                " frames");
  }
  for (const auto& f : frames) {
    // This has to come first, since `value()` throws on anything but an object. A missing key
    // yields null there, which `readSize` refuses.
    if (!f.is_object()) return fail("a frame is not an object");
    GlyphFrame frame;
    const auto x = readSize(f.value("x", nlohmann::json()));
    const auto y = readSize(f.value("y", nlohmann::json()));
    const auto width = readSize(f.value("width", nlohmann::json()));
    const auto height = readSize(f.value("height", nlohmann::json()));
    if (!x || !y || !width || !height) return fail("a frame lacks x, y, width or height");
    frame = {*x, *y, *width, *height};
    if (frame.width <= 0 || frame.height <= 0 || frame.x < 0 || frame.y < 0) return fail("a frame is empty");
    // Half a unit of overhang is let through: in a sheet 100 wide, a right edge at 100.4 passes
    // and one at 100.6 does not.
    const bool outside =
        (out.sheetContentWidth > 0 && frame.x + frame.width > out.sheetContentWidth + 0.5f) ||
        (out.sheetContentHeight > 0 && frame.y + frame.height > out.sheetContentHeight + 0.5f);
    if (outside) return fail("a frame lies outside the sheet");
    out.frames.push_back(frame);
  }
  return out;
}

std::optional<GlyphDescriptor> loadGlyphDescriptor(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An empty file does open, so it is reported by the parser as broken, not here as missing.
  if (!file) {
    engine::log("text: glyph descriptor " + path + " is missing");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return parseGlyphDescriptor(text.str(), path);
}

}  // namespace engine::text
