/*
 * Calls the frame listeners in the order added. An entry shares its alive flag with the
 * Subscription; once the flag is false, dispatch() skips the entry and erases it after the loop,
 * so indexes stay valid meanwhile.
 */
#include "engine/time/frames.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"

namespace engine {

Subscription FrameListeners::add(std::function<void(const FrameEvent&)> listener) {
  auto alive = std::make_shared<bool>(true);
  entries_.push_back({alive, std::move(listener)});
  return Subscription(alive);
}

void FrameListeners::dispatch(const FrameEvent& event) {
  // Listeners added during the dispatch start next frame; removed ones stop at once.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!*entries_[i].alive) continue;
    // Copied because a listener may add another, and the growing vector could move the function
    // while it runs.
    auto fn = entries_[i].fn;
    guarded([&] { fn(event); });
  }
  std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
}

int FrameListeners::count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return *e.alive; }));
}

}  // namespace engine
