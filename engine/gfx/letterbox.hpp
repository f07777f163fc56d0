#pragma once
// Letterbox: the content area scaled uniformly to just fit the screen and centred. The screen
// shows extra area beyond the content on both sides of the longer axis.

namespace engine {

/// Where the content area lies on a screen of a given pixel size.
struct ScreenMetrics {
  float contentWidth = 960, contentHeight = 640;  ///< content units
  int pixelWidth = 1136, pixelHeight = 640;       ///< the window's drawable size in pixels
  float scale = 1;                                ///< pixels per content unit
  float originX = 0, originY = 0;                 ///< content coords of the screen's top-left (<= 0)
  float visibleWidth = 960, visibleHeight = 640;  ///< content units the screen shows

  /// Screen pixel to content units, and back.
  float toContentX(float px) const { return originX + px / scale; }
  float toContentY(float py) const { return originY + py / scale; }
  float toPixelX(float x) const { return (x - originX) * scale; }
  float toPixelY(float y) const { return (y - originY) * scale; }
};

/// The letterbox metrics of a content area on a screen of pixelWidth × pixelHeight.
ScreenMetrics computeLetterbox(float contentWidth, float contentHeight, int pixelWidth, int pixelHeight);

}  // namespace engine
