#pragma once
// Handles returned by every listener registration: removing a listener never compares functions.

#include <memory>

namespace engine {

/// A registration that can be removed. Copies share one registration. Event thread only.
class Subscription {
 public:
  Subscription() = default;
  /// Made by the registry that holds the listener; `alive` is shared with its entry.
  explicit Subscription(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}

  /// Removes the listener; safe to call twice, also from inside the listener itself.
  void remove() {
    if (alive_) *alive_ = false;
  }
  /// True until removed (or until the registry dropped the entry).
  bool isActive() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
