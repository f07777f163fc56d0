#include "engine/gfx/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenMetrics computeLetterbox(float contentWidth, float contentHeight, int pixelWidth, int pixelHeight) {
  ScreenMetrics m;
  m.contentWidth = contentWidth;
  m.contentHeight = contentHeight;
  m.pixelWidth = std::max(1, pixelWidth);
  m.pixelHeight = std::max(1, pixelHeight);
  // Uniform scale until the content just fits; the longer axis shows extra area on both sides.
  m.scale = std::min(m.pixelWidth / contentWidth, m.pixelHeight / contentHeight);
  m.visibleWidth = m.pixelWidth / m.scale;
  m.visibleHeight = m.pixelHeight / m.scale;
  m.originX = (contentWidth - m.visibleWidth) / 2;
  m.originY = (contentHeight - m.visibleHeight) / 2;
  return m;
}

ScreenMetrics fitHeldArea(const ScreenMetrics& held, int pixelWidth, int pixelHeight) {
  ScreenMetrics m = held;
  m.pixelWidth = std::max(1, pixelWidth);
  m.pixelHeight = std::max(1, pixelHeight);
  m.scale = std::min(m.pixelWidth / held.visibleWidth, m.pixelHeight / held.visibleHeight);
  // Whole-pixel bars, so that the shown area is an exact rectangle of the window (the area
  // itself may miss its edge by under a pixel).
  m.barX = std::max(0, static_cast<int>(std::floor((m.pixelWidth - held.visibleWidth * m.scale) / 2 + 0.5f)));
  m.barY = std::max(0, static_cast<int>(std::floor((m.pixelHeight - held.visibleHeight * m.scale) / 2 + 0.5f)));
  return m;
}

}  // namespace engine
