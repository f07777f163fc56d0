#pragma once
// Textures: pictures loaded from PNG/JPEG files (choosing the "@2x" twin on dense screens) or made
// from RGBA pixels in memory (text, web view, captures). A texture knows its pixel size and its
// size in content units; the renderer uploads it on first use.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory.hpp"
#include "engine/gfx/geometry.hpp"

namespace engine {

/// RGBA pixels in memory, 4 bytes per pixel, rows top to bottom, straight (not premultiplied) alpha.
struct Picture {
  int width = 0;
  int height = 0;
  PixelBytes rgba;  ///< a mapping of its own when large (engine/core/memory.hpp)

  /// A transparent picture of the given size.
  static Picture blank(int width, int height);
  bool isEmpty() const { return width <= 0 || height <= 0; }
  /// The colour at a pixel (fractions of 1); transparent black outside the picture.
  Color pixel(int x, int y) const;
};

/// Reads a PNG or JPEG file into RGBA pixels; an empty picture when it fails. A file of any other
/// kind is not decoded, nor one whose header claims more pixels than `kLargestPictureSide` and
/// `kMostPicturePixels` allow (picture_header.hpp; logged with its size). Any thread.
Picture loadPicture(const std::filesystem::path& file);
/// Divides colours premultiplied by alpha back into straight alpha (opaque and fully transparent
/// pixels are left as they are). Any thread.
void unpremultiply(Picture& picture);
/// Writes a picture as PNG; false (and a log line) when it fails.
bool savePng(const Picture& picture, const std::filesystem::path& file);
/// Writes a picture as JPEG at the given quality (0–100); false (and a log line) when it fails.
bool saveJpeg(const Picture& picture, const std::filesystem::path& file, int quality = 90);

/// A picture ready for drawing. Shared by everything that shows it; freed with its last user.
class Texture {
 public:
  /// Width and height of the pixel data.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  /// Size in content units (pixel size divided by the density it was made for: 2 for "@2x").
  float contentWidth() const { return contentWidth_; }
  float contentHeight() const { return contentHeight_; }
  /// The asset path it was loaded from (as asked, without "@2x"), empty for in-memory textures.
  const std::string& path() const { return path_; }
  /// A process-unique number (batches compare textures by it).
  std::uint64_t id() const { return id_; }

  /// True when every pixel is fully opaque (it hides what is under it: drawn without blending).
  bool isOpaque() const { return opaque_; }

  /// The pixels; reloads them from the file when the renderer dropped them after upload.
  const Picture& pixels() const;
  /// Lets the renderer drop a file texture's pixels once uploaded (in-memory ones are kept).
  void releasePixelsIfReloadable() const;
  /// True for a texture a renderer drew on the graphics card (see `Renderer::renderToTexture`):
  /// it has no pixels in memory, and its colours are premultiplied by their alpha, as drawing
  /// over a transparent target leaves them.
  bool isDrawnOnCard() const { return drawnOnCard_; }

  /// Renderer-private upload slot: which renderer made `handle` (0 = none).
  mutable std::uint64_t backendOwner = 0;
  mutable std::shared_ptr<void> backendHandle;

  /// Made by the loaders below.
  Texture(Picture pixels, float contentWidth, float contentHeight, std::string path,
          std::filesystem::path file);
  /// A texture without pixels in memory that a renderer draws on the graphics card (the renderer
  /// fills in the upload slot).
  static std::shared_ptr<const Texture> drawnOnCard(int pixelWidth, int pixelHeight, float contentWidth,
                                                    float contentHeight);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Textures alive in the process (file and in-memory ones): what a scene made and did not
  /// give back shows here once it has gone. Any thread.
  static std::size_t liveCount();

 private:
  mutable Picture pixels_;
  bool opaque_ = false;
  int pixelWidth_, pixelHeight_;
  float contentWidth_, contentHeight_;
  std::string path_;
  std::filesystem::path file_;
  std::uint64_t id_;
  bool drawnOnCard_ = false;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// Folder that relative asset paths are read from (the resource folder). Event thread.
void setAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& assetRoot();
/// The full file of an asset path (absolute paths are kept as they are).
std::filesystem::path assetFile(std::string_view path);

/// Pixels per content unit of the screen; from 1.5 on, loaders prefer "@2x" files. Set by the runtime.
void setContentScale(double pixelsPerUnit);
double contentScale();

/// The file of an asset path at a content scale: "name@2x.ext" from 1.5 on when that file exists,
/// else the plain file. Any thread.
std::filesystem::path pictureFileFor(std::string_view path, double pixelsPerUnit);

/// A picture decoded ahead (on a worker thread) for `loadTexture`, with the file it came from.
struct DecodedPicture {
  std::string path;            ///< the asset path as asked ("images/ui.png")
  std::filesystem::path file;  ///< the file read (the "@2x" twin on dense screens)
  Picture pixels;              ///< empty when the file is missing or not a picture
};
/// Decodes an asset path's picture for a content scale (see `pictureFileFor`). Any thread;
/// logs nothing (the loader that takes the result logs a missing file).
DecodedPicture decodePicture(std::string_view path, double pixelsPerUnit);

/// Loads (or finds in the cache) the texture of an asset path such as "images/bg.jpg".
/// Takes "name@2x.ext" instead when the content scale is 1.5 or more and that file exists; the
/// content size stays that of the plain file. Missing or corrupt file: nullptr and a log line.
TexturePtr loadTexture(std::string_view path);
/// The same from a picture decoded ahead: the texture enters the cache, so that later loads of
/// its path find it (a texture of that file already cached is kept and returned instead).
/// An empty picture: nullptr and the same log line.
TexturePtr loadTexture(DecodedPicture decoded);
/// The cached texture of an asset path at the present content scale, if one is alive; loads nothing.
TexturePtr findTexture(std::string_view path);
/// A texture from pixels in memory, shown at the given content size (0 = its pixel size).
TexturePtr makeTexture(Picture pixels, float contentWidth = 0, float contentHeight = 0);
/// Forgets cached textures nobody holds any more (cache entries are weak; this only trims the map).
void trimTextureCache();

}  // namespace engine
