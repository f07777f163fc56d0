#pragma once
// Letterbox: the content area scaled uniformly to just fit the screen and centred. The screen
// shows extra area beyond the content on both sides of the longer axis. Once the app has laid
// itself out for that visible area, it can be held: later window sizes show the same area scaled
// uniformly and centred, with bars where the window's shape differs.

namespace engine {

/// Where the content area lies on a screen of a given pixel size.
struct ScreenMetrics {
  float contentWidth = 960, contentHeight = 640;  ///< content units
  int pixelWidth = 1136, pixelHeight = 640;       ///< the window's drawable size in pixels
  float scale = 1;                                ///< pixels per content unit
  float originX = 0, originY = 0;                 ///< content coords of the shown area's top-left
  float visibleWidth = 960, visibleHeight = 640;  ///< content units the screen shows
  /// Pixels of bar left of and above the shown area (whole pixels; 0 unless an area is held).
  int barX = 0, barY = 0;

  /// Screen pixel to content units, and back.
  float toContentX(float px) const { return originX + (px - barX) / scale; }
  float toContentY(float py) const { return originY + (py - barY) / scale; }
  float toPixelX(float x) const { return (x - originX) * scale + barX; }
  float toPixelY(float y) const { return (y - originY) * scale + barY; }
  /// The shown area's size in pixels (the window less its bars).
  int shownPixelWidth() const { return pixelWidth - 2 * barX; }
  int shownPixelHeight() const { return pixelHeight - 2 * barY; }
  /// True when the pixel lies on the shown area, not on a bar.
  bool showsPixel(float px, float py) const {
    return px >= barX && px < pixelWidth - barX && py >= barY && py < pixelHeight - barY;
  }
};

/// The letterbox metrics of a content area on a screen of pixelWidth × pixelHeight.
ScreenMetrics computeLetterbox(float contentWidth, float contentHeight, int pixelWidth, int pixelHeight);

/// The held visible area of `held` (its origin and visible size in content units) on a screen of
/// pixelWidth × pixelHeight: scaled uniformly until it just fits, centred, with bars on the two
/// sides where the window is wider or taller than that area.
ScreenMetrics fitHeldArea(const ScreenMetrics& held, int pixelWidth, int pixelHeight);

}  // namespace engine
