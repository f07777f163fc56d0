// A local HTML page from outside, laid out headless: loading, the link list, a rendered band and
// a tap on every link must all work on any bytes. Images and style sheets are looked up in an
// empty folder, so only the page text itself is under test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/html_page.hpp"
#include "fuzz/common/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

using fuzz::require;

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  folder = fuzz::scratchFolder("tinsel-html-fuzz", fs::temp_directory_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(bytes), size);
  auto page = engine::HtmlPage::loadString(html, folder,
                                           {.width = 240, .viewportHeight = 160, .pixelsPerUnit = 1.0f});
  if (!page) return 0;
  require(page->width() == 240);
  (void)page->title();
  const int height = page->height();
  // A small band keeps the rendering cost per input low while still painting the page's top.
  const engine::RgbaPixels band = page->render(0, std::clamp(height, 0, 64));
  (void)band;
  for (const engine::HtmlLink& link : page->links()) {
    (void)page->tap(static_cast<int>(link.x + link.width / 2), static_cast<int>(link.y + link.height / 2));
  }
  return 0;
}
