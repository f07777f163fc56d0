#pragma once
// The web view: a panel of a given size that shows a local HTML page above whatever lies under
// it, scrolls it vertically by drag and opens its links outside the app through the OS services.
// A display object like any other: place it, put it in a group, remove it. Event thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/object.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/input/events.hpp"
#include "engine/platform/web_panel.hpp"

namespace engine {

class Runtime;

/// What a web view shows.
struct WebViewOptions {
  std::filesystem::path page{};  ///< the local HTML file (e.g. the resource folder's "html/google.html")
  float width = 600;             ///< panel width in content units
  float height = 400;            ///< panel height in content units
  float pixelsPerUnit = 0;       ///< page pixels per content unit; 0: the screen's content scale
  Color background{1, 1, 1, 1};  ///< painted under the page, also where the page is shorter than the panel
};

/// A web view. Its touches come through the runtime's input, its scrolling moves with the
/// runtime's frames. Holds `services` by reference: they must outlive the view.
class WebView final : public DisplayObject {
 public:
  /// Loads, lays out and shows the page (a missing page shows an empty panel and logs a line).
  static std::shared_ptr<WebView> create(Runtime& runtime, OsServices& services,
                                         const WebViewOptions& options);
  WebView() = default;
  ~WebView() override;

  /// Takes the view out of its parent, stops its touch and frame listeners and frees its
  /// textures. Safe to call twice; a removed view stays removed.
  void remove();
  /// True once removed.
  bool isRemoved() const { return removed_; }

  /// The page, scroll position and touch logic (tests read the links and the scroll from it).
  WebPanel& panel() { return *panel_; }
  const WebPanel& panel() const { return *panel_; }

  float width() const override { return panel_->width(); }
  float height() const override { return panel_->height(); }
  Bounds localBounds() const override { return anchoredBox(panel_->width(), panel_->height()); }
  void draw(DrawContext& context) const override;

 private:
  bool onTouch(const TouchEvent& event);

  Runtime* runtime_ = nullptr;
  std::unique_ptr<WebPanel> panel_;
  Color background_{};
  Subscription touchListener_;
  Subscription frameListener_;
  bool removed_ = false;
  std::optional<TouchId> finger_;          // the finger scrolling the page
  mutable std::vector<TexturePtr> tiles_;  // made on first draw of each band
};

}  // namespace engine
