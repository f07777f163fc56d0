/*
 * Shows a web panel's page as a display object: create() builds the panel and subscribes to
 * touches and frames, onTouch() passes touches on in panel positions, and draw() paints the bands
 * in sight, rendering each once and keeping its texture. Outside the browser the frame listener
 * runs the panel's clock, which momentum depends on; in the browser it moves an HTML frame over
 * the view's place instead.
 */
#include "engine/platform/web_view.hpp"

#include <utility>

#include "engine/display/draw_context.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser the page shows in a frame of the page's own, kept over the panel's place on the
// canvas (in canvas pixels) while the view is on the stage.
// clang-format off
EM_JS(void, tinsel_page_show, (const char* file, float x, float y, float w, float h), {
  if (window.tinselPage) window.tinselPage.show(UTF8ToString(file), x, y, w, h);
});
EM_JS(void, tinsel_page_place, (float x, float y, float w, float h), {
  if (window.tinselPage) window.tinselPage.place(x, y, w, h);
});
EM_JS(void, tinsel_page_hide, (), {
  if (window.tinselPage) window.tinselPage.hide();
});
// clang-format on
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// Reads the screen metrics on each call, so the frame follows a change of the screen as well as a
// moved view.
Bounds pixelBoxOf(const Runtime& runtime, const DisplayObject& view) {
  const Bounds box = view.contentBounds();
  const ScreenMetrics& screen = runtime.screen();
  return {screen.toPixelX(box.xMin), screen.toPixelY(box.yMin), screen.toPixelX(box.xMax),
          screen.toPixelY(box.yMax)};
}
}  // namespace
#endif

std::shared_ptr<WebView> WebView::create(Runtime& runtime, OsServices& services,
                                         const WebViewOptions& options) {
  auto view = std::make_shared<WebView>();
  // The scale is fixed here: a later change of the content scale does not lay out the page again.
  WebPanelOptions panelOptions{.page = options.page,
                               .width = options.width,
                               .height = options.height,
                               .pixelsPerUnit = options.pixelsPerUnit > 0
                                                    ? options.pixelsPerUnit
                                                    : static_cast<float>(contentScale())};
  view->runtime_ = &runtime;
  view->panel_ = std::make_unique<WebPanel>(panelOptions, services);
  view->background_ = options.background;
  // One empty slot per band, filled by draw(); without a page there are none and only the
  // background is painted.
  view->tiles_.resize(static_cast<size_t>(view->panel_->tileCount()));

  // The view holds the subscriptions, so a listener with a strong pointer could keep the view
  // alive and its destructor from running.
  std::weak_ptr<WebView> weak = view;
  view->touchListener_ = runtime.input().addTouchListener(view, [weak](const TouchEvent& event) {
    const auto self = weak.lock();
    return self && self->onTouch(event);
  });
#ifdef __EMSCRIPTEN__
  // No size yet: the view is in no group so far, and the frame listener below sends its real
  // place.
  tinsel_page_show(options.page.string().c_str(), 0, 0, 0, 0);
  view->frameListener_ = runtime.frames().add([weak](const FrameEvent&) {
    const auto self = weak.lock();
    if (!self) return;
    const Bounds box = pixelBoxOf(*self->runtime_, *self);
    tinsel_page_place(box.xMin, box.yMin, box.width(), box.height());
  });
#else
  view->frameListener_ = runtime.frames().add([weak](const FrameEvent& event) {
    if (const auto self = weak.lock()) self->panel_->advance(event.dt);
  });
#endif
  return view;
}

WebView::~WebView() {
#ifdef __EMSCRIPTEN__
  // After remove() the frame may already show another view's page, which a second hide would take
  // away.
  if (!removed_) tinsel_page_hide();
#endif
  touchListener_.remove();
  frameListener_.remove();
}

void WebView::remove() {
  if (removed_) return;
  removed_ = true;
#ifdef __EMSCRIPTEN__
  tinsel_page_hide();
#endif
  touchListener_.remove();
  frameListener_.remove();
  tiles_.clear();
  // Kept last, because the parent may hold the final reference to this view.
  removeSelf();
}

bool WebView::onTouch(const TouchEvent& event) {
  if (removed_) return false;
  const Bounds box = localBounds();
  const Point local = contentToLocal(event.x, event.y);
  // Measured from the box's corner, not the object's origin: with xMin -300, local x -290 becomes
  // panel x 10.
  const float x = local.x - box.xMin;
  const float y = local.y - box.yMin;
  Input& input = runtime_->input();
  // One finger scrolls; others landing on the panel meanwhile are taken and ignored.
  if (event.phase != TouchPhase::began && finger_ != event.id) return true;
  switch (event.phase) {
    case TouchPhase::began:
      if (finger_) return true;
      finger_ = event.id;
      input.setFocus(shared_from_this(), event.id);
      panel_->touchBegan(x, y);
      break;
    case TouchPhase::moved:
      panel_->touchMoved(x, y);
      break;
    case TouchPhase::ended:
      // Released before the panel acts, as a tap can call out to the services.
      finger_.reset();
      input.setFocus(nullptr, event.id);
      panel_->touchEnded(x, y);
      break;
    case TouchPhase::cancelled:
      finger_.reset();
      input.setFocus(nullptr, event.id);
      panel_->touchCancelled();
      break;
  }
  // The panel takes every touch on it, as a native view above the scene would.
  return true;
}

void WebView::draw(DrawContext& context) const {
  if (removed_) return;
  const Bounds box = localBounds();
  context.emitQuad(nullptr, box, {0, 0, 1, 1}, background_);
  const float top = panel_->scrollTop();
  context.withClip(box, [&] {
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
      // With bands of 341 units, a panel 400 high and a scroll of 400, band 0 ends at -59 and is
      // skipped, while bands 1 and 2 start at -59 and 282 and are drawn; the clip cuts off what
      // sticks out.
      const float tileTop = static_cast<float>(panel_->tileTop(i)) - top;
      const float tileHeight = static_cast<float>(panel_->tileHeight(i));
      // Only the bands in the window are made into textures and drawn.
      if (tileTop + tileHeight <= 0 || tileTop >= box.height()) continue;
      // A texture stays until remove(), so scrolling back costs no new rendering.
      if (!tiles_[i]) {
        RgbaPixels pixels = panel_->renderTile(i);
        tiles_[i] = makeTexture(Picture{pixels.width, pixels.height, std::move(pixels.rgba)}, panel_->width(),
                                tileHeight);
      }
      const Bounds place{box.xMin, box.yMin + tileTop, box.xMax, box.yMin + tileTop + tileHeight};
      context.emitQuad(tiles_[i], place, {0, 0, 1, 1}, Color{1, 1, 1, 1});
    }
  });
}

}  // namespace engine
