/*
 * Turns touch and key phases into the words the app sees; a value outside the touch phases gives
 * an empty string.
 */
#include "engine/input/events.hpp"

namespace engine {

std::string_view phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::began:
      return "began";
    case TouchPhase::moved:
      return "moved";
    case TouchPhase::ended:
      return "ended";
    case TouchPhase::cancelled:
      return "cancelled";
  }
  return "";
}

std::string_view phaseName(KeyPhase phase) {
  return phase == KeyPhase::down ? "down" : "up";
}

}  // namespace engine
