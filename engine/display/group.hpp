#pragma once
// Group: an ordered list of children, drawn bottom (index 0) to top (the last).

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/object.hpp"

namespace engine {

/// A display object holding children. Owns them (shared_ptr). Event thread only.
class Group : public DisplayObject {
 public:
  /// Makes an empty group (use the factory: objects must live in shared_ptr).
  static std::shared_ptr<Group> create();
  Group() = default;
  ~Group() override;

  /// Puts `child` on top; a child of another group moves here. Returns the child.
  DisplayObjectPtr insert(DisplayObjectPtr child);
  /// Puts `child` at `index` (0 = bottom; clamped to 0..numChildren). Returns the child.
  DisplayObjectPtr insert(int index, DisplayObjectPtr child);
  /// Typed conveniences of the above.
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> child) {
    insert(child);
    return child;
  }
  /// Takes a child out (nothing when it is not a child here).
  void remove(const DisplayObject* child);
  /// Takes the child at `index` out.
  void removeAt(int index);
  /// Takes every child out.
  void removeAll();

  int numChildren() const { return static_cast<int>(children_.size()); }
  /// The child at `index` (0 = bottom), or nullptr when out of range.
  DisplayObjectPtr child(int index) const;
  /// Position of a child, or -1.
  int indexOf(const DisplayObject* child) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  /// The first object named `name` in this subtree (depth first, this group included), or nullptr.
  DisplayObjectPtr findByName(std::string_view name);

  /// When true, children are placed about the group's anchor: the children's box is moved so
  /// that its anchor point lies at the group's origin. When false (default), anchors do nothing.
  bool anchorChildren = false;

  /// Cuts the children's drawing (and their touches) to a box in this group's local coordinates,
  /// or removes the cut. Used by scroll views and web-view panels.
  void setClip(std::optional<Bounds> localBox) { clip_ = localBox; }
  const std::optional<Bounds>& clip() const { return clip_; }

  /// The box around the visible children, in this group's local coordinates (after anchorChildren).
  Bounds localBounds() const override;
  float width() const override;
  float height() const override;
  void setWidth(float) override {}
  void setHeight(float) override {}
  bool containsLocal(Point local) const override;
  void draw(DrawContext& context) const override;

  /// The offset that anchorChildren applies to children (zero when off).
  Point childOffset() const;

 private:
  Bounds childrenBox() const;
  std::vector<DisplayObjectPtr> children_;
  std::optional<Bounds> clip_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
