#pragma once
// A local HTML page laid out (litehtml, with text measured by SDL_ttf) at a given width and
// rendered to RGBA pixels: the content of the web view. Sizes and positions are in CSS pixels,
// which the web view maps one to one onto content units. Event thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/rgba_pixels.hpp"

namespace engine {

/// How a page is laid out and rendered.
struct HtmlPageOptions {
  int width = 600;             ///< layout width in CSS pixels
  int viewportHeight = 400;    ///< the height of the visible window, for media queries and `vh`
  float pixelsPerUnit = 1.0f;  ///< rendered pixels per CSS pixel (2 on a double-density screen)
};

/// A link of the page: where it points and where it lies.
struct HtmlLink {
  std::string href;  ///< the `href` as written
  std::string url;   ///< what a tap opens: absolute URLs as they are, local files as file:// URLs
  float x = 0, y = 0, width = 0, height = 0;  ///< the box around its parts, in page coordinates (CSS pixels)
};

/// One laid-out page. Loaded from a file, it reads images and style sheets beside it; it never
/// fetches anything from the network.
class HtmlPage {
 public:
  /// Lays out the page in `file`; null, with a log line naming the file, when it cannot be read.
  static std::unique_ptr<HtmlPage> loadFile(const std::filesystem::path& file,
                                            const HtmlPageOptions& options = {});
  /// Lays out `html`, reading images and style sheets relative to `baseFolder`.
  static std::unique_ptr<HtmlPage> loadString(std::string_view html, const std::filesystem::path& baseFolder,
                                              const HtmlPageOptions& options = {});
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  /// The layout width in CSS pixels.
  int width() const;
  /// The height of the laid-out content in CSS pixels.
  int height() const;
  /// The page's <title>, or "".
  const std::string& title() const;
  /// Every link (`<a href>`), in document order.
  std::vector<HtmlLink> links() const;

  /// Renders the band of the page from `top` down `bandHeight` CSS pixels, at `pixelsPerUnit`:
  /// ceil(width × scale) × ceil(bandHeight × scale) pixels, transparent where the page paints nothing.
  RgbaPixels render(int top, int bandHeight) const;

  /// A tap at (x, y) in page coordinates, as a press and a release: the URL of the link there
  /// (see HtmlLink::url), or nothing. Links to a place in the page itself ("#part") give nothing.
  std::optional<std::string> tap(int x, int y);

 private:
  struct Impl;
  explicit HtmlPage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
