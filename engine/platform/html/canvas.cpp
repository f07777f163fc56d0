/*
 * Paints shapes, pictures and text masks into a straight-alpha RGBA picture in software. The
 * painting methods share one path: `clipped` turns a float box into a range of whole pixels inside
 * the picture and the current clip, a helper works out how much of each pixel is covered, and
 * `blend` mixes the colour in by that share. Because `blend` does no bounds check, a new painting
 * method must take its pixel range from `clipped` too. The clip stack is the only state besides
 * the pixels.
 */
#include "engine/platform/html/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::html {
namespace {

// Samples per axis where an edge is curved; 4 × 4 keeps corners smooth at a small cost.
constexpr int kSamples = 4;

// Length shared by two ranges, 0 when they are apart: 2..3 and 2.25..9 share 0.75.
float overlap(float a0, float a1, float b0, float b1) {
  return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

// Radii that fit the box: CSS scales all radii down together when neighbours would overlap.
Radii fitted(const Box& box, Radii r) {
  // One factor serves all eight radii, so the corners keep their shape. A box 100 wide with top
  // radii of 80 and 80 gives 100 / 160 = 0.625, and each radius becomes 50 if it was 80.
  float scale = 1.0f;
  auto limit = [&](float length, float a, float b) {
    if (a + b > length && a + b > 0) scale = std::min(scale, length / (a + b));
  };
  limit(box.w, r.topLeftX, r.topRightX);
  limit(box.w, r.bottomLeftX, r.bottomRightX);
  limit(box.h, r.topLeftY, r.bottomLeftY);
  limit(box.h, r.topRightY, r.bottomRightY);
  for (float* v : {&r.topLeftX, &r.topLeftY, &r.topRightX, &r.topRightY, &r.bottomRightX, &r.bottomRightY,
                   &r.bottomLeftX, &r.bottomLeftY}) {
    *v = std::max(0.0f, *v * scale);
  }
  return r;
}

// Divides by both radii, so callers must rule out zero radii first.
bool insideEllipseCorner(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx;
  const float dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

// Whether the point lies inside the rounded box (radii already fitted).
bool insideRounded(const Box& b, const Radii& r, float x, float y) {
  // The right and bottom sides are excluded, so a sample on the border of two touching boxes
  // belongs to just one of them.
  if (x < b.x || x >= b.right() || y < b.y || y >= b.bottom()) return false;
  // Only a point within the corner's own rectangle is tested against the ellipse, whose centre
  // lies one radius in from both sides. A corner with either radius at 0 stays square.
  if (r.topLeftX > 0 && r.topLeftY > 0 && x < b.x + r.topLeftX && y < b.y + r.topLeftY) {
    return insideEllipseCorner(x, y, b.x + r.topLeftX, b.y + r.topLeftY, r.topLeftX, r.topLeftY);
  }
  if (r.topRightX > 0 && r.topRightY > 0 && x > b.right() - r.topRightX && y < b.y + r.topRightY) {
    return insideEllipseCorner(x, y, b.right() - r.topRightX, b.y + r.topRightY, r.topRightX, r.topRightY);
  }
  if (r.bottomRightX > 0 && r.bottomRightY > 0 && x > b.right() - r.bottomRightX &&
      y > b.bottom() - r.bottomRightY) {
    return insideEllipseCorner(x, y, b.right() - r.bottomRightX, b.bottom() - r.bottomRightY, r.bottomRightX,
                               r.bottomRightY);
  }
  if (r.bottomLeftX > 0 && r.bottomLeftY > 0 && x < b.x + r.bottomLeftX && y > b.bottom() - r.bottomLeftY) {
    return insideEllipseCorner(x, y, b.x + r.bottomLeftX, b.bottom() - r.bottomLeftY, r.bottomLeftX,
                               r.bottomLeftY);
  }
  return true;
}

// Tests the pixel's outermost edges rather than its centre, so a pixel that only just reaches into
// a corner rectangle still gets sampled.
bool nearCorner(const Box& b, const Radii& r, int px, int py) {
  const float x0 = static_cast<float>(px), y0 = static_cast<float>(py), x1 = x0 + 1, y1 = y0 + 1;
  return (x0 < b.x + r.topLeftX && y0 < b.y + r.topLeftY) ||
         (x1 > b.right() - r.topRightX && y0 < b.y + r.topRightY) ||
         (x1 > b.right() - r.bottomRightX && y1 > b.bottom() - r.bottomRightY) ||
         (x0 < b.x + r.bottomLeftX && y1 > b.bottom() - r.bottomLeftY);
}

// The share of pixel (px, py) that the rounded box covers, 0..1.
float coverage(const Box& b, const Radii& r, int px, int py) {
  // The exact area for square corners: a box starting at x = 2.25 covers 0.75 of column 2.
  const float straight = overlap(px, px + 1.0f, b.x, b.right()) * overlap(py, py + 1.0f, b.y, b.bottom());
  // Sampling is costly and coarser than the exact area, so it is kept for pixels at a rounded
  // corner.
  if (straight <= 0 || !r.any() || !nearCorner(b, r, px, py)) return straight;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // Samples sit at the centres of a 4 × 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875, so
      // the result moves in steps of 1/16.
      inside += insideRounded(b, r, px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples);
    }
  }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

// A box without area covers nothing. `fillEllipse` relies on this when its ring is wider than the
// radius: the inner ellipse vanishes and a full disc remains.
float ellipseCoverage(const Box& b, int px, int py) {
  const float rx = b.w / 2, ry = b.h / 2;
  if (rx <= 0 || ry <= 0) return 0;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      inside += insideEllipseCorner(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples, b.x + rx,
                                    b.y + ry, rx, ry);
    }
  }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

}  // namespace

Canvas::Canvas(int width, int height) {
  pixels_.width = std::max(0, width);
  pixels_.height = std::max(0, height);
  // Widened to size_t before multiplying, so a large picture does not overflow int. All zeros is
  // transparent black.
  pixels_.rgba.assign(static_cast<size_t>(pixels_.width) * pixels_.height * 4, 0);
}

Colour Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return {0, 0, 0, 0};
  const std::uint8_t* p = pixels_.rgba.data() + (static_cast<size_t>(y) * pixels_.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Rounds outward so that partly covered pixels are visited: x = 1.5 with w = 2 gives columns 1 to
// 3 (x1 = 4). The result may be empty or reversed (x1 <= x0), in which case the callers' loops do
// not run.
Canvas::IntBox Canvas::clipped(const Box& box) const {
  IntBox result{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                static_cast<int>(std::ceil(box.right())), static_cast<int>(std::ceil(box.bottom()))};
  result.x0 = std::max(result.x0, 0);
  result.y0 = std::max(result.y0, 0);
  result.x1 = std::min(result.x1, pixels_.width);
  result.y1 = std::min(result.y1, pixels_.height);
  // The top entry is enough, because each clip was already cut to the one below it when pushed.
  if (!clips_.empty()) {
    const IntBox& clip = clips_.back();
    result.x0 = std::max(result.x0, clip.x0);
    result.y0 = std::max(result.y0, clip.y0);
    result.x1 = std::min(result.x1, clip.x1);
    result.y1 = std::min(result.y1, clip.y1);
  }
  return result;
}

void Canvas::pushClip(const Box& box) {
  // An empty intersection is pushed as well: it blocks all painting until its `popClip` and keeps
  // the pairs matched.
  clips_.push_back(clipped(box));
}

void Canvas::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Canvas::blend(int x, int y, Colour colour, float coverage) {
  const float sa = colour.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  // Also protects the division below: past this point outA is at least sa, so above 0.
  if (sa <= 0) return;
  std::uint8_t* p = pixels_.rgba.data() + (static_cast<size_t>(y) * pixels_.width + x) * 4;
  const float da = p[3] / 255.0f;
  const float outA = sa + da * (1 - sa);
  auto channel = [&](std::uint8_t source, std::uint8_t destination) {
    return static_cast<std::uint8_t>(std::lround((source * sa + destination * da * (1 - sa)) / outA));
  };
  p[0] = channel(colour.r, p[0]);
  p[1] = channel(colour.g, p[1]);
  p[2] = channel(colour.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

void Canvas::fillBox(const Box& box, const Radii& radii, Colour colour) {
  if (colour.a == 0 || box.w <= 0 || box.h <= 0) return;
  // Fitted once here, since `coverage` expects radii that no longer overlap.
  const Radii r = fitted(box, radii);
  const IntBox area = clipped(box);
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) blend(x, y, colour, coverage(box, r, x, y));
  }
}

// The ring is the outer coverage less the inner coverage, which keeps both of its borders smooth.
// `colours` must be in the order left, top, right, bottom, like `edge` and `distance` below.
void Canvas::strokeEdges(const Box& outer, const Radii& radii, const EdgeWidths& widths,
                         const Colour colours[4]) {
  if (outer.w <= 0 || outer.h <= 0) return;
  const Radii r = fitted(outer, radii);
  const Box inner{outer.x + widths.left, outer.y + widths.top, outer.w - widths.left - widths.right,
                  outer.h - widths.top - widths.bottom};
  // The inner curve shares the outer one's centre, so its radius is smaller by the edge's width;
  // an edge wider than the radius leaves a square inner corner.
  Radii innerRadii{
      std::max(0.0f, r.topLeftX - widths.left),      std::max(0.0f, r.topLeftY - widths.top),
      std::max(0.0f, r.topRightX - widths.right),    std::max(0.0f, r.topRightY - widths.top),
      std::max(0.0f, r.bottomRightX - widths.right), std::max(0.0f, r.bottomRightY - widths.bottom),
      std::max(0.0f, r.bottomLeftX - widths.left),   std::max(0.0f, r.bottomLeftY - widths.bottom)};
  if (inner.w > 0 && inner.h > 0) innerRadii = fitted(inner, innerRadii);
  const float edge[4] = {widths.left, widths.top, widths.right, widths.bottom};
  const IntBox area = clipped(outer);
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      float ring = coverage(outer, r, x, y);
      // When the edges use up the whole box there is no inner part, and the full outer shape is
      // painted.
      if (inner.w > 0 && inner.h > 0) ring -= coverage(inner, innerRadii, x, y);
      if (ring <= 0) continue;
      // The edge this pixel belongs to: the one it is nearest to, measured in that edge's widths.
      const float cx = x + 0.5f, cy = y + 0.5f;
      const float distance[4] = {cx - outer.x, cy - outer.y, outer.right() - cx, outer.bottom() - cy};
      int side = -1;
      float best = 0;
      for (int i = 0; i < 4; ++i) {
        // An edge without width takes no pixels, and skipping it avoids dividing by zero.
        if (edge[i] <= 0) continue;
        // Measuring in widths runs the seam from the outer to the inner corner. With left 10 and
        // top 2, a pixel 4 from the left and 1 from the top scores 0.4 against 0.5 and goes to the
        // left edge.
        const float d = distance[i] / edge[i];
        if (side < 0 || d < best) {
          side = i;
          best = d;
        }
      }
      if (side >= 0) blend(x, y, colours[side], ring);
    }
  }
}

void Canvas::fillEllipse(const Box& box, Colour colour, float ringWidth) {
  if (colour.a == 0) return;
  const Box inner{box.x + ringWidth, box.y + ringWidth, box.w - 2 * ringWidth, box.h - 2 * ringWidth};
  const IntBox area = clipped(box);
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      float c = ellipseCoverage(box, x, y);
      if (ringWidth > 0) c -= ellipseCoverage(inner, x, y);
      blend(x, y, colour, c);
    }
  }
}

void Canvas::drawImage(const Pixels& image, const Box& box) {
  if (image.width <= 0 || image.height <= 0 || box.w <= 0 || box.h <= 0) return;
  const IntBox area = clipped(box);
  // Clamping repeats the border texels, so the four neighbours can be read at the picture's rim
  // too.
  auto texel = [&](int tx, int ty) {
    tx = std::clamp(tx, 0, image.width - 1);
    ty = std::clamp(ty, 0, image.height - 1);
    return image.rgba.data() + (static_cast<size_t>(ty) * image.width + tx) * 4;
  };
  for (int y = area.y0; y < area.y1; ++y) {
    // Maps the pixel's centre to texel centres, hence both halves. For 2 texels over 4 pixels,
    // pixel 1 gives 1.5 / 4 * 2 - 0.5 = 0.25: three quarters of texel 0 and one quarter of texel
    // 1.
    const float v = ((y + 0.5f) - box.y) / box.h * image.height - 0.5f;
    const int ty = static_cast<int>(std::floor(v));
    const float fy = v - ty;
    for (int x = area.x0; x < area.x1; ++x) {
      const float u = ((x + 0.5f) - box.x) / box.w * image.width - 0.5f;
      const int tx = static_cast<int>(std::floor(u));
      const float fx = u - tx;
      const std::uint8_t* q[4] = {texel(tx, ty), texel(tx + 1, ty), texel(tx, ty + 1), texel(tx + 1, ty + 1)};
      const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      // Interpolate premultiplied, so transparent texels do not bleed their colour.
      float a = 0, rgb[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        const float alpha = q[i][3] * w[i];
        a += alpha;
        for (int c = 0; c < 3; ++c) rgb[c] += q[i][c] * alpha;
      }
      // Skips fully transparent spots, where the division by `a` below would fail.
      if (a <= 0) continue;
      // Dividing by `a` brings the colour back to straight alpha. The alpha itself goes to `blend`
      // as coverage, which keeps its fraction.
      const Colour colour{static_cast<std::uint8_t>(std::lround(rgb[0] / a)),
                          static_cast<std::uint8_t>(std::lround(rgb[1] / a)),
                          static_cast<std::uint8_t>(std::lround(rgb[2] / a)), 255};
      blend(x, y, colour, a / 255.0f);
    }
  }
}

void Canvas::drawMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int maskPitch, int x, int y,
                      Colour colour) {
  const IntBox area = clipped(Box{static_cast<float>(x), static_cast<float>(y), static_cast<float>(maskWidth),
                                  static_cast<float>(maskHeight)});
  for (int py = area.y0; py < area.y1; ++py) {
    // Mask positions are relative to (x, y), so a glyph that starts left of or above the visible
    // area is read from its first visible column and row.
    const std::uint8_t* row = mask + static_cast<size_t>(py - y) * maskPitch;
    for (int px = area.x0; px < area.x1; ++px) {
      const std::uint8_t m = row[px - x];
      if (m) blend(px, py, colour, m / 255.0f);
    }
  }
}

}  // namespace engine::html
