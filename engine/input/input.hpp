#pragma once
// Touch dispatch with per-object and per-finger focus, the multitouch switch, keys and resizes.
//
// A touch whose finger has a focus object goes to that object alone. Otherwise it is hit-tested
// from the topmost object down (visible, alpha > 0, hit-testable, inside its shape, inside every
// clip above it) and offered to each object with listeners until one reports it handled; then to
// the global touch listeners. A "moved" without focus is hit-tested like a "began", so a finger
// slid onto an object reaches it. An object with swallowsTouches stops the hit test below it.
// Multitouch off: only the first finger down is followed until it lifts.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/input/events.hpp"

namespace engine {

class DisplayObject;
class Group;

/// A touch listener returns true when it handled the touch (it goes no further).
using TouchListener = std::function<bool(const TouchEvent&)>;
/// A key listener returns true when it handled the key.
using KeyListener = std::function<bool(const KeyEvent&)>;
using ResizeListener = std::function<void(const ResizeEvent&)>;

/// The input room of one runtime. Event thread only.
class Input {
 public:
  /// Hit tests run over `root` (the stage).
  explicit Input(std::shared_ptr<Group> root);

  /// Adds a touch listener to an object (held weakly: it ends with the object).
  Subscription addTouchListener(const std::shared_ptr<DisplayObject>& object, TouchListener listener);
  /// Removes every touch listener of an object.
  void removeTouchListeners(const DisplayObject* object);
  /// True when the object has at least one active touch listener.
  bool hasTouchListener(const DisplayObject* object) const;
  /// Active touch listeners: those of objects still alive, and the global ones (for leak checks).
  int touchListenerCount() const;
  /// Entries of the object listener table, dead ones included (for leak checks): an object that
  /// went away, or whose listeners were all removed, keeps its entry until the next `prune`.
  int objectEntryCount() const { return static_cast<int>(objectListeners_.size()); }
  /// Forgets the entries of objects gone and listeners removed, freeing what their functions
  /// hold (a dead sprite's memory, the sheets its button drew). The runtime calls it every step.
  void prune();
  /// Listener for touches no object handled (a "runtime" listener).
  Subscription addGlobalTouchListener(TouchListener listener);

  /// Gives finger `id` to `object` (nullptr releases it): its events go there alone.
  void setFocus(const std::shared_ptr<DisplayObject>& object, TouchId id);
  /// The object holding finger `id`, or nullptr.
  std::shared_ptr<DisplayObject> focusOf(TouchId id) const;

  /// The multitouch switch (off at start).
  void setMultitouch(bool on);
  bool isMultitouch() const { return multitouch_; }

  /// Delivers a touch at a content point (the back ends and tests call this). Returns handled.
  bool dispatchTouch(TouchPhase phase, float x, float y, TouchId id, double timeMs);
  /// Cancels every finger that is down (window lost focus, scene reset).
  void cancelAllTouches(double timeMs);

  /// Key listeners, called newest first until one handles the key.
  Subscription addKeyListener(KeyListener listener);
  bool dispatchKey(const KeyEvent& event);

  Subscription addResizeListener(ResizeListener listener);
  void dispatchResize(const ResizeEvent& event);

  /// The objects a content point hits, topmost first (for tests and hand-over of touches).
  std::vector<std::shared_ptr<DisplayObject>> hitTest(float x, float y) const;

 private:
  struct TouchEntry {
    std::shared_ptr<bool> alive;
    TouchListener fn;
  };
  struct ObjectListeners {
    std::weak_ptr<DisplayObject> object;
    std::vector<TouchEntry> listeners;
  };
  struct Finger {
    float xStart = 0, yStart = 0;
    std::weak_ptr<DisplayObject> focus;
  };
  bool offer(const std::shared_ptr<DisplayObject>& object, TouchEvent event);
  bool offerGlobal(TouchEvent event);

  std::shared_ptr<Group> root_;
  std::unordered_map<const DisplayObject*, ObjectListeners> objectListeners_;
  std::vector<TouchEntry> globalListeners_;
  std::unordered_map<TouchId, Finger> fingers_;
  bool multitouch_ = false;
  bool hasPrimary_ = false;
  TouchId primary_ = 0;
  std::vector<std::pair<std::shared_ptr<bool>, KeyListener>> keyListeners_;
  std::vector<std::pair<std::shared_ptr<bool>, ResizeListener>> resizeListeners_;
};

}  // namespace engine
