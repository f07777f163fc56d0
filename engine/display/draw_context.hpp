#pragma once
// What a display object draws into: the current transform, alpha, tint and clip over a draw list.
// Custom display objects (skeletons, text, the page curl, web-view panels) override
// DisplayObject::draw and call emit / emitQuad with local coordinates.

#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/draw_list.hpp"

namespace engine {

class DisplayObject;

/// A vertex in the object's local coordinates with a colour (fractions) and texture coords.
struct LocalVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color color{1, 1, 1, 1};
};

/// The drawing state while walking the tree. Single frame, event thread.
class DrawContext {
 public:
  /// Draws into `list`; `rootTransform` maps the root's coordinates to the list's (content) ones.
  explicit DrawContext(DrawList& list, const Affine& rootTransform = {});

  /// Local to content transform of the object being drawn.
  const Affine& transform() const { return transform_; }
  /// Accumulated alpha of the parents and the object (0–1).
  float alpha() const { return alpha_; }
  /// The active clip box in content units, if any.
  const std::optional<Bounds>& clip() const { return clip_; }

  /// Emits triangles in local coordinates; colours are multiplied by the accumulated alpha.
  void emit(const TexturePtr& texture, std::span<const LocalVertex> vertices,
            std::span<const std::uint32_t> indices);
  /// Emits a textured (or plain) rectangle given in local coordinates with uv box u0,v0,u1,v1.
  void emitQuad(const TexturePtr& texture, const Bounds& localBox, const Bounds& uv, Color color);

  /// Draws a child: pushes its placement and alpha, calls its draw, pops. Skips invisible or
  /// fully transparent objects.
  void drawChild(const DisplayObject& child);
  /// Runs `body` with an extra local transform (e.g. anchorChildren) applied.
  template <class F>
  void withTransform(const Affine& extra, F&& body) {
    Affine saved = transform_;
    transform_ = transform_ * extra;
    body();
    transform_ = saved;
  }
  /// Runs `body` with the clip narrowed to a local box.
  template <class F>
  void withClip(const Bounds& localBox, F&& body) {
    auto saved = clip_;
    Bounds box = transform_.applyBox(localBox);
    clip_ = clip_ ? Bounds::intersect(*clip_, box) : box;
    body();
    clip_ = saved;
  }

  DrawList& list() { return list_; }

 private:
  DrawList& list_;
  Affine transform_;
  float alpha_ = 1;
  std::optional<Bounds> clip_;
};

}  // namespace engine
