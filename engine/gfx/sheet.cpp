/*
 * Turns the JSON descriptor beside a picture into frame rectangles and a name index, then pairs
 * the rectangles with a loaded texture. loadSpriteSheet derives the descriptor path, parses that
 * file and, once this has worked, loads the texture; the name index is dropped on this route.
 * Frame numbers start at 1 while the frames vector starts at 0, and SpriteSheet::frame makes the
 * shift. A bad frame or index entry rejects the whole descriptor with a log line.
 */
#include "engine/gfx/sheet.hpp"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using nlohmann::json;

// A number that fits an int (fractions are cut off); false when absent, not a number or too big.
bool readInt(const json& object, const char* key, int& out) {
  // On failure `out` keeps its old value, so a caller can preset a default and ignore the result.
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return false;
  // The limits lie one beyond int's range because the cast cuts toward zero: 2147483647.5 still
  // becomes 2147483647, while 2147483648 is refused.
  const double value = it->get<double>();
  // Converting a double outside int's range is undefined, so such a number counts as unusable.
  if (!(value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string descriptorPathOf(std::string_view picturePath) {
  std::string p(picturePath);
  auto slash = p.find_last_of('/');
  auto dot = p.find_last_of('.');
  // A dot before the last slash belongs to a folder: "v1.2/ui" becomes "v1.2/ui.json".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.resize(dot);
  return p + ".json";
}

std::optional<int> SheetDescriptor::getFrameIndex(std::string_view name) const {
  auto it = frameIndex_.find(name);
  if (it == frameIndex_.end()) return std::nullopt;
  return it->second;
}

std::optional<SheetDescriptor> parseSheetDescriptor(std::string_view text, std::string_view origin) {
  std::string where =
      origin.empty() ? std::string("sheet descriptor") : "sheet descriptor " + std::string(origin);
  // The last argument turns exceptions off, so bad text gives a discarded value instead.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log(where + ": not valid JSON");
    return std::nullopt;
  }
  auto sheetIt = doc.find("sheet");
  if (sheetIt == doc.end() || !sheetIt->is_object() || !sheetIt->contains("frames") ||
      !(*sheetIt)["frames"].is_array()) {
    log(where + ": no sheet.frames list");
    return std::nullopt;
  }
  SheetOptions sheet;
  int index = 0;
  for (const json& f : (*sheetIt)["frames"]) {
    ++index;
    SheetFrame frame;
    if (!f.is_object() || !readInt(f, "x", frame.x) || !readInt(f, "y", frame.y) ||
        !readInt(f, "width", frame.width) || !readInt(f, "height", frame.height)) {
      log(where + ": frame " + std::to_string(index) + " lacks x, y, width or height (or one is too big)");
      return std::nullopt;
    }
    // Either source dimension makes both mandatory, since a trimmed frame is shown at that size.
    // The offsets may be absent and then stay 0.
    if (f.contains("sourceWidth") || f.contains("sourceHeight")) {
      if (!readInt(f, "sourceWidth", frame.sourceWidth) || !readInt(f, "sourceHeight", frame.sourceHeight)) {
        log(where + ": frame " + std::to_string(index) + " has an incomplete source size");
        return std::nullopt;
      }
      readInt(f, "sourceX", frame.sourceX);
      readInt(f, "sourceY", frame.sourceY);
      frame.trimmed = true;
    }
    sheet.frames.push_back(frame);
  }
  // Optional: a size left at 0 is replaced by the texture's content size in the SpriteSheet
  // constructor.
  readInt(*sheetIt, "sheetContentWidth", sheet.sheetContentWidth);
  readInt(*sheetIt, "sheetContentHeight", sheet.sheetContentHeight);

  std::map<std::string, int, std::less<>> names;
  std::set<int> seen;
  if (auto idx = doc.find("frameIndex"); idx != doc.end()) {
    if (!idx->is_object()) {
      log(where + ": frameIndex is not a table");
      return std::nullopt;
    }
    for (auto& [name, value] : idx->items()) {
      if (!value.is_number_integer()) {
        log(where + ": frame number of \"" + name + "\" is not a whole number");
        return std::nullopt;
      }
      // Read at full width: narrowing first would turn 4294967297 into frame 1.
      const auto n = value.get<std::int64_t>();
      // With 3 frames, numbers 1 to 3 pass, and the set refuses a second name for the same frame.
      // Frames without a name are accepted.
      if (n < 1 || n > static_cast<std::int64_t>(sheet.frames.size()) ||
          !seen.insert(static_cast<int>(n)).second) {
        log(where + ": frame number " + std::to_string(n) + " of \"" + name +
            "\" is out of range or repeated");
        return std::nullopt;
      }
      names[name] = static_cast<int>(n);
    }
  }
  return SheetDescriptor(std::move(sheet), std::move(names));
}

std::optional<SheetDescriptor> loadSheetDescriptor(std::string_view jsonPath) {
  std::ifstream in(assetFile(jsonPath), std::ios::binary);
  if (!in) {
    log("missing sheet descriptor: " + std::string(jsonPath));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseSheetDescriptor(text.str(), jsonPath);
}

SpriteSheet::SpriteSheet(TexturePtr texture, SheetOptions sheet)
    : texture_(std::move(texture)), sheet_(std::move(sheet)) {
  // The parameter `texture` has been moved from by now, hence the tests on the member.
  if (sheet_.sheetContentWidth <= 0 && texture_)
    sheet_.sheetContentWidth = static_cast<int>(texture_->contentWidth());
  if (sheet_.sheetContentHeight <= 0 && texture_)
    sheet_.sheetContentHeight = static_cast<int>(texture_->contentHeight());
}

const SheetFrame* SpriteSheet::frame(int frame) const {
  if (frame < 1 || frame > frameCount()) return nullptr;
  return &sheet_.frames[static_cast<std::size_t>(frame - 1)];
}

Bounds SpriteSheet::uvOf(const SheetFrame& f) const {
  // Frame rectangles are in sheet content units; the texture spans the whole sheet whatever its
  // pixel density, so dividing by the content size gives the same uv for plain and "@2x".
  float w = sheet_.sheetContentWidth > 0 ? static_cast<float>(sheet_.sheetContentWidth) : 1.0f;
  // An unknown size divides by 1, which avoids a division by zero. In a sheet 256 wide, x 64 and
  // width 32 give u from 0.25 to 0.375.
  float h = sheet_.sheetContentHeight > 0 ? static_cast<float>(sheet_.sheetContentHeight) : 1.0f;
  return {f.x / w, f.y / h, (f.x + f.width) / w, (f.y + f.height) / h};
}

SpriteSheetPtr newImageSheet(std::string_view texturePath, const SheetOptions& sheet) {
  TexturePtr texture = loadTexture(texturePath);
  if (!texture) return nullptr;
  return std::make_shared<const SpriteSheet>(std::move(texture), sheet);
}

SpriteSheetPtr loadSpriteSheet(std::string_view texturePath) {
  // The name passed in picks the descriptor even when loadTexture goes on to choose the "@2x"
  // file, so both densities share one set of rectangles.
  auto descriptor = loadSheetDescriptor(descriptorPathOf(texturePath));
  if (!descriptor) return nullptr;
  return newImageSheet(texturePath, descriptor->getSheet());
}

}  // namespace engine
