#pragma once
// The common controls: the home button, the play/stop pair of the song scenes, and the
// full-width landscape backgrounds. Button pictures come from the menu sprite sheet
// (globals.menuSheet) and their sounds from the shared scene state, both loaded by the menu,
// which is always created before any scene that shows these buttons. Event thread only.

#include <optional>
#include <string>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/widgets/button.hpp"

namespace app {

class AppContext;

/// A button handler, given every touch event it is meant for; its return is ignored.
using ButtonHandler = std::function<bool(const engine::TouchEvent&)>;

/// The pair made by loadPlayButton; both share one place, the scene shows one at a time.
struct PlayStopButtons {
  engine::widgets::ButtonPtr play;  ///< starts invisible
  engine::widgets::ButtonPtr stop;  ///< starts visible at alpha 0
};

/// Options of loadBackgroundLandscape.
struct LandscapeOptions {
  std::string path;                      ///< the picture (required); "@2x" aware
  float heightInPixels = 1296;           ///< the picture's height in pixels
  std::optional<float> widthInPixels{};  ///< the picture's width in pixels, when not 2048
  engine::GroupPtr displayGroup{};       ///< inserted on top of it when given
};

class gui {
 public:
  /// Reads the sheet, sounds and screen frame of `context` (which owns this object).
  explicit gui(AppContext& context) : context_(context) {}

  /// The home button ("homeButton", frames "home"/"homeover"), top-left at the safe area's
  /// corner, in `group`. Press plays buttonPressSound; a release on the button calls `onRelease`
  /// with the event and then plays sceneSound.
  engine::widgets::ButtonPtr loadHomeButton(ButtonHandler onRelease, const engine::GroupPtr& group);
  /// The play ("playButton") and stop ("stopButton") buttons, top-right at the safe area's corner,
  /// in `group`. Each passes every touch phase to its function first, then plays buttonPressSound
  /// on "began" and buttonReleaseSound on "ended". Play starts invisible, stop at alpha 0.
  PlayStopButtons loadPlayButton(ButtonHandler onPlay, ButtonHandler onStop, const engine::GroupPtr& group);
  /// A background 1140 units wide (or the visible width when wider) and heightInPixels × s ÷ 1296
  /// × 720 high, where s = 2048 ÷ widthInPixels (1 when not given). Centre anchor; placing is the
  /// caller's.
  engine::ImagePtr loadBackgroundLandscape(const LandscapeOptions& options);

  /// The width and height loadBackgroundLandscape gives for these options on this screen.
  static std::pair<float, float> landscapeSize(const LandscapeOptions& options, float physicalWidth);

 private:
  AppContext& context_;
};

}  // namespace app
