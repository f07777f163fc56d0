#pragma once
// Handles returned by every listener registration: removing a listener never compares functions.
// `ScopedSubscription` removes its listener when it is destroyed.

#include <memory>
#include <utility>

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

/// A subscription that removes itself when it goes: the listener lives exactly as long as this.
/// Move-only. Event thread only.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription subscription) : subscription_(std::move(subscription)) {}  // NOLINT: implicit by design
  ScopedSubscription(ScopedSubscription&& other) noexcept : subscription_(std::exchange(other.subscription_, {})) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      subscription_.remove();
      subscription_ = std::exchange(other.subscription_, {});
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { subscription_.remove(); }

  /// Removes the listener now; safe to repeat.
  void remove() { subscription_.remove(); }
  bool isActive() const { return subscription_.isActive(); }
  /// A plain copy of the handle (it does not keep the listener alive).
  const Subscription& handle() const { return subscription_; }

 private:
  Subscription subscription_;
};

}  // namespace engine
