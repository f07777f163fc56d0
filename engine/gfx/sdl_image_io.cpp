// Back end: picture files through SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <cstring>
#include <fstream>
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

#ifndef __EMSCRIPTEN__
// A PNG decoded straight into the picture's own buffer, whatever its colour type (palettes,
// grey, transparency chunks and 16 bits come out as 8-bit straight RGBA): one copy of the
// pixels, where the decoder's surface and the picture made two. Empty when the data is broken.
Picture decodePng(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // 16-bit files without a gamma are sRGB, as the back end reads them
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return picture;
}
#endif

}  // namespace

Picture loadPicture(const std::filesystem::path& file) {
  // SDL_image starts its decoders on first use without a lock; start them once, before two
  // workers can race there.
  static std::once_flag started;
  std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  // Read in one go at the file's size (a buffer grown byte by byte doubles its way up, leaving
  // the allocator a trail of freed blocks on each worker).
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size < 0 || size > static_cast<std::streamoff>(INT32_MAX)) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  // Only PNG and JPEG, and only of a size the app can hold: the header is read before decoding.
  const PictureHeader header = readPictureHeader(bytes);
  if (const std::string refusal = pictureRefusal(header); !refusal.empty()) {
    if (header.width > 0 && header.height > 0) log("picture " + file.string() + " is not decoded: " + refusal);
    return {};
  }
#ifndef __EMSCRIPTEN__
  if (header.format == PictureHeader::Format::png) return decodePng(bytes);
#endif
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return {};
  SurfacePtr loaded(header.format == PictureHeader::Format::png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
  SDL_RWclose(source);
  if (!loaded) return {};
  // JPEGs (and PNGs in the browser) are converted straight into the picture's own buffer: the
  // decoded surface and the picture are the only copies alive at once (a JPEG's surface holds
  // three bytes a pixel). A blit, not a pixel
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
