#pragma once
// Sprite sheets: one packed texture plus the descriptor of its frames. The descriptor JSON lies
// beside the texture ("images/icons.json" beside "images/icons.png"):
// {"sheet": {"frames": [{x,y,width,height[,sourceX,sourceY,sourceWidth,sourceHeight]}, ...],
//  "sheetContentWidth": W, "sheetContentHeight": H}, "frameIndex": {"name": 1, ...}}.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/texture.hpp"

namespace engine {

/// One frame: its rectangle in the texture (content units of the sheet) and, for a trimmed frame,
/// where that rectangle lies inside the untrimmed source picture.
struct SheetFrame {
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;

  /// The size the frame shows at: the source size when trimmed, else its rectangle.
  int shownWidth() const { return trimmed ? sourceWidth : width; }
  int shownHeight() const { return trimmed ? sourceHeight : height; }
};

/// What the sprite-sheet loader takes: frames in frame-number order and the sheet's content size.
struct SheetOptions {
  std::vector<SheetFrame> frames;
  int sheetContentWidth = 0;
  int sheetContentHeight = 0;
};

/// A sheet's frame rectangles and its frame-name index (names to numbers counted from 1).
class SheetDescriptor {
 public:
  SheetDescriptor() = default;
  SheetDescriptor(SheetOptions sheet, std::map<std::string, int, std::less<>> frameIndex)
      : sheet_(std::move(sheet)), frameIndex_(std::move(frameIndex)) {}

  /// The record for the sheet loader.
  const SheetOptions& getSheet() const { return sheet_; }
  /// The number (from 1) of the named frame, or nothing when there is no such frame.
  std::optional<int> getFrameIndex(std::string_view name) const;
  /// The whole name index.
  const std::map<std::string, int, std::less<>>& frameIndex() const { return frameIndex_; }
  /// Number of frames.
  int frameCount() const { return static_cast<int>(sheet_.frames.size()); }

 private:
  SheetOptions sheet_;
  std::map<std::string, int, std::less<>> frameIndex_;
};

/// The descriptor beside a picture: its extension replaced by ".json" ("ui.png" → "ui.json",
/// "a/b@2x.png" → "a/b@2x.json"); ".json" appended when the file name has no extension.
std::string descriptorPathOf(std::string_view picturePath);

/// Parses descriptor JSON text; nothing (and a log line naming `origin`) when it is malformed:
/// not JSON, a frame without a rectangle, or an index not numbering the frames 1..n once each.
std::optional<SheetDescriptor> parseSheetDescriptor(std::string_view json, std::string_view origin = "");
/// Reads the descriptor file of an asset path ("x.json"); nothing (and a log line) when it fails.
std::optional<SheetDescriptor> loadSheetDescriptor(std::string_view jsonPath);

/// A packed texture with its frames. Frame rectangles are scaled by the loaded texture's pixel
/// size over the sheet content size, so one descriptor serves the plain and the "@2x" texture.
class SpriteSheet {
 public:
  SpriteSheet(TexturePtr texture, SheetOptions sheet);

  const TexturePtr& texture() const { return texture_; }
  const SheetOptions& sheet() const { return sheet_; }
  int frameCount() const { return static_cast<int>(sheet_.frames.size()); }
  /// The frame with number `frame` (from 1); nullptr when out of range.
  const SheetFrame* frame(int frame) const;
  /// Texture coordinates (0–1) of a frame's rectangle: u0, v0, u1, v1.
  Bounds uvOf(const SheetFrame& frame) const;

 private:
  TexturePtr texture_;
  SheetOptions sheet_;
};

using SpriteSheetPtr = std::shared_ptr<const SpriteSheet>;

/// Makes a sprite sheet from a texture asset path and the descriptor's sheet record;
/// nullptr (and a log line) when the texture is missing.
SpriteSheetPtr newImageSheet(std::string_view texturePath, const SheetOptions& sheet);
/// Loads a picture with the descriptor beside it (`descriptorPathOf`); nullptr (and a log line) on
/// failure. For frames by name, `NamedSheet` (engine/gfx/named_sheet.hpp) keeps both.
SpriteSheetPtr loadSpriteSheet(std::string_view texturePath);

}  // namespace engine
