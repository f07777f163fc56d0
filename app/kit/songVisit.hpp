#pragma once
// One visit, one owner: what a visit of a song scene starts and must stop, held in one place.
// The frame (app/scenes/songSceneFrame) makes the visit just before the song's createScene and
// ends it when the scene leaves (home button, back key), before the slide back to the menu; the
// scene's destruction ends it too. Ending tears down, in this order: the touch and frame
// listeners and the timers registered through the visit, the sessions of the shared players
// (sound set, music set, words, rigs, snow: each emptied if this visit used it), then the
// visit's physics world. A song never lists what to clean up: it registers through the visit.
//
//   visit().addTapControl(layout.drum, {.onTap = [this](auto&) { playDrum(); }});
//   visit().performWithDelay(750, [this] { wave(); });
//   auto santa = visit().rigs().loadSkeletonFromAtlas({...});
//   visit().physics().addBody(ball, {...});
//
// Registrations made after the visit ended (a late callback) are removed at once. Event thread
// only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/frames.hpp"
#include "engine/time/timers.hpp"
#include "engine/widgets/touch_controls.hpp"

namespace app {

class AppContext;
class skeletonLoader;
class snowClass;
class soundClass;
class musicClass;
class lyrics;

class songVisit {
 public:
  /// A visit in `context` (which outlives it). The sound set, music set and words are the
  /// visit's from the start (every song fills them); rigs, snow and physics from first use.
  explicit songVisit(AppContext& context);
  /// Ends the visit.
  ~songVisit();
  songVisit(const songVisit&) = delete;
  songVisit& operator=(const songVisit&) = delete;

  // Listeners: each one removed when the visit ends.
  /// Keeps any registration's handle for the visit; returns it (a plain copy, to remove it sooner).
  engine::Subscription keep(engine::Subscription subscription);
  /// A touch listener on `object`.
  engine::Subscription addTouchListener(const engine::DisplayObjectPtr& object, engine::TouchListener listener);
  /// A tap control (engine/widgets/touch_controls.hpp) on `object`.
  engine::Subscription addTapControl(const engine::DisplayObjectPtr& object,
                                     engine::widgets::TapControlOptions options);
  /// A drag control on `object`.
  engine::Subscription addDragControl(const engine::DisplayObjectPtr& object,
                                      engine::widgets::DragControlOptions options);
  /// A per-frame listener.
  engine::Subscription addFrameListener(std::function<void(const engine::FrameEvent&)> listener);

  // Time.
  /// A timer cancelled when the visit ends.
  engine::TimerHandle performWithDelay(double delayMs, std::function<void()> callback,
                                       engine::TimerOptions options = {});
  /// The timers made through the visit, oldest first (emptied when it ends).
  const std::vector<engine::TimerHandle>& timers() const { return timers_; }

  // What the scene runs. Each is made (or started) on first use and ended with the visit.
  /// The scene's physics world, stepping on the runtime's frames.
  engine::physics::Physics& physics();
  /// The context's skeleton loader, started on the app's runtime; emptied when the visit ends.
  skeletonLoader& rigs();
  /// The context's snowfall (made on the first visit that asks); stopped and cleared when it ends.
  snowClass& snow();
  /// The shared sound set, music set and words (filled by the frame's loadSound, loadMusic,
  /// loadLyrics), emptied when the visit ends.
  soundClass& sounds();
  musicClass& music();
  lyrics& words();

  /// Ends the visit now; what destruction does. Safe to repeat.
  void end();
  /// True once the visit has ended.
  bool hasEnded() const { return ended_; }

 private:
  struct session;  // one shared player's stretch of use: emptied when it goes
  AppContext& context_;
  bool ended_ = false;
  // end() takes these apart in the order listeners, timers, sessions (in the order they were
  // started), physics.
  std::unique_ptr<engine::physics::Physics> physics_;
  std::vector<std::unique_ptr<session>> sessions_;
  std::vector<engine::TimerHandle> timers_;
  std::vector<engine::ScopedSubscription> subscriptions_;
  bool rigsStarted_ = false, snowStarted_ = false;
};

}  // namespace app
