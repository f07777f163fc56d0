// The browser build's pages: the browser lays out and draws a local page itself, in a frame the
// page places over the web view's panel (see web_view.cpp), so the page here is only its file,
// its title and an empty, transparent picture the size of the panel's window. Its links are the
// frame's own (they open in a new tab); taps on the panel never reach it.
#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/html_page.hpp"

namespace engine {

namespace fs = std::filesystem;

struct HtmlPage::Impl {
  HtmlPageOptions options;
  std::string title;
};

HtmlPage::HtmlPage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HtmlPage::~HtmlPage() = default;

std::unique_ptr<HtmlPage> HtmlPage::loadFile(const fs::path& file, const HtmlPageOptions& options) {
  const FileContents contents = readWholeFile(file);
  if (contents.status != ReadStatus::ok) {
    log("web view: cannot read page " + file.string() +
        (contents.status == ReadStatus::missing ? std::string(" (missing)") : " (" + contents.error + ")"));
    return nullptr;
  }
  return loadString(contents.bytes, fs::absolute(file).parent_path(), options);
}

std::unique_ptr<HtmlPage> HtmlPage::loadString(std::string_view html, const fs::path&,
                                               const HtmlPageOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->options.width = std::max(1, options.width);
  impl->options.viewportHeight = std::max(1, options.viewportHeight);
  static const std::regex titleTag("<title[^>]*>([^<]*)</title>", std::regex::icase);
  std::cmatch found;
  if (std::regex_search(html.data(), html.data() + html.size(), found, titleTag)) impl->title = found[1];
  return std::unique_ptr<HtmlPage>(new HtmlPage(std::move(impl)));
}

int HtmlPage::width() const { return impl_->options.width; }
// The frame scrolls the page itself: to the panel it is exactly one window tall.
int HtmlPage::height() const { return impl_->options.viewportHeight; }
const std::string& HtmlPage::title() const { return impl_->title; }
std::vector<HtmlLink> HtmlPage::links() const { return {}; }

RgbaPixels HtmlPage::render(int, int bandHeight) const {
  const float scale = impl_->options.pixelsPerUnit;
  RgbaPixels pixels;
  pixels.width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(impl_->options.width) * scale)));
  pixels.height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(bandHeight) * scale)));
  pixels.rgba.assign(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4, 0);
  return pixels;
}

std::optional<std::string> HtmlPage::tap(int, int) { return std::nullopt; }

}  // namespace engine
