/*
 * Routes touches, keys and resizes to listeners. A touch goes to its finger's focus object if that
 * is still alive; otherwise the display tree is searched for objects under the point, which are
 * offered it in turn, with the global listeners last. Each listener shares an `alive` flag with
 * the Subscription handed back, and dispatch works on copies of the lists, checking that flag
 * before each call. Listeners may therefore add or remove others during delivery, and dead entries
 * are swept afterwards or by `prune`.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/display/group.hpp"

namespace engine {
namespace {

template <class Entries>
void dropRemoved(Entries& entries) {
  std::erase_if(entries, [](const auto& e) { return !*e.first; });
}

// Walks the tree top-down collecting what a content point hits. Returns whether `node` was hit.
bool collectHits(const DisplayObjectPtr& node, const Affine& parentToContent, Point content,
                 std::vector<DisplayObjectPtr>& out, bool& stop) {
  // An invisible node returns before the barrier check below, so a hidden overlay blocks nothing,
  // while a visible one at alpha 0 still does.
  if (!node->isVisible) return false;
  Affine toContent = parentToContent * node->localTransform();
  bool hit = false;
  if (node->alpha > 0 && node->isHitTestable) {
    Point local = toContent.inverse().apply(content);
    if (auto group = std::dynamic_pointer_cast<Group>(node)) {
      // The clip is tested in the group's own coordinates, before the child offset is applied, so
      // shifting the children does not move the clip.
      if (!group->clip() || group->clip()->contains(local)) {
        Point off = group->childOffset();
        Affine childBase = toContent * Affine{1, 0, 0, 1, off.x, off.y};
        const auto& kids = group->children();
        // Later children lie on top, so they are walked last to first. Once a barrier sets `stop`,
        // the siblings beneath it are skipped here and in each enclosing group.
        for (auto it = kids.rbegin(); it != kids.rend() && !stop; ++it)
          if (collectHits(*it, childBase, content, out, stop)) hit = true;
        // A group is hit only through a child, and is added after its children so that they are
        // offered the touch first.
        if (hit) out.push_back(node);
      }
    } else if (node->containsLocal(local)) {
      hit = true;
      out.push_back(node);
    }
  }
  // A touch barrier (a modal overlay) hides everything beneath it, even while it fades in.
  if (node->swallowsTouches) stop = true;
  return hit;
}

}  // namespace

Input::Input(std::shared_ptr<Group> root) : root_(std::move(root)) {}

Subscription Input::addTouchListener(const std::shared_ptr<DisplayObject>& object, TouchListener listener) {
  if (!object) return {};
  auto& entry = objectListeners_[object.get()];
  // The address may belong to an object that has gone: start afresh for the new one.
  if (entry.object.lock() != object) {
    entry.object = object;
    entry.listeners.clear();
  }
  auto alive = std::make_shared<bool>(true);
  entry.listeners.push_back({alive, std::move(listener)});
  return Subscription(alive);
}

// The flags are cleared before the entry goes, because a delivery in progress holds copies of
// these listeners and would otherwise still call them.
void Input::removeTouchListeners(const DisplayObject* object) {
  auto it = objectListeners_.find(object);
  if (it == objectListeners_.end()) return;
  for (auto& l : it->second.listeners) *l.alive = false;
  objectListeners_.erase(it);
}

bool Input::hasTouchListener(const DisplayObject* object) const {
  auto it = objectListeners_.find(object);
  if (it == objectListeners_.end() || it->second.object.expired()) return false;
  return std::any_of(it->second.listeners.begin(), it->second.listeners.end(),
                     [](const TouchEntry& e) { return *e.alive; });
}

int Input::touchListenerCount() const {
  int n = 0;
  for (const auto& [object, entry] : objectListeners_)
    if (!entry.object.expired())
      n += static_cast<int>(std::count_if(entry.listeners.begin(), entry.listeners.end(),
                                          [](const TouchEntry& e) { return *e.alive; }));
  for (const auto& e : globalListeners_) n += *e.alive ? 1 : 0;
  return n;
}

void Input::prune() {
  for (auto it = objectListeners_.begin(); it != objectListeners_.end();) {
    auto& listeners = it->second.listeners;
    std::erase_if(listeners, [](const TouchEntry& e) { return !*e.alive; });
    // Erasing returns the next iterator, so the loop advances exactly once whether the entry stays
    // or goes.
    it = it->second.object.expired() || listeners.empty() ? objectListeners_.erase(it) : std::next(it);
  }
  std::erase_if(globalListeners_, [](const TouchEntry& e) { return !*e.alive; });
}

Subscription Input::addGlobalTouchListener(TouchListener listener) {
  auto alive = std::make_shared<bool>(true);
  globalListeners_.push_back({alive, std::move(listener)});
  return Subscription(alive);
}

// Giving focus creates the finger's entry if needed, whereas releasing an unknown finger leaves
// the table untouched.
void Input::setFocus(const std::shared_ptr<DisplayObject>& object, TouchId id) {
  if (!object) {
    if (auto it = fingers_.find(id); it != fingers_.end()) it->second.focus.reset();
    return;
  }
  fingers_[id].focus = object;
}

std::shared_ptr<DisplayObject> Input::focusOf(TouchId id) const {
  auto it = fingers_.find(id);
  return it == fingers_.end() ? nullptr : it->second.focus.lock();
}

void Input::setMultitouch(bool on) {
  multitouch_ = on;
}

bool Input::offer(const std::shared_ptr<DisplayObject>& object, TouchEvent event) {
  auto it = objectListeners_.find(object.get());
  if (it == objectListeners_.end()) return false;
  // The table is keyed by raw address, so a new object may sit where a dead one was; the stale
  // entry must not receive its touches.
  if (it->second.object.lock() != object) {
    objectListeners_.erase(it);
    return false;
  }
  // Listeners added while this touch is delivered wait for the next one.
  std::vector<TouchEntry> listeners = it->second.listeners;
  event.target = object;
  bool handled = false;
  for (auto& l : listeners) {
    if (!*l.alive) continue;
    if (guardedBool([&] { return l.fn(event); })) {
      handled = true;
      break;
    }
  }
  // Looked up again because a listener may have removed this entry or added others, leaving `it`
  // invalid.
  if (auto again = objectListeners_.find(object.get()); again != objectListeners_.end())
    std::erase_if(again->second.listeners, [](const TouchEntry& e) { return !*e.alive; });
  return handled;
}

bool Input::offerGlobal(TouchEvent event) {
  auto listeners = globalListeners_;
  event.target = nullptr;
  for (auto& l : listeners)
    if (*l.alive && guardedBool([&] { return l.fn(event); })) return true;
  std::erase_if(globalListeners_, [](const TouchEntry& e) { return !*e.alive; });
  return false;
}

bool Input::dispatchTouch(TouchPhase phase, float x, float y, TouchId id, double timeMs) {
  bool ends = phase == TouchPhase::ended || phase == TouchPhase::cancelled;
  // The first finger down is tracked whatever the switch says, so that turning multitouch off
  // while fingers are down keeps following that finger and forgets it when it lifts.
  if (phase == TouchPhase::began && !hasPrimary_) {
    hasPrimary_ = true;
    primary_ = id;
  }
  // Multitouch off: only the first finger down is followed until it lifts.
  if (!multitouch_ && (!hasPrimary_ || primary_ != id)) return false;
  if (ends && hasPrimary_ && primary_ == id) hasPrimary_ = false;
  auto found = fingers_.find(id);
  // A finger first seen in a later phase starts at its present point: a first "moved" at (30, 40)
  // gets start (30, 40). A "began" also drops focus left from before, ahead of delivery, so focus
  // set by a listener during "began" lasts.
  if (phase == TouchPhase::began || found == fingers_.end()) {
    Finger& f = fingers_[id];
    f.xStart = x;
    f.yStart = y;
    if (phase == TouchPhase::began) f.focus.reset();
    found = fingers_.find(id);
  }
  // The start point and focus are copied out before any listener runs, since a listener calling
  // `setFocus` can grow `fingers_` and invalidate `found`.
  TouchEvent event{phase, x, y, found->second.xStart, found->second.yStart, id, timeMs, nullptr};
  std::shared_ptr<DisplayObject> focus = found->second.focus.lock();

  bool handled = false;
  // A living focus object takes the event even if it does not handle it: neither the hit test nor
  // the global listeners follow.
  if (focus) {
    handled = offer(focus, event);
  } else {
    for (const auto& object : hitTest(x, y))
      if (offer(object, event)) {
        handled = true;
        break;
      }
    if (!handled) handled = offerGlobal(event);
  }
  // Erased by id, not through `found`, which may be invalid by now. Focus ends with the touch.
  if (ends) fingers_.erase(id);
  return handled;
}

// The ids are collected first because each cancel erases from `fingers_`. The position sent is
// where the touch began, as a finger's last position is not kept.
void Input::cancelAllTouches(double timeMs) {
  std::vector<std::pair<TouchId, Point>> down;
  for (auto& [id, f] : fingers_) down.push_back({id, {f.xStart, f.yStart}});
  for (auto& [id, p] : down) dispatchTouch(TouchPhase::cancelled, p.x, p.y, id, timeMs);
}

// The result holds strong pointers, so the objects outlive the delivery even if a listener takes
// them out of the tree.
std::vector<std::shared_ptr<DisplayObject>> Input::hitTest(float x, float y) const {
  std::vector<DisplayObjectPtr> all, withListeners;
  bool stop = false;
  if (root_) collectHits(root_, Affine{}, {x, y}, all, stop);
  for (auto& o : all)
    if (hasTouchListener(o.get())) withListeners.push_back(o);
  return withListeners;
}

Subscription Input::addKeyListener(KeyListener listener) {
  auto alive = std::make_shared<bool>(true);
  keyListeners_.emplace_back(alive, std::move(listener));
  return Subscription(alive);
}

// Runs over a copy in reverse, so with listeners A then B, B is asked first and A only if B
// returns false.
bool Input::dispatchKey(const KeyEvent& event) {
  auto listeners = keyListeners_;
  bool handled = false;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
    if (*it->first && guardedBool([&] { return it->second(event); })) {
      handled = true;
      break;
    }
  dropRemoved(keyListeners_);
  return handled;
}

Subscription Input::addResizeListener(ResizeListener listener) {
  auto alive = std::make_shared<bool>(true);
  resizeListeners_.emplace_back(alive, std::move(listener));
  return Subscription(alive);
}

// Resizes have no handled result: each listener still alive is called, in the order added.
void Input::dispatchResize(const ResizeEvent& event) {
  auto listeners = resizeListeners_;
  // No structured binding here: clang before 16 cannot capture one in the lambda.
  for (auto& listener : listeners)
    if (*listener.first) guarded([&] { listener.second(event); });
  dropRemoved(resizeListeners_);
}

}  // namespace engine
