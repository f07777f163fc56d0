#pragma once
// Bitmaps: rendering a recipe at a scale, trimming, and writing PNG / JPEG files.
//
//   Surface s = render(120, 80, 2.0, Look::normal, [](Canvas& c) { ... });  // 240 x 160 pixels
//   writePng(s, "out.png");
//   writePicture(ctx, "song2/images/moon.png", 512, 489, recipe);   // moon.png and moon@2x.png
//   writeBackdrop(ctx, "menu/images/bg.jpg", 2048, 1296, recipe);   // 1140 x 721 and 2280 x 1442 px
//
// Cairo surfaces hold premultiplied ARGB; writePng un-premultiplies with rounding (no dark halos)
// and writes deterministic bytes (fixed zlib level, no time stamps). JPEG is for opaque backdrops.

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/canvas.hpp"
#include "studio.hpp"

namespace assetgen::kit {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
/// An owned cairo image surface (ARGB32, premultiplied).
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

/// A new transparent ARGB32 surface of `width` x `height` pixels.
Surface makeSurface(int width, int height);
/// Width and height of an image surface, in pixels.
int widthOf(const Surface& s);
int heightOf(const Surface& s);

/// Renders `recipe` on a `units` box of width x height at `scale` pixels per unit
/// (the surface is ceil(width * scale) x ceil(height * scale)). Look::pressed shifts the drawing
/// 2 units down, drops highlights and darkens the result by 15%.
Surface render(double width, double height, double scale, Look look, const Recipe& recipe);

/// The same as `render`, the box's top-left corner `shiftX`, `shiftY` pixels (fractions of one)
/// into the surface, so that it can be painted at whole pixels where it starts between two.
Surface renderShifted(double width, double height, double scale, double shiftX, double shiftY, Look look,
                      const Recipe& recipe);

/// Renders `recipe` on a `units` box of width x height onto exactly pixelWidth x pixelHeight
/// pixels (the box fills the surface; the two axes may scale a hair apart).
Surface renderToPixels(double width, double height, int pixelWidth, int pixelHeight, const Recipe& recipe);

/// Pixel rectangle (x, y, w, h) holding every pixel with alpha > 0; w = h = 0 when empty.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};
PixelRect alphaBounds(const Surface& s);

/// A copy of the rectangle `r` of `s`.
Surface crop(const Surface& s, PixelRect r);

/// Writes `s` as an 8-bit RGBA PNG (un-premultiplied). Throws on I/O errors.
void writePng(const Surface& s, const std::filesystem::path& file);
/// Writes `s` as a baseline JPEG of the given quality (alpha is dropped onto white). Throws on errors.
void writeJpeg(const Surface& s, const std::filesystem::path& file, int quality = 90);
/// Writes PNG or JPEG by the file's extension (".png", ".jpg").
void writeImage(const Surface& s, const std::filesystem::path& file);

/// "dir/name.png" -> "dir/name@2x.png" (any extension).
std::string twinPath(const std::string& relative);

/// Renders one picture of width x height units at 1x into `relative` and at 2x into its "@2x"
/// twin, both from the same recipe. Format by extension.
void writePicture(const Context& ctx, const std::string& relative, int width, int height,
                  const Recipe& recipe);
/// A full-width backdrop drawn in reference pixels (width x height of the 2048 px reference, see
/// app/songdata/backdrops.hpp), written at the density it is shown: the plain file 1140 px across,
/// the "@2x" twin twice that. Format by extension (opaque backdrops are JPEG).
void writeBackdrop(const Context& ctx, const std::string& relative, int width, int height,
                   const Recipe& recipe);

}  // namespace assetgen::kit
