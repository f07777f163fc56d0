// Atlas text from outside: reading must end in an atlas or a SkeletonError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/error.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace {
// An empty page image, so each atlas page gets a non-null picture while no image file is opened.
struct Picture : engine::skeleton::PageImage {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  try {
    auto atlas = engine::skeleton::readAtlas(
        text, "fuzz.atlas", [](const engine::skeleton::AtlasPage&) { return std::make_shared<Picture>(); });
    // Placing each region that was read runs the trimming and offset arithmetic on the input's own
    // numbers. A SkeletonError thrown here ends the input quietly, while another exception type
    // escapes and stops the fuzzer.
    for (const auto& region : atlas.regions()) {
      engine::skeleton::RegionAttachment attachment;
      attachment.width = static_cast<float>(region.originalWidth);
      attachment.height = static_cast<float>(region.originalHeight);
      attachment.placeRegion(region);
    }
  } catch (const engine::skeleton::SkeletonError&) {
  }
  return 0;
}
