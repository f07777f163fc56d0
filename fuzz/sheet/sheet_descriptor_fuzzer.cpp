// Sprite-sheet descriptor JSON from outside: parsing must end in a descriptor or nothing (with a
// log line), and a descriptor it returns must keep its promises: every name numbers a frame,
// no number twice, and every frame can be looked up and mapped to texture coordinates.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/gfx/sheet.hpp"
#include "fuzz/common/fuzz_support.hpp"

using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const auto descriptor = engine::parseSheetDescriptor(text, "fuzz.json");
  if (!descriptor) return 0;

  const int count = descriptor->frameCount();
  std::set<int> numbers;
  for (const auto& [name, number] : descriptor->frameIndex()) {
    require(number >= 1 && number <= count);
    require(numbers.insert(number).second);
    require(descriptor->getFrameIndex(name) == number);
  }

  const engine::SpriteSheet sheet(nullptr, descriptor->getSheet());
  require(sheet.frame(0) == nullptr && sheet.frame(count + 1) == nullptr);
  for (int number = 1; number <= count; ++number) {
    const engine::SheetFrame* frame = sheet.frame(number);
    require(frame != nullptr);
    (void)sheet.uvOf(*frame);
    (void)frame->shownWidth();
    (void)frame->shownHeight();
  }
  return 0;
}
