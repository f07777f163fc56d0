/*
 * Turns pictures, sheet frames, rectangles and circles into triangles in local coordinates for the
 * draw context. Image and Sprite emit one tinted quad each. Rect and Circle build a convex
 * outline, clockwise on screen, and hand it with their box to drawOutline, which emits the fill
 * and then the stroke over it. Boxes come from localBounds, so size and anchor changes show at the
 * next draw with nothing to rebuild.
 */
#include "engine/display/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/display/draw_context.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points along a clockwise (on screen) arc about (cx, cy).
void appendArc(std::vector<Point>& out, float cx, float cy, float r, float from, float to, int segments) {
  // Both ends are included, giving segments + 1 points.
  for (int i = 0; i <= segments; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// Aims at about 6 units of arc per segment, within 3 to 64. A quarter circle of radius 40 is about
// 62.8 long, so it gets 11.
int segmentsFor(float radius, float sweep) {
  return std::clamp(static_cast<int>(std::ceil(radius * sweep / 6.0f)), 3, 64);
}

}  // namespace

// --- Image ---------------------------------------------------------------------------------

std::shared_ptr<Image> Image::create(std::string_view path) {
  auto image = std::make_shared<Image>();
  // The size is still 0 × 0 here, so setTexture takes it from the picture.
  image->setTexture(loadTexture(path));
  return image;
}

std::shared_ptr<Image> Image::create(std::string_view path, float width, float height) {
  auto image = std::make_shared<Image>();
  image->w_ = width;
  image->h_ = height;
  // Stored directly, so a requested size of 0 × 0 stays as given instead of taking the picture's
  // size.
  image->texture_ = loadTexture(path);
  return image;
}

std::shared_ptr<Image> Image::create(TexturePtr texture, float width, float height) {
  auto image = std::make_shared<Image>();
  image->w_ = width;
  image->h_ = height;
  // The size must be set before this call, because setTexture replaces it when both sides are 0.
  image->setTexture(std::move(texture));
  return image;
}

void Image::setTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  if (texture_ && w_ == 0 && h_ == 0) {
    w_ = texture_->contentWidth();
    h_ = texture_->contentHeight();
  }
}

void Image::draw(DrawContext& context) const {
  if (!texture_) return;
  context.emitQuad(texture_, localBounds(), {0, 0, 1, 1}, tint_);
}

// --- Sprite --------------------------------------------------------------------------------

std::shared_ptr<Sprite> Sprite::create(SpriteSheetPtr sheet, int frame) {
  auto sprite = std::make_shared<Sprite>();
  sprite->sheet_ = std::move(sheet);
  sprite->setFrame(frame);
  return sprite;
}

// A size set earlier through setWidth or setHeight is lost, even when the same frame is chosen
// again. A missing frame leaves frame 0 and size 0.
void Sprite::setFrame(int frame) {
  const SheetFrame* f = sheet_ ? sheet_->frame(frame) : nullptr;
  if (!f) {
    log("sprite: no frame " + std::to_string(frame) + (sheet_ ? " in its sheet" : " (no sheet)"));
    frame_ = 0;
    w_ = h_ = 0;
    return;
  }
  frame_ = frame;
  w_ = static_cast<float>(f->shownWidth());
  h_ = static_cast<float>(f->shownHeight());
}

void Sprite::draw(DrawContext& context) const {
  const SheetFrame* f = sheet_ ? sheet_->frame(frame_) : nullptr;
  if (!f || f->shownWidth() <= 0 || f->shownHeight() <= 0) return;
  Bounds box = localBounds();
  if (f->trimmed) {
    // The picture covers only its trimmed rectangle inside the source-sized box.
    float sx = w_ / static_cast<float>(f->sourceWidth), sy = h_ / static_cast<float>(f->sourceHeight);
    box = {box.xMin + f->sourceX * sx, box.yMin + f->sourceY * sy, box.xMin + (f->sourceX + f->width) * sx,
           box.yMin + (f->sourceY + f->height) * sy};
  }
  context.emitQuad(sheet_->texture(), box, sheet_->uvOf(*f), tint_);
}

// --- Shape ---------------------------------------------------------------------------------

void Shape::setFillPicture(std::string_view path) {
  TexturePtr texture = loadTexture(path);
  if (!texture) {
    // A failed load replaces the earlier fill with white instead of keeping it.
    fill_ = SolidFill{};
    return;
  }
  fill_ = PictureFill{std::move(texture)};
}

Bounds Shape::drawnBounds() const {
  const Bounds box = localBounds();
  const float half = strokeWidth > 0 ? strokeWidth / 2 : 0.0f;
  return {box.xMin - half, box.yMin - half, box.xMax + half, box.yMax + half};
}

// The outline must be convex and clockwise on screen: the fan fill relies on the first, and the
// stroke's outward normals on the second. The closing edge is implied, so the first point is not
// repeated at the end. Fewer than three points draw nothing.
void Shape::drawOutline(DrawContext& context, const std::vector<Point>& outline, const Bounds& box) const {
  if (outline.size() < 3) return;
  const std::size_t n = outline.size();
  std::vector<LocalVertex> vertices;
  std::vector<std::uint32_t> indices;

  TexturePtr texture;
  Bounds uv{0, 0, 1, 1};
  if (auto* p = std::get_if<PictureFill>(&fill_)) texture = p->texture;
  if (auto* f = std::get_if<FrameFill>(&fill_)) {
    // Without a valid sheet frame the texture stays null and the colour white, so the shape is
    // filled plain white.
    if (const SheetFrame* frame = f->sheet ? f->sheet->frame(f->frame) : nullptr) {
      texture = f->sheet->texture();
      uv = f->sheet->uvOf(*frame);
    }
  }
  auto fillAt = [&](Point p) {
    LocalVertex v{p.x, p.y, 0, 0, {1, 1, 1, 1}};
    // Position as a fraction of the box drives both the gradient and the texture coordinates; a
    // side without positive size gives 0 and avoids dividing by zero.
    float tx = box.width() > 0 ? (p.x - box.xMin) / box.width() : 0;
    float ty = box.height() > 0 ? (p.y - box.yMin) / box.height() : 0;
    if (auto* s = std::get_if<SolidFill>(&fill_)) v.color = s->color;
    if (auto* g = std::get_if<GradientFill>(&fill_))
      v.color = lerp(g->from, g->to, g->direction == GradientDirection::down ? ty : tx);
    v.u = uv.xMin + (uv.xMax - uv.xMin) * tx;
    v.v = uv.yMin + (uv.yMax - uv.yMin) * ty;
    return v;
  };
  // Fill: a fan about the box centre (every outline here is convex).
  Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  vertices.push_back(fillAt(centre));
  for (const Point& p : outline) vertices.push_back(fillAt(p));
  // Vertex 0 is the centre, so outline point i is vertex 1 + i, and the modulo joins the last
  // point to the first. Four points give triangles 0 1 2, 0 2 3, 0 3 4 and 0 4 1.
  for (std::uint32_t i = 0; i < n; ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    indices.push_back(1 + static_cast<std::uint32_t>((i + 1) % n));
  }
  context.emit(texture, vertices, indices);

  if (strokeWidth <= 0) return;
  // Stroke: a band centred on the outline, mitred at the corners.
  vertices.clear();
  indices.clear();
  float half = strokeWidth / 2;
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    Point prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
    auto normal = [](Point a, Point b) {
      float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      // With y downwards, a top edge running right gets the normal (0, -1), which points up and
      // out of the shape.
      return len > 0 ? Point{dy / len, -dx / len} : Point{0, 0};
    };
    Point n1 = normal(prev, cur), n2 = normal(cur, next);
    Point m{n1.x + n2.x, n1.y + n2.y};
    float len = std::hypot(m.x, m.y);
    // Opposite normals cancel where the outline doubles back, leaving no direction to normalise,
    // so the first edge's normal is used.
    if (len < 1e-6f)
      m = n1;
    else
      m = {m.x / len, m.y / len};
    float dot = m.x * n1.x + m.y * n1.y;
    // Dividing by the cosine keeps the band's width even through a corner. For stroke 6 at a right
    // angle, 3 / 0.707 is about 4.24 along the diagonal, or 3 units on each axis. The 0.25 floor
    // limits sharp corners to four times the half width.
    float miter = half / std::max(0.25f, dot);
    vertices.push_back({cur.x + m.x * miter, cur.y + m.y * miter, 0, 0, strokeColor_});
    vertices.push_back({cur.x - m.x * miter, cur.y - m.y * miter, 0, 0, strokeColor_});
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t j = static_cast<std::uint32_t>((i + 1) % n);
    // Each outline point added an outer then an inner vertex, so a and b belong to point i, c and
    // d to the next; two triangles fill the band between them.
    std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * j, d = 2 * j + 1;
    indices.insert(indices.end(), {a, c, b, b, c, d});
  }
  context.emit(nullptr, vertices, indices);
}

// --- Rect ----------------------------------------------------------------------------------

std::shared_ptr<Rect> Rect::create(float width, float height, float cornerRadius) {
  auto rect = std::make_shared<Rect>();
  rect->w_ = width;
  rect->h_ = height;
  rect->cornerRadius = cornerRadius;
  return rect;
}

void Rect::draw(DrawContext& context) const {
  Bounds box = localBounds();
  std::vector<Point> outline;
  // The radius is limited to half the shorter side so that the corner arcs cannot overlap: a 20 ×
  // 100 rectangle with cornerRadius 30 uses 10.
  float r = std::min({cornerRadius, std::fabs(w_) / 2, std::fabs(h_) / 2});
  if (r <= 0) {
    outline = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
  } else {
    int seg = segmentsFor(r, kPi / 2);
    // Corners run top left, top right, bottom right, bottom left, the same clockwise order as the
    // sharp case. The straight sides appear where one arc's end joins the next arc's start.
    appendArc(outline, box.xMin + r, box.yMin + r, r, kPi, 1.5f * kPi, seg);
    appendArc(outline, box.xMax - r, box.yMin + r, r, 1.5f * kPi, 2 * kPi, seg);
    appendArc(outline, box.xMax - r, box.yMax - r, r, 0, 0.5f * kPi, seg);
    appendArc(outline, box.xMin + r, box.yMax - r, r, 0.5f * kPi, kPi, seg);
  }
  drawOutline(context, outline, box);
}

// --- Circle --------------------------------------------------------------------------------

std::shared_ptr<Circle> Circle::create(float radius) {
  auto circle = std::make_shared<Circle>();
  circle->radius = radius;
  return circle;
}

// Tests the distance from the centre, so the corners of the box do not count as hits, nor does the
// outer half of the stroke.
bool Circle::containsLocal(Point local) const {
  Bounds box = localBounds();
  float cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
  return std::hypot(local.x - cx, local.y - cy) <= radius;
}

void Circle::draw(DrawContext& context) const {
  if (radius <= 0) return;
  Bounds box = localBounds();
  float cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
  // Larger circles get more segments: radius 60 gives 45, while small ones stay at 16 and large
  // ones stop at 128.
  int seg = std::clamp(static_cast<int>(radius * 0.75f), 16, 128);
  std::vector<Point> outline;
  outline.reserve(static_cast<std::size_t>(seg));
  // Stops before the full turn, since that point would repeat the first and drawOutline closes the
  // loop itself.
  for (int i = 0; i < seg; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
    outline.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  drawOutline(context, outline, box);
}

std::optional<double> Circle::getProperty(std::string_view name) const {
  if (name == "radius") return radius;
  return Shape::getProperty(name);
}

// Width and height also end up in radius through the base class and the overridden setters, so
// setting either one changes both.
bool Circle::setProperty(std::string_view name, double value) {
  if (name == "radius") {
    radius = static_cast<float>(value);
    return true;
  }
  return Shape::setProperty(name, value);
}

}  // namespace engine
