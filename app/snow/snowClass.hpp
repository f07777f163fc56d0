#pragma once
// The snowfall: snow dots and snowflakes drifting down over an outdoor picture in two depths, a
// rear layer behind the scene's foreground and a front layer in front of it. One snowfall runs at
// a time; the scene starts it with its two layer groups and stops it with `cleanUp`.
// Event thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"

namespace engine {
class Random;
}

namespace app {

/// The visible screen's edges in content units, taken once when the snowfall is made.
struct snowEdges {
  float leftX = 0, rightX = 960, topY = 0, bottomY = 640;
};

/// Options of `snowClass::startSnowing`; both optional.
struct snowOptions {
  std::optional<int> snowflakeProbability{};         ///< 1..100: the share of snowflakes (odds 101 − it)
  std::optional<double> timeMsBetweenSnowObjects{};  ///< spawn interval in ms (default 100)
};

/// What the snowfall runs on: the runtime's timers, tweens and random draws (they outlive it).
struct snowServices {
  engine::Timers& timers;
  engine::Tweens& tweens;
  engine::Random& random;
};

/// One falling snow dot or flake: a group holding one sprite, owned by its layer.
class snowObject : public engine::Group {
 public:
  bool isLive = true;            ///< true from creation until destroy
  engine::TweenHandle transID;   ///< the fall
  engine::TweenHandle transID2;  ///< the current sway
  engine::SpritePtr sprite;      ///< the dot or flake

  /// Cancels both tweens and takes the group off the display; acts once.
  void destroy();
};

class snowClass {
 public:
  /// Flake odds without options (one object in 25 is a snowflake).
  static constexpr int defaultFlakeOdds = 25;
  /// Spawn interval without options, ms.
  static constexpr double defaultIntervalMs = 100;
  /// The snow sheet's picture (its descriptor lies beside it).
  static constexpr std::string_view defaultSheet = "snow/snow.png";

  /// Loads the snow sheet ("snow/snow.png" and its descriptor) at once; a missing sheet leaves
  /// the snowfall empty (one log line) and never crashes. `services` must outlive this object.
  snowClass(snowServices services, snowEdges edges, std::string sheetPath = std::string(defaultSheet));
  ~snowClass();
  snowClass(const snowClass&) = delete;
  snowClass& operator=(const snowClass&) = delete;

  /// Starts spawning into `front` (a third of the objects) and `rear`; the first object comes one
  /// interval later. A running snowfall is cleaned up first. Both layers hold snow objects only.
  void startSnowing(engine::GroupPtr front, engine::GroupPtr rear, snowOptions options = {});
  /// Stops spawning and destroys every child of both layers (front first, last child first).
  /// Does nothing when no snowfall runs; safe to repeat.
  void cleanUp();

  /// True between startSnowing and cleanUp.
  bool isSnowing() const { return timerID_.isPending(); }
  /// The flake odds N of the current snowfall (a new object is a flake with probability 1/N).
  int flakeOdds() const { return flakeOdds_; }
  /// The spawn interval of the current snowfall, ms.
  double intervalMs() const { return intervalMs_; }
  /// Makes one snow object in the layer the draw picks, as the spawn timer does (tests, benches).
  std::shared_ptr<snowObject> spawnOne();

 private:
  std::shared_ptr<snowObject> makeSnowObject(const engine::GroupPtr& layer);
  void sway(const std::shared_ptr<snowObject>& object);

  snowServices services_;
  snowEdges edges_;
  engine::SpriteSheetPtr sheet_;
  std::optional<int> dotFrames_[2];
  std::optional<int> flakeFrames_[19];
  engine::GroupPtr grpFront_, grpRear_;
  engine::TimerHandle timerID_;
  int flakeOdds_ = defaultFlakeOdds;
  double intervalMs_ = defaultIntervalMs;
};

}  // namespace app
