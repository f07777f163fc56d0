#pragma once
// Input events as the app sees them: touches in content units, keys by name, resizes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DisplayObject;

/// Phase of a touch: "began", "moved", "ended", "cancelled".
enum class TouchPhase { began, moved, ended, cancelled };
/// The phase's name as the app writes it ("began" ...).
std::string_view phaseName(TouchPhase phase);

/// Identifies a finger (the mouse is finger 0).
using TouchId = std::int64_t;

/// One touch event. `target` is the object it is being offered to (nullptr for global listeners).
struct TouchEvent {
  TouchPhase phase = TouchPhase::began;
  float x = 0, y = 0;            ///< content units
  float xStart = 0, yStart = 0;  ///< where this touch began, content units
  TouchId id = 0;                ///< finger
  double time = 0;               ///< ms since launch
  std::shared_ptr<DisplayObject> target;
};

/// Phase of a key: "down" or "up".
enum class KeyPhase { down, up };
std::string_view phaseName(KeyPhase phase);

/// One key event. `keyName`: "back" for the system back key (Escape, Backspace, Android back),
/// otherwise SDL's key name in lower case ("s", "j", "space", "left", "f1" ...).
struct KeyEvent {
  std::string keyName;
  KeyPhase phase = KeyPhase::down;
};

/// The window changed size; the metrics are the new letterbox.
struct ResizeEvent {
  int pixelWidth = 0, pixelHeight = 0;
};

}  // namespace engine
