#pragma once
// DisplayObject: the node of the display tree. Objects are held by std::shared_ptr; a Group owns
// its children; everything else (timers, tweens, listeners) holds weak references.
// Coordinates are content units, y downwards; rotation in degrees, clockwise on screen.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/properties.hpp"
#include "engine/gfx/geometry.hpp"

namespace engine {

class Group;
class DrawContext;

/// The base of every display object. Event thread only.
class DisplayObject : public PropertyTarget, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Placement, read and written directly (the tree reads them when drawing and hit testing).
  float x = 0, y = 0;            ///< position of the anchor point in the parent, content units
  float rotation = 0;            ///< degrees about the anchor point
  float xScale = 1, yScale = 1;  ///< scale factors about the anchor point
  float anchorX, anchorY;        ///< 0..1 across the object's box; starts at the default anchor
  float alpha = 1;               ///< 0..1, multiplies down the tree
  bool isVisible = true;         ///< false: neither drawn nor touchable (with its children)
  bool isHitTestable = true;     ///< false: touches pass through it (and its children)
  bool swallowsTouches = false;  ///< true: the hit test stops below this object (modal overlay)
  std::string name;              ///< for finding objects in tests and tours

  /// The anchor every object created afterwards starts with (the app sets 0.5, 0.5; default 0.5, 0.5).
  static void setDefaultAnchor(float anchorX, float anchorY);

  /// Unscaled size in content units. Leaves report their own size; a group its children's box.
  virtual float width() const;
  virtual float height() const;
  /// Sets the unscaled size (images, rects, sprites stretch; circles change radius; groups ignore it).
  virtual void setWidth(float w);
  virtual void setHeight(float h);

  /// The object's own box in its local coordinates (anchor point at the origin), before transform.
  virtual Bounds localBounds() const;
  /// What the object paints, in local coordinates: localBounds, widened by the half of a stroke
  /// that lies outside the outline. Groups measure their children by it.
  virtual Bounds drawnBounds() const { return localBounds(); }
  /// The painted box in content coordinates (axis-aligned around its transformed corners).
  Bounds contentBounds() const;

  /// This object's placement in its parent (position, rotation, scale).
  Affine localTransform() const;
  /// Local coordinates to content (stage) coordinates, through every parent.
  Affine contentTransform() const;
  Point localToContent(Point local) const;
  Point localToContent(float lx, float ly) const { return localToContent(Point{lx, ly}); }
  Point contentToLocal(Point content) const;
  Point contentToLocal(float cx, float cy) const { return contentToLocal(Point{cx, cy}); }

  /// The group holding this object, or nullptr.
  std::shared_ptr<Group> parent() const { return parent_.lock(); }
  /// Moves this object to the top (front) or bottom (back) of its parent's children.
  void toFront();
  void toBack();
  /// Takes this object out of its parent; it lives on while someone else holds it.
  void removeSelf();
  /// True when the object is in a tree whose root is `root` (or any root when nullptr and parented).
  bool isInTree(const DisplayObject* root) const;

  /// Whether a point in local coordinates lies on the object (default: inside localBounds).
  virtual bool containsLocal(Point local) const;

  /// Emits the object's triangles; the context carries the transform, alpha, tint and clip.
  /// Custom objects override this (and localBounds) to draw themselves.
  virtual void draw(DrawContext& context) const;

  /// Named numbers: x, y, rotation, xScale, yScale, anchorX, anchorY, alpha, width, height,
  /// plus whatever the object type or declareProperty adds.
  std::optional<double> getProperty(std::string_view name) const override;
  bool setProperty(std::string_view name, double value) override;

  template <class T>
  std::shared_ptr<T> as() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }

 protected:
  /// A box of w × h placed around the anchor point: the local bounds of sized leaves.
  Bounds anchoredBox(float w, float h) const;

 private:
  friend class Group;
  std::weak_ptr<Group> parent_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
