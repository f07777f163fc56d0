#pragma once
// The zoom buttons' hold: while one is held the snowman being placed grows (or shrinks) by 0.2
// per second within its bounds, with the button's rising (or falling) tone; letting go fades the
// tone out over half a second. A cancelled touch lets go just as a release does, and a new press
// first lets go of the old one, so no timer keeps running and no tone is left sounding.
// Event thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/kit/songVisit.hpp"
#include "app/song1/snowmanRules.hpp"
#include "engine/display/object.hpp"
#include "engine/input/events.hpp"
#include "engine/time/timers.hpp"

namespace app {
class AppContext;
}

namespace app::song1 {

class snowmanZoom {
 public:
  /// The object a zoom sizes now (the snowman being placed), or null.
  using targetFinder = std::function<std::shared_ptr<engine::DisplayObject>()>;

  /// `context` and `visit` outlive this object; the zoom timers are the visit's.
  snowmanZoom(AppContext& context, songVisit& visit, targetFinder target);
  ~snowmanZoom();

  /// A zoom button's touch: "began" starts, "ended" and "cancelled" stop. Returns true.
  bool onZoom(const engine::TouchEvent& event, zoomDirection direction);
  /// Stops a running zoom: its timer ends and its tone fades out.
  void stop();
  /// True while a zoom button is held.
  bool isZooming() const { return timer_.isPending(); }
  /// The channel of the tone now sounding, if any.
  std::optional<int> channel() const { return channel_; }
  /// Called when a zoom begins (the scene stops the shrink, so the press takes effect at once).
  std::function<void()> onBegin;

 private:
  void start(zoomDirection direction);
  void tick(zoomDirection direction);

  AppContext& context_;
  songVisit& visit_;
  targetFinder target_;
  engine::TimerHandle timer_;
  std::optional<int> channel_;
  // The tone's end forgets the channel only if it is still this press's: each press has its own.
  std::shared_ptr<int> press_ = std::make_shared<int>(0);
};

}  // namespace app::song1
