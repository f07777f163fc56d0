#pragma once
// What the web view does, apart from drawing: a local page laid out at the panel's width,
// scrolled vertically by dragging (with momentum and an elastic edge), and taps on its links
// handed to the OS services to open outside the app. Positions are in content units relative
// to the panel's top-left corner. Event thread only; time moves only through `advance`.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/html_page.hpp"
#include "engine/platform/os_services.hpp"
#include "engine/widgets/scroll_axis.hpp"

namespace engine {

/// What a web panel shows and how big it is.
struct WebPanelOptions {
  std::filesystem::path page{};  ///< the local HTML file
  float width = 600;             ///< panel width in content units
  float height = 400;            ///< panel height in content units
  float pixelsPerUnit = 1;       ///< rendered pixels per content unit
};

/// A finger that moves less than this far (content units) before it lifts is a tap.
inline constexpr float kWebTapSlop = 10.0f;

/// The page, its scroll position and its touch handling.
class WebPanel {
 public:
  /// Loads and lays out the page. `services` opens tapped links and must outlive the panel.
  /// A page that cannot be read leaves the panel empty (the page loader logs why).
  WebPanel(const WebPanelOptions& options, OsServices& services);

  /// The laid-out page, or null when it could not be loaded.
  HtmlPage* page() const { return page_.get(); }
  float width() const { return options_.width; }
  float height() const { return options_.height; }
  /// The page's content height in content units (0 without a page).
  float contentHeight() const;
  /// How far the page is scrolled: the page's y shown at the panel's top (may go briefly past
  /// either end while the finger pulls at the elastic edge).
  float scrollTop() const { return -axis_.position(); }
  /// True while the page still moves without a finger (momentum, spring back).
  bool isMoving() const { return axis_.isMoving(); }

  /// A finger went down at (x, y).
  void touchBegan(float x, float y);
  /// The finger moved to (x, y).
  void touchMoved(float x, float y);
  /// The finger lifted at (x, y): a tap on a link opens it through the services.
  void touchEnded(float x, float y);
  /// The touch was taken away: no tap, the page springs back if pulled.
  void touchCancelled();
  /// Moves momentum and the spring on by `ms` milliseconds.
  void advance(double ms);

  /// The page's picture is cut into bands no taller than this many pixels (texture limits).
  static constexpr int kMaxTilePixels = 1024;
  /// How many bands the page is cut into.
  int tileCount() const;
  /// The page's y (content units) where band `index` starts, and its height.
  int tileTop(int index) const;
  int tileHeight(int index) const;
  /// Renders band `index`.
  RgbaPixels renderTile(int index) const;

 private:
  int tileUnits() const;

  WebPanelOptions options_;
  OsServices& services_;
  std::unique_ptr<HtmlPage> page_;
  widgets::ScrollAxis axis_;
  double clockMs_ = 0;
  bool touching_ = false;
  bool tapPossible_ = false;
  float startX_ = 0, startY_ = 0;
};

}  // namespace engine
