/*
 * Finds which borders of a rendered frame are touched by visible pixels and words the result for
 * an error message. touchedEdges scans only the outermost rows and columns; cutEdges merges the
 * findings of both renderings, so a touch in either one counts, and then removes the edges that
 * are allowed.
 */
#include "kit/edges.hpp"

#include <cstdint>

namespace assetgen::kit {

Edges touchedEdges(const Surface& s) {
  cairo_surface_t* surface = s.get();
  // Cairo may still hold drawing back; flushing completes it before the pixels are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (w <= 0 || h <= 0 || !data) return Edges::none;
  // ARGB32 in native byte order: alpha is the top byte of each 32-bit pixel.
  auto opaque = [&](int x, int y) {
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return static_cast<int>(pixel >> 24) >= kTouchAlpha;
  };
  Edges out = Edges::none;
  for (int x = 0; x < w; ++x) {
    if (opaque(x, 0)) out = out | Edges::top;
    if (opaque(x, h - 1)) out = out | Edges::bottom;
  }
  for (int y = 0; y < h; ++y) {
    if (opaque(0, y)) out = out | Edges::left;
    if (opaque(w - 1, y)) out = out | Edges::right;
  }
  return out;
}

std::string edgeNames(Edges edges) {
  static const std::pair<Edges, const char*> names[] = {
      {Edges::left, "left"}, {Edges::top, "top"}, {Edges::right, "right"}, {Edges::bottom, "bottom"}};
  std::string out;
  for (const auto& [edge, name] : names)
    if ((edges & edge) != Edges::none) out += (out.empty() ? "" : ", ") + std::string(name);
  return out.empty() ? "none" : out;
}

Edges cutEdges(const Surface& at1, const Surface& at2, Edges runsOff) {
  // For example, top at 1x and top, left at 2x with top allowed leaves left.
  return (touchedEdges(at1) | touchedEdges(at2)) & ~runsOff;
}

std::string cutMessage(const std::string& name, Edges cut) {
  return "frame '" + name + "' is cut by its " + edgeNames(cut) + " edge";
}

}  // namespace assetgen::kit
