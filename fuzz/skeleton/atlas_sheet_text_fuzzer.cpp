// Atlas text read the app's way: pages or a std::runtime_error, nothing else.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/libs/atlasSheetText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  try {
    app::atlasSheetText::read(std::string_view(reinterpret_cast<const char*>(bytes), size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
