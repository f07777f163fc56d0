/*
 * Maps asset paths to shared textures, choosing between a plain file and its "@2x" twin by the
 * content scale. loadTexture looks in the cache under the chosen file's path, decodes on a miss
 * and hands the result to its DecodedPicture overload, which creates and registers the texture;
 * decodePicture does the decoding step alone for callers that register later. Asset root, scale
 * and cache are process-wide and have no lock, unlike the atomic counters, so changing them must
 * not overlap other use.
 */
#include "engine/gfx/texture.hpp"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::filesystem::path& rootPath() {
  static std::filesystem::path root = ".";
  return root;
}

double& scaleValue() {
  static double scale = 1.0;
  return scale;
}

// Weak entries let a texture die with its last user. The dead entry stays until it is loaded again
// or trimTextureCache runs.
std::map<std::string, std::weak_ptr<const Texture>, std::less<>>& cache() {
  static std::map<std::string, std::weak_ptr<const Texture>, std::less<>> entries;
  return entries;
}

std::atomic<std::size_t>& liveTextures() {
  static std::atomic<std::size_t> count{0};
  return count;
}

std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// "a/b.png" -> "a/b@2x.png"; names without an extension get the suffix at the end.
std::string twoXName(std::string_view path) {
  std::string p(path);
  auto slash = p.find_last_of('/');
  auto dot = p.find_last_of('.');
  // A dot inside a folder name is no extension: "v1.2/icon" becomes "v1.2/icon@2x".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return p + "@2x";
  return p.substr(0, dot) + "@2x" + p.substr(dot);
}

}  // namespace

Picture Picture::blank(int width, int height) {
  Picture p;
  p.width = std::max(0, width);
  p.height = std::max(0, height);
  // Widening before the multiplication keeps the product from overflowing int.
  p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
  return p;
}

Color Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are packed without padding, four bytes a pixel: at width 10, pixel (3, 2) starts at byte
  // (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color::from255(p[0], p[1], p[2], p[3]);
}

void unpremultiply(Picture& picture) {
  auto& px = picture.rgba;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const unsigned a = px[i + 3];
    // Alpha 0 would divide by zero, and alpha 255 leaves colours unchanged. Otherwise a / 2 rounds
    // to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The clamp catches colours
    // larger than their alpha.
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c)
      px[i + c] = static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
  }
}

Texture::Texture(Picture pixels, float contentWidth, float contentHeight, std::string path,
                 std::filesystem::path file)
    : pixels_(std::move(pixels)),
      pixelWidth_(pixels_.width),
      pixelHeight_(pixels_.height),
      contentWidth_(contentWidth),
      contentHeight_(contentHeight),
      path_(std::move(path)),
      file_(std::move(file)),
      id_(nextTextureId()) {
  opaque_ = !pixels_.isEmpty();
  // Stops at the first alpha below 255; a texture without pixels counts as not opaque.
  for (std::size_t i = 3; opaque_ && i < pixels_.rgba.size(); i += 4) opaque_ = pixels_.rgba[i] == 255;
  ++liveTextures();
}

std::shared_ptr<const Texture> Texture::drawnOnCard(int pixelWidth, int pixelHeight, float contentWidth,
                                                   float contentHeight) {
  auto texture = std::make_shared<Texture>(Picture{}, contentWidth, contentHeight, std::string(),
                                           std::filesystem::path());
  // The constructor took its sizes from the empty picture, so the real ones are set afterwards.
  // With no file, pixels() has nothing to reload.
  texture->pixelWidth_ = std::max(0, pixelWidth);
  texture->pixelHeight_ = std::max(0, pixelHeight);
  texture->drawnOnCard_ = true;
  return texture;
}

Texture::~Texture() {
  --liveTextures();
}

std::size_t Texture::liveCount() {
  return liveTextures();
}

const Picture& Texture::pixels() const {
  // Reloads pixels dropped by releasePixelsIfReloadable. If that yields an empty picture, the next
  // call tries again.
  if (pixels_.isEmpty() && !file_.empty()) pixels_ = loadPicture(file_);
  return pixels_;
}

void Texture::releasePixelsIfReloadable() const {
  // Pixels without a file could not be brought back, so they are kept. The stored pixel sizes
  // survive the release.
  if (!file_.empty()) pixels_ = Picture{};
}

void setAssetRoot(const std::filesystem::path& root) {
  rootPath() = root;
}
const std::filesystem::path& assetRoot() {
  return rootPath();
}

std::filesystem::path assetFile(std::string_view path) {
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return p;
  return rootPath() / p;
}

void setContentScale(double pixelsPerUnit) {
  scaleValue() = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0;
}
double contentScale() {
  return scaleValue();
}

std::filesystem::path pictureFileFor(std::string_view path, double pixelsPerUnit) {
  std::filesystem::path plain = assetFile(path);
  if (pixelsPerUnit >= 1.5) {
    std::filesystem::path twin = assetFile(twoXName(path));
    std::error_code ec;
    // With an error code, exists does not throw; a failed check falls back to the plain file,
    // whose own existence is not tested here.
    if (std::filesystem::exists(twin, ec)) return twin;
  }
  return plain;
}

DecodedPicture decodePicture(std::string_view path, double pixelsPerUnit) {
  DecodedPicture decoded{.path = std::string(path), .file = pictureFileFor(path, pixelsPerUnit), .pixels = {}};
  decoded.pixels = loadPicture(decoded.file);
  return decoded;
}

TexturePtr findTexture(std::string_view path) {
  // The key must be built exactly as in loadTexture. A texture that has died gives nullptr, and
  // nothing is decoded.
  auto it = cache().find(pictureFileFor(path, contentScale()).string());
  return it == cache().end() ? nullptr : it->second.lock();
}

TexturePtr loadTexture(std::string_view path) {
  const std::filesystem::path file = pictureFileFor(path, contentScale());
  if (auto it = cache().find(file.string()); it != cache().end())
    if (auto existing = it->second.lock()) return existing;
  return loadTexture(DecodedPicture{.path = std::string(path), .file = file, .pixels = loadPicture(file)});
}

TexturePtr loadTexture(DecodedPicture decoded) {
  std::string key = decoded.file.string();
  auto& entries = cache();
  // Checked again because a picture from decodePicture may have been loaded by another call in the
  // meantime; the existing texture then wins.
  if (auto it = entries.find(key); it != entries.end())
    if (auto existing = it->second.lock()) return existing;
  if (decoded.pixels.isEmpty()) {
    // Missing and broken are different faults (a lost file, a cut-short or foreign one).
    std::error_code ec;
    if (std::filesystem::exists(decoded.file, ec)) {
      log("broken picture: " + decoded.path + " (" + decoded.file.string() + " is not a readable PNG or JPEG)");
    } else {
      log("missing picture: " + decoded.path);
    }
    return nullptr;
  }
  float cw = static_cast<float>(decoded.pixels.width), ch = static_cast<float>(decoded.pixels.height);
  // A file other than the plain one means the twin was chosen: 128x64 pixels become 64x32 content
  // units. The asset root must not change between decoding and this comparison.
  if (decoded.file != assetFile(decoded.path)) {
    // The content size is the plain file's; "@2x" is drawn at double density.
    cw /= 2;
    ch /= 2;
  }
  auto texture = std::make_shared<const Texture>(std::move(decoded.pixels), cw, ch, std::move(decoded.path),
                                                 decoded.file);
  entries[key] = texture;
  return texture;
}

TexturePtr makeTexture(Picture pixels, float contentWidth, float contentHeight) {
  float cw = contentWidth > 0 ? contentWidth : static_cast<float>(pixels.width);
  float ch = contentHeight > 0 ? contentHeight : static_cast<float>(pixels.height);
  // Without a file the texture stays out of the cache and keeps its pixels.
  return std::make_shared<const Texture>(std::move(pixels), cw, ch, std::string(), std::filesystem::path());
}

void trimTextureCache() {
  auto& entries = cache();
  // The loop header has no increment because erase already returns the following entry.
  for (auto it = entries.begin(); it != entries.end();)
    it = it->second.expired() ? entries.erase(it) : std::next(it);
}

}  // namespace engine
