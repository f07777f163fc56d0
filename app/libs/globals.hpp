#pragma once
// The values every scene reads: the screen frame (fixed at start-up), `random`, the build
// settings `platform` and `rateOptions`, the menu sprite sheet (`menuSheet`), and the list clearers
// `removeTimers`, `removeTweens` and `removeSounds`. One Globals lives in the app context.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/random.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/platform/os_services.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"

namespace app {

/// The screen frame in content units: the content area and the visible screen around it.
struct ScreenFrame {
  float screenW = 960, screenH = 640;               ///< content size
  float halfW = 480, halfH = 320;                   ///< centre of the content area
  float topY = 0, bottomY = 640;                    ///< visible screen's top and bottom edges
  float leftX = 0, rightX = 960;                    ///< visible screen's left and right edges
  float physicalWidth = 960, physicalHeight = 640;  ///< visible width and height
  float safeTopY = 0, safeBottomY = 640;            ///< the safe area (insets of cut-outs removed)
  float safeLeftX = 0, safeRightX = 960;
};

/// The frame of a content area `width` × `height` whose screen shows `visible`, with `insets`.
ScreenFrame computeScreenFrame(float width, float height, const engine::VisibleArea& visible,
                               const engine::SafeInsets& insets);

/// The app's globals. Event thread only.
struct Globals : ScreenFrame {
  /// Draws from this runtime's generator (tests script it through runtime.random().setSource).
  explicit Globals(engine::Random& generator) : generator_(&generator) {}

  /// A whole number from 1 to n, each equally likely.
  int random(int n) { return (*generator_)(n); }
  /// A whole number from m to n, both included.
  int random(int m, int n) { return (*generator_)(m, n); }

  /// The store or device family of this run ("google" in the shipped build).
  std::string platform;
  /// What the store-rating popup is given.
  engine::RateOptions rateOptions;
  /// The menu sprite sheet (home, play, stop, gate frames) with its frames by name; set by the menu.
  engine::NamedSheet menuSheet;

 private:
  engine::Random* generator_;
};

/// Cancels every timer of `timers` from the last to the first and empties the list.
void removeTimers(std::vector<engine::TimerHandle>& timers);
/// Cancels every tween of `tweens` from the last to the first and empties the list.
void removeTweens(std::vector<engine::TweenHandle>& tweens);
/// Stops every channel, then releases every sound of `sounds` from the last to the first and
/// empties the list (the channels are stopped also when the list is empty).
void removeSounds(engine::Mixer& mixer, std::vector<engine::AudioSource>& sounds);

}  // namespace app
