/*
 * Turns touches and elapsed time into a scroll position, a tapped link and page bands to draw.
 * Touches reach the scroll axis stamped with the panel's own clock, which only advance() moves, so
 * moves without an advance between them carry the same time. Without a page the height and the
 * band count are 0.
 */
#include "engine/platform/web_panel.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

WebPanel::WebPanel(const WebPanelOptions& options, OsServices& services)
    : options_(options), services_(services) {
  page_ = HtmlPage::loadFile(options.page, {.width = static_cast<int>(std::lround(options.width)),
                                            .viewportHeight = static_cast<int>(std::lround(options.height)),
                                            .pixelsPerUnit = options.pixelsPerUnit});
  axis_.setExtent(options.height, contentHeight(), 0, 0);
}

float WebPanel::contentHeight() const {
  return page_ ? static_cast<float>(page_->height()) : 0.0f;
}

void WebPanel::touchBegan(float x, float y) {
  // A finger that stops a moving page only stops it; it does not also press a link.
  tapPossible_ = !axis_.isMoving();
  touching_ = true;
  startX_ = x;
  startY_ = y;
  axis_.beginDrag(y, clockMs_);
}

void WebPanel::touchMoved(float x, float y) {
  if (!touching_) return;
  if (std::hypot(x - startX_, y - startY_) >= kWebTapSlop) tapPossible_ = false;
  axis_.dragTo(y, clockMs_);
}

void WebPanel::touchEnded(float x, float y) {
  if (!touching_) return;
  // The lift counts as a last move, so a finger that passes the slop only on lifting is no tap.
  touchMoved(x, y);
  touching_ = false;
  axis_.endDrag(clockMs_);
  const bool inside = x >= 0 && y >= 0 && x < options_.width && y < options_.height;
  if (!tapPossible_ || !inside || !page_) return;
  const int pageX = static_cast<int>(std::floor(x));
  // Rounded down, not cast: with the page pulled past its top, y 3 and scrollTop -3.5 give -1,
  // above the page, where a cast would give row 0.
  const int pageY = static_cast<int>(std::floor(y + scrollTop()));
  if (const std::optional<std::string> url = page_->tap(pageX, pageY)) services_.openUrl(*url);
}

void WebPanel::touchCancelled() {
  if (!touching_) return;
  touching_ = false;
  tapPossible_ = false;
  axis_.endDrag(clockMs_);
}

void WebPanel::advance(double ms) {
  clockMs_ += ms;
  axis_.advance(ms);
}

int WebPanel::tileUnits() const {
  const float scale = options_.pixelsPerUnit > 0 ? options_.pixelsPerUnit : 1.0f;
  // At 3 pixels per unit a band is 341 units, which is 1023 pixels.
  return std::max(1, static_cast<int>(std::floor(kMaxTilePixels / scale)));
}

int WebPanel::tileCount() const {
  if (!page_ || page_->height() <= 0) return 0;
  // Rounds up: 1000 units in bands of 341 give 1340 / 341 = 3.
  return (page_->height() + tileUnits() - 1) / tileUnits();
}

int WebPanel::tileTop(int index) const {
  return index * tileUnits();
}

int WebPanel::tileHeight(int index) const {
  if (!page_) return 0;
  // The last band takes the rest, 1000 - 682 = 318 units; an index past the end gets 0.
  return std::clamp(page_->height() - tileTop(index), 0, tileUnits());
}

RgbaPixels WebPanel::renderTile(int index) const {
  if (!page_) return {};
  return page_->render(tileTop(index), tileHeight(index));
}

}  // namespace engine
