#pragma once
// The hold-to-open gate in front of the parents area: a banner with a row of 20 dots that fill
// one by one while a finger stays on the Parents button. 1500 ms after the start the gate is
// full: it turns to its highlight colour, runs the full action (the chime) and, 250 ms later,
// resets itself and runs the open action, even when the finger has lifted meanwhile. An early
// stop() resets the dots and opens nothing. One gate per app; the menu makes it on the stage
// above every scene. Event thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"

namespace app {

class AppContext;

/// The gate's display group; the menu keeps its running fade in `tween`.
class hold3SecondsGroup : public engine::Group {
 public:
  static std::shared_ptr<hold3SecondsGroup> create() { return std::make_shared<hold3SecondsGroup>(); }
  /// The gate's current fade (alpha) tween.
  engine::TweenHandle tween;
};

class hold3Seconds {
 public:
  /// Number of dots, and ms from the start of a hold until the gate is full.
  static constexpr int numdots = 20;
  static constexpr double time = 1500;
  /// ms from full until the open action runs.
  static constexpr double openDelay = 250;

  /// One dot with its running alpha (`trans`) and colour (`trans2`) tweens.
  struct Dot {
    engine::SpritePtr sprite;
    engine::TweenHandle trans, trans2;
  };

  /// Reads the menu sheet and the tweens of `context` (which owns this object).
  explicit hold3Seconds(AppContext& context) : context_(context) {}

  /// Builds the gate in `parent` (frames "hold3seconds" and "hold3seconds-dot" of the menu sheet,
  /// which must be loaded): the picture, 20 dots under it and, with `backing`, a white plate
  /// behind. Returns the group, whose x and y place the centre of its content.
  std::shared_ptr<hold3SecondsGroup> init(const engine::GroupPtr& parent, engine::Color color,
                                          engine::Color highlightColor, bool backing);
  /// Starts filling; when full runs `onFull` at once and `onOpen` 250 ms later.
  void start(std::function<void()> onOpen, std::function<void()> onFull);
  /// Stops filling and resets every dot (alpha 0.5, white); the picture keeps its tint.
  void stop();

  /// Colour while holding, and when full.
  engine::Color color{1, 0, 0, 1};
  engine::Color highlightColor{0, 1, 0, 1};
  /// The banner picture and its dots (empty before init).
  engine::SpritePtr picture;
  std::vector<Dot> dots;
  /// The repeating fill timer of the current hold.
  engine::TimerHandle timer;
  /// The gate's group (null before init).
  std::shared_ptr<hold3SecondsGroup> group;

 private:
  void onFillTick(int count, std::function<void()> onOpen, std::function<void()> onFull);
  AppContext& context_;
};

}  // namespace app
