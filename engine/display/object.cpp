/*
 * Places a node in the display tree, converts between its local coordinates and content
 * coordinates, and exposes its numbers by name. Conversions climb the weak parent links, combining
 * each group's placement with its child offset, the same order Group::draw uses. Reordering and
 * removal are handed to the parent group, which owns the child list.
 */
#include "engine/display/object.hpp"

#include "engine/display/draw_context.hpp"
#include "engine/display/group.hpp"

namespace engine {
namespace {

// One shared value read by the constructor; changing it leaves existing objects as they are.
Point& defaultAnchor() {
  static Point anchor{0.5f, 0.5f};
  return anchor;
}

}  // namespace

DisplayObject::DisplayObject() : anchorX(defaultAnchor().x), anchorY(defaultAnchor().y) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::setDefaultAnchor(float ax, float ay) {
  defaultAnchor() = {ax, ay};
}

float DisplayObject::width() const {
  return localBounds().width();
}
float DisplayObject::height() const {
  return localBounds().height();
}
void DisplayObject::setWidth(float) {}
void DisplayObject::setHeight(float) {}

Bounds DisplayObject::localBounds() const {
  return {};
}

// Puts the anchor at the origin: width 100 gives x from -50 to 50 with anchorX 0.5, and 0 to 100
// with anchorX 0.
Bounds DisplayObject::anchoredBox(float w, float h) const {
  float x0 = -anchorX * w, y0 = -anchorY * h;
  return {x0, y0, x0 + w, y0 + h};
}

Bounds DisplayObject::contentBounds() const {
  // A group unites its visible children's content boxes instead of transforming its own box, which
  // would grow looser under rotation. With no visible child the result is a zero-size box at its
  // origin.
  if (auto group = dynamic_cast<const Group*>(this)) {
    bool any = false;
    Bounds box;
    for (const auto& child : group->children()) {
      if (!child->isVisible) continue;
      Bounds b = child->contentBounds();
      box = any ? Bounds::unite(box, b) : b;
      any = true;
    }
    if (!any) {
      Point p = localToContent(Point{});
      return {p.x, p.y, p.x, p.y};
    }
    return box;
  }
  return contentTransform().applyBox(drawnBounds());
}

Affine DisplayObject::localTransform() const {
  return Affine::placement(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine t = localTransform();
  for (auto p = parent(); p; p = p->parent()) {
    Point off = p->childOffset();
    // Read right to left: the child's placement, the group's child offset, then the group's own
    // placement. The object's own child offset is not included, as its local coordinates already
    // count it.
    t = p->localTransform() * Affine{1, 0, 0, 1, off.x, off.y} * t;
  }
  return t;
}

Point DisplayObject::localToContent(Point local) const {
  return contentTransform().apply(local);
}
Point DisplayObject::contentToLocal(Point content) const {
  return contentTransform().inverse().apply(content);
}

void DisplayObject::toFront() {
  if (auto p = parent()) p->insert(shared_from_this());
}

void DisplayObject::toBack() {
  if (auto p = parent()) p->insert(0, shared_from_this());
}

void DisplayObject::removeSelf() {
  // If the group held the last reference, this object is destroyed during the call, so nothing may
  // use it afterwards.
  if (auto p = parent()) p->remove(this);
}

bool DisplayObject::isInTree(const DisplayObject* root) const {
  const DisplayObject* node = this;
  std::shared_ptr<Group> holder;
  while (true) {
    if (node == root) return true;
    // Holding the parent by shared_ptr keeps the raw node pointer valid for the next round.
    holder = node->parent();
    // With a null root, an object without a parent is not in a tree.
    if (!holder) return root == nullptr && node != this;
    node = holder.get();
  }
}

bool DisplayObject::containsLocal(Point local) const {
  return localBounds().contains(local);
}

void DisplayObject::draw(DrawContext&) const {}

std::optional<double> DisplayObject::getProperty(std::string_view name) const {
  if (name == "x") return x;
  if (name == "y") return y;
  if (name == "rotation") return rotation;
  if (name == "xScale") return xScale;
  if (name == "yScale") return yScale;
  if (name == "alpha") return alpha;
  if (name == "anchorX") return anchorX;
  if (name == "anchorY") return anchorY;
  if (name == "width") return width();
  if (name == "height") return height();
  return PropertyTarget::getProperty(name);
}

bool DisplayObject::setProperty(std::string_view name, double value) {
  // Built-in names are matched first and stored as float; other names pass on the full double.
  auto f = static_cast<float>(value);
  if (name == "x")
    x = f;
  else if (name == "y")
    y = f;
  else if (name == "rotation")
    rotation = f;
  else if (name == "xScale")
    xScale = f;
  else if (name == "yScale")
    yScale = f;
  else if (name == "alpha")
    alpha = f;
  else if (name == "anchorX")
    anchorX = f;
  else if (name == "anchorY")
    anchorY = f;
  else if (name == "width")
    setWidth(f);
  else if (name == "height")
    setHeight(f);
  else
    return PropertyTarget::setProperty(name, value);
  return true;
}

}  // namespace engine
