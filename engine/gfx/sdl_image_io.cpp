// Back end: picture files through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gfx/picture_header.hpp"
#include "engine/gfx/texture.hpp"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr surfaceOf(const Picture& picture) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  for (int row = 0; row < picture.height; ++row)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch,
                picture.rgba.data() + static_cast<std::size_t>(row) * picture.width * 4,
                static_cast<std::size_t>(picture.width) * 4);
  return surface;
}

}  // namespace

Picture loadPicture(const std::filesystem::path& file) {
  // SDL_image starts its decoders on first use without a lock; start them once, before two
  // workers can race there.
  static std::once_flag started;
  std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if ((!in.good() && !in.eof()) || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  // Only PNG and JPEG, and only of a size the app can hold: the header is read before decoding.
  const PictureHeader header = readPictureHeader(bytes);
  if (const std::string refusal = pictureRefusal(header); !refusal.empty()) {
    if (header.width > 0 && header.height > 0) log("picture " + file.string() + " is not decoded: " + refusal);
    return {};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return {};
  SurfacePtr loaded(header.format == PictureHeader::Format::png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
  SDL_RWclose(source);
  if (!loaded) return {};
  // Converted straight into the picture's own buffer: the decoded surface and the picture are
  // the only copies alive at once (a backdrop is 13 MB at tablet density). A blit, not a pixel
  // conversion, so that palettes and colour keys (PNGs of few colours) come out right too: keyed
  // pixels are skipped and stay transparent.
  Picture picture;
  picture.width = loaded->w;
  picture.height = loaded->h;
  picture.rgba.resize(static_cast<std::size_t>(loaded->w) * loaded->h * 4);
  SurfacePtr into(SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                     picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!into || SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE) != 0 ||
      SDL_BlitSurface(loaded.get(), nullptr, into.get(), nullptr) != 0) {
    log("cannot convert picture " + file.string() + ": " + SDL_GetError());
    return {};
  }
  return picture;
}

bool savePng(const Picture& picture, const std::filesystem::path& file) {
  SurfacePtr surface = surfaceOf(picture);
  if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    log("cannot write PNG " + file.string() + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool saveJpeg(const Picture& picture, const std::filesystem::path& file, int quality) {
  SurfacePtr surface = surfaceOf(picture);
  if (!surface || IMG_SaveJPG(surface.get(), file.string().c_str(), quality) != 0) {
    log("cannot write JPEG " + file.string() + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
