/*
 * Lays out an HTML string once, at a fixed width, and answers every later question from that
 * layout. Loading from a file reads the bytes and hands them to the string loader, which builds
 * the container, the style context and the document in that order. Link boxes come from walking
 * the laid-out elements, pictures from drawing the document onto a temporary canvas, and taps from
 * replaying mouse events. Drawing and tapping both pass their results through the shared
 * container.
 */
#include "engine/platform/html_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/html/container.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A size of a box, cut to what an int holds (runs of an extreme line-height lie further apart).
int clampedSize(std::int64_t size) {
  return static_cast<int>(std::clamp<std::int64_t>(size, 0, std::numeric_limits<int>::max()));
}

// Inline elements have no box of their own: their text runs do. The box around all of them, in
// 64 bits, since the runs of one link may lie further apart than an int reaches.
void unionOfBoxes(const litehtml::element::ptr& element, litehtml::position& box, bool& found) {
  const litehtml::position own = element->get_placement();
  // Elements without an area are skipped, so their position cannot stretch the box.
  if (own.width > 0 && own.height > 0) {
    if (!found) {
      box = own;
      found = true;
    } else {
      using wide = std::int64_t;
      // The far edges are taken before x and y move, because the old origin is needed for them.
      // Boxes at x 10, width 20 and x 50, width 30 give right = 80, then x = 10 and width = 70.
      const wide right = std::max(wide{box.x} + box.width, wide{own.x} + own.width);
      const wide bottom = std::max(wide{box.y} + box.height, wide{own.y} + own.height);
      box.x = std::min(box.x, own.x);
      box.y = std::min(box.y, own.y);
      box.width = clampedSize(right - box.x);
      box.height = clampedSize(bottom - box.y);
    }
  }
  // Children are visited even when the element has a box itself, since their content may stick out
  // of it.
  for (size_t i = 0; i < element->get_children_count(); ++i) {
    unionOfBoxes(element->get_child(static_cast<int>(i)), box, found);
  }
}

}  // namespace

struct HtmlPage::Impl {
  HtmlPageOptions options;
  // The document releases its fonts through the container, so the container must outlive it.
  std::unique_ptr<html::PageContainer> container;
  // Declared before the document, so that it is destroyed after it: the document works with this
  // context.
  litehtml::context context;
  litehtml::document::ptr document;
};

HtmlPage::HtmlPage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HtmlPage::~HtmlPage() {
  // The document goes first, while the container that its fonts are released through is still
  // alive.
  impl_->document.reset();
}

std::unique_ptr<HtmlPage> HtmlPage::loadFile(const fs::path& file, const HtmlPageOptions& options) {
  const FileContents contents = readWholeFile(file);
  if (contents.status != ReadStatus::ok) {
    log("web view: cannot read page " + file.string() +
        (contents.status == ReadStatus::missing ? std::string(" (missing)") : " (" + contents.error + ")"));
    return nullptr;
  }
  // Making the path absolute first gives a bare "page.html" a real parent folder instead of an
  // empty one.
  return loadString(contents.bytes, fs::absolute(file).parent_path(), options);
}

std::unique_ptr<HtmlPage> HtmlPage::loadString(std::string_view html, const fs::path& baseFolder,
                                               const HtmlPageOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // The clamped width is stored, so layout, width() and render() agree on it.
  impl->options.width = std::max(1, options.width);
  impl->container = std::make_unique<html::PageContainer>(
      baseFolder, impl->options.width, std::max(1, options.viewportHeight), options.pixelsPerUnit);
  // The defaults must be in the context before the document is created, because creation applies
  // them to the elements.
  impl->context.load_master_stylesheet(html::kUserAgentCss);
  // A string_view need not end in a null character, which the C string parameter requires.
  const std::string text(html);
  impl->document = litehtml::document::createFromUTF8(text.c_str(), impl->container.get(), &impl->context);
  if (!impl->document) {
    log("web view: cannot lay out the page from " + baseFolder.string());
    return nullptr;
  }
  // Heights and element placements are meaningful once this has run.
  impl->document->render(impl->options.width);
  return std::unique_ptr<HtmlPage>(new HtmlPage(std::move(impl)));
}

int HtmlPage::width() const {
  return impl_->options.width;
}
int HtmlPage::height() const {
  return impl_->document->height();
}
const std::string& HtmlPage::title() const {
  return impl_->container->title();
}

std::vector<HtmlLink> HtmlPage::links() const {
  std::vector<HtmlLink> links;
  const litehtml::element::ptr root = impl_->document->root();
  if (!root) return links;
  for (const litehtml::element::ptr& anchor : root->select_all("a[href]")) {
    HtmlLink link;
    link.href = anchor->get_attr("href", "");
    link.url = html::resolveLinkUrl(link.href, impl_->container->baseFolder()).value_or("");
    // An anchor with nothing visible in it is still listed, with a box of zeros.
    litehtml::position box;
    bool found = false;
    unionOfBoxes(anchor, box, found);
    link.x = static_cast<float>(box.x);
    link.y = static_cast<float>(box.y);
    link.width = static_cast<float>(box.width);
    link.height = static_cast<float>(box.height);
    links.push_back(std::move(link));
  }
  return links;
}

RgbaPixels HtmlPage::render(int top, int bandHeight) const {
  const float scale = impl_->options.pixelsPerUnit > 0 ? impl_->options.pixelsPerUnit : 1.0f;
  // Rounding up keeps a partly covered last pixel: 601 units at scale 1.5 make 902 pixels.
  html::Canvas canvas(static_cast<int>(std::ceil(width() * scale)),
                      static_cast<int>(std::ceil(std::max(0, bandHeight) * scale)));
  impl_->container->setCanvas(&canvas);
  const litehtml::position clip(0, 0, width(), bandHeight);
  // The page is shifted up by `top` while the clip stays in band coordinates: with top 300, page
  // row 350 lands on band row 50.
  impl_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, -top, &clip);
  // The canvas is a local, so the container must let go of it before this method returns.
  impl_->container->setCanvas(nullptr);
  return canvas.takePixels();
}

std::optional<std::string> HtmlPage::tap(int x, int y) {
  litehtml::position::vector redraw;
  litehtml::document& document = *impl_->document;
  // The order matters: hovering finds the element under the point, press and release make the
  // click that reports an anchor to the container, and leaving clears the hover state.
  document.on_mouse_over(x, y, x, y, redraw);
  document.on_lbutton_down(x, y, x, y, redraw);
  document.on_lbutton_up(x, y, x, y, redraw);
  document.on_mouse_leave(redraw);
  // Taking the href also forgets it, so a later tap on plain text does not return this link again.
  const std::optional<std::string> href = impl_->container->takeClickedHref();
  if (!href) return std::nullopt;
  return html::resolveLinkUrl(*href, impl_->container->baseFolder());
}

}  // namespace engine
