/*
 * Turns local geometry into vertices of a draw list, applying the transform, alpha and clip in
 * force. drawChild narrows transform and alpha for one child, whose draw may come back here for
 * its own children.
 */
#include "engine/display/draw_context.hpp"

#include <algorithm>

#include "engine/display/object.hpp"

namespace engine {

DrawContext::DrawContext(DrawList& list, const Affine& rootTransform)
    : list_(list), transform_(rootTransform) {}

void DrawContext::emit(const TexturePtr& texture, std::span<const LocalVertex> vertices,
                       std::span<const std::uint32_t> indices) {
  std::span<Vertex> room = list_.append(texture, clip_, vertices.size(), indices);
  // Neighbouring vertices mostly share their colour (a quad's corners): convert it once per run.
  Vertex converted;
  Color convertedColor;
  bool haveConverted = false;
  for (std::size_t i = 0; i < room.size(); ++i) {
    const LocalVertex& in = vertices[i];
    Point p = transform_.apply({in.x, in.y});
    Vertex& out = room[i];
    out.x = p.x;
    out.y = p.y;
    out.u = in.u;
    out.v = in.v;
    Color c = in.color;
    // Inherited alpha is applied before the comparison, so the cached conversion already includes
    // it.
    c.a *= alpha_;
    if (!haveConverted || !(c == convertedColor)) {
      setVertexColor(converted, c);
      convertedColor = c;
      haveConverted = true;
    }
    out.r = converted.r;
    out.g = converted.g;
    out.b = converted.b;
    out.a = converted.a;
  }
}

void DrawContext::emitQuad(const TexturePtr& texture, const Bounds& box, const Bounds& uv, Color color) {
  Point corners[4] = {transform_.apply({box.xMin, box.yMin}), transform_.apply({box.xMax, box.yMin}),
                      transform_.apply({box.xMax, box.yMax}), transform_.apply({box.xMin, box.yMax})};
  color.a *= alpha_;
  list_.addQuad(texture, clip_, corners, uv, color);
}

void DrawContext::drawChild(const DisplayObject& child) {
  // Skipping a child here skips everything it would have drawn below itself.
  if (!child.isVisible || child.alpha <= 0) return;
  Affine savedTransform = transform_;
  float savedAlpha = alpha_;
  // The child's own transform acts on a point first, then the parent's.
  transform_ = transform_ * child.localTransform();
  // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25. A child's value above 1 counts as
  // 1, so it cannot brighten past its parent.
  alpha_ *= std::min(1.0f, child.alpha);
  child.draw(*this);
  // Restored so that the next sibling starts from the parent's state.
  transform_ = savedTransform;
  alpha_ = savedAlpha;
}

}  // namespace engine
