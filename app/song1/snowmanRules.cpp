/*
 * Stateless decisions on finishing, hints, zoom and taps; callers pass in the current values and
 * store the results.
 */
#include "app/song1/snowmanRules.hpp"

#include <algorithm>

namespace app::song1 {

bool mayFinish(int categories) {
  return categories > doneButtonCategories;
}

bool wantsPressHere(int categories, int numSnowmen) {
  return categories > pressHereCategories && numSnowmen == 0;
}

// Clamping keeps the last tick in bounds: zooming in from 1.098 gives 1.1, not 1.103.
float zoomed(float scale, zoomDirection direction) {
  if (direction == zoomDirection::in) return std::min(scale + zoomStep, maxZoom);
  return std::max(scale - zoomStep, minZoom);
}

bool isTap(double touchMs) {
  return touchMs < tapMs;
}

int nextAction(int animIdx) {
  return animIdx % actionCount + 1;
}

bool isIdle(std::string_view animationName) {
  return animationName.starts_with("idle");
}

}  // namespace app::song1
