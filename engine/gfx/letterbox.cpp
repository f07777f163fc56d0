#include "engine/gfx/letterbox.hpp"

#include <algorithm>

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

}  // namespace engine
