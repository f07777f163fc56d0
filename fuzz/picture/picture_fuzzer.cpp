// Any bytes as a picture file (the sheets, backdrops and icons are PNG, the snapshots JPEG), read
// the way a scene's textures are: decoded off the event thread, then made a texture or refused
// with a log line. A picture comes out whole (every pixel of its size) or not at all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/gfx/texture.hpp"
#include "fuzz/common/fuzz_support.hpp"

using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  engine::setAssetRoot(fuzz::scratchFolderInMemory("tinsel-picture-fuzz"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the name the file goes by; the rest is the file.
  if (size == 0) return 0;
  const char* name = data[0] & 1 ? "picture.jpg" : "picture.png";
  std::ofstream(engine::assetRoot() / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  engine::DecodedPicture decoded = engine::decodePicture(name, 1.0);
  const engine::Picture& picture = decoded.pixels;
  if (!picture.isEmpty())
    require(picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  const bool whole = !picture.isEmpty();
  const engine::TexturePtr texture = engine::loadTexture(std::move(decoded));
  require((texture != nullptr) == whole);
  return 0;
}
