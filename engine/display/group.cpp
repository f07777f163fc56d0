/*
 * Keeps an ordered child list in step with the weak parent link each child holds, so a child sits
 * in one group at a time. Insertion first detaches the child from its old group, then links it
 * here; removal erases the entry and resets the link. Measuring, hit testing and drawing share
 * childOffset, which shifts the children when anchorChildren is on, so all three must apply it
 * alike.
 */
#include "engine/display/group.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/display/draw_context.hpp"

namespace engine {

std::shared_ptr<Group> Group::create() {
  return std::make_shared<Group>();
}

Group::~Group() = default;

DisplayObjectPtr Group::insert(DisplayObjectPtr child) {
  return insert(numChildren(), std::move(child));
}

DisplayObjectPtr Group::insert(int index, DisplayObjectPtr child) {
  if (!child) return child;
  // A group cannot hold itself or one of its ancestors.
  for (const DisplayObject* node = this; node; node = node->parent().get())
    if (node == child.get()) {
      log("display: cannot insert a group into itself or its own child");
      return child;
    }
  if (auto old = child->parent()) {
    int at = old->indexOf(child.get());
    // Erasing the child shifts later positions down by one. With A, B, C, moving A to index 3
    // becomes index 2, giving B, C, A.
    if (old.get() == this && at < index) --index;
    old->children_.erase(old->children_.begin() + at);
  }
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  // shared_from_this needs this group to be owned by a shared_ptr already, hence the factory.
  child->parent_ = std::static_pointer_cast<Group>(shared_from_this());
  return child;
}

void Group::remove(const DisplayObject* child) {
  int at = indexOf(child);
  if (at >= 0) removeAt(at);
}

void Group::removeAt(int index) {
  if (index < 0 || index >= numChildren()) return;
  // This copy keeps the child alive after the erase, so its parent link can still be reset.
  DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
  children_.erase(children_.begin() + index);
  child->parent_.reset();
}

void Group::removeAll() {
  // The list is emptied before any child is released.
  auto children = std::move(children_);
  children_.clear();
  for (auto& c : children) c->parent_.reset();
}

DisplayObjectPtr Group::child(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Group::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

DisplayObjectPtr Group::findByName(std::string_view wanted) {
  if (name == wanted) return shared_from_this();
  for (const auto& c : children_) {
    if (c->name == wanted) return c;
    if (auto g = std::dynamic_pointer_cast<Group>(c))
      if (auto found = g->findByName(wanted)) return found;
  }
  return nullptr;
}

Bounds Group::childrenBox() const {
  bool any = false;
  Bounds box;
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    Bounds b = c->localTransform().applyBox(c->drawnBounds());
    // The first visible child seeds the box, so the default box never joins the union.
    box = any ? Bounds::unite(box, b) : b;
    any = true;
  }
  return box;
}

Point Group::childOffset() const {
  if (!anchorChildren) return {};
  Bounds box = childrenBox();
  // A box from x 10 to 110 with anchorX 0.5 gives -60, so the children then span -50 to 50.
  return {-(box.xMin + anchorX * box.width()), -(box.yMin + anchorY * box.height())};
}

Bounds Group::localBounds() const {
  Bounds box = childrenBox();
  Point off = childOffset();
  return {box.xMin + off.x, box.yMin + off.y, box.xMax + off.x, box.yMax + off.y};
}

float Group::width() const {
  return localBounds().width();
}
float Group::height() const {
  return localBounds().height();
}

bool Group::containsLocal(Point local) const {
  // The clip is in group coordinates, so it is tested before the child offset is taken off,
  // matching draw.
  if (clip_ && !clip_->contains(local)) return false;
  Point off = childOffset();
  Point p{local.x - off.x, local.y - off.y};
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    if (c->containsLocal(c->localTransform().inverse().apply(p))) return true;
  }
  return false;
}

void Group::draw(DrawContext& context) const {
  auto body = [&] {
    Point off = childOffset();
    // The offset goes inside the clip, so the clip box does not move with the children.
    context.withTransform(Affine{1, 0, 0, 1, off.x, off.y}, [&] {
      for (const auto& c : children_) context.drawChild(*c);
    });
  };
  if (clip_)
    context.withClip(*clip_, body);
  else
    body();
}

}  // namespace engine
