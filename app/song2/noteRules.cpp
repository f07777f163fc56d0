/*
 * Decides when a finger has left a note and keeps each finger's voice. The map and the order list
 * hold the same fingers, so start, end and endAll change both together.
 */
#include "app/song2/noteRules.hpp"

#include <algorithm>

namespace app::song2 {

bool leftNote(const engine::Bounds& bounds, engine::Point point, float below) {
  return point.x < bounds.xMin || point.x > bounds.xMax || point.y < bounds.yMin || point.y > bounds.yMax + below;
}

std::optional<engine::Voice> fingerVoices::start(engine::TouchId finger, engine::Voice voice) {
  // Ending first keeps a finger that starts twice from being listed twice; it moves to the newest
  // place.
  auto earlier = end(finger);
  fingers_[finger] = voice;
  order_.push_back(finger);
  return earlier;
}

std::optional<engine::Voice> fingerVoices::end(engine::TouchId finger) {
  const auto it = fingers_.find(finger);
  if (it == fingers_.end()) return std::nullopt;
  const auto voice = it->second;
  fingers_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), finger), order_.end());
  return voice;
}

std::vector<engine::Voice> fingerVoices::endAll() {
  std::vector<engine::Voice> voices;
  // at would throw for a finger listed without a voice.
  for (const auto finger : order_) voices.push_back(fingers_.at(finger));
  fingers_.clear();
  order_.clear();
  return voices;
}

std::vector<engine::TouchId> fingerVoices::fingers() const {
  return order_;
}

}  // namespace app::song2
