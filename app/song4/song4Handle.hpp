#pragma once
// The crane hand of song 4: an arm hanging from above the screen, a joint and two fingers that
// turn about their anchors. It lowers the empty box, brings the lid and lifts the finished gift
// away; when a lowering is done it asks the scene for the next icons. Its moves are steps at
// fixed times from the call; destroying the hand stops all of them, and the call for icons is
// made only while the hand and its scene both live. Event thread only.

#include <functional>
#include <memory>

#include "app/song4/song4Motions.hpp"
#include "app/song4/song4Sheets.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"

namespace engine {
class Runtime;
}

namespace app::song4 {

/// What the hand needs of its scene.
struct handScene {
  float halfW = 480, bottomY = 640, physicalHeight = 640;
  std::weak_ptr<const void> scene;       ///< the scene; once it is gone the hand calls nothing
  std::function<void()> loadIcons = {};  ///< the scene's loadIcons
};

/// The fingers' turns (left, right) in degrees.
struct fingerPose {
  float left = 0, right = 0;
};
inline constexpr fingerPose gripPose{-20, 20}, releasePose{-5, 5}, openPose{0, 0}, widePose{10, -10},
    closedPose{-25, 25};

class song4Handle : public engine::Group {
 public:
  static constexpr float artScale = 0.556640625f;
  static constexpr float startY = -600;

  static std::shared_ptr<song4Handle> create(engine::Runtime& runtime, const engine::NamedSheet& sceneSheet,
                                             handScene scene);
  song4Handle(engine::Runtime& runtime, handScene scene);

  /// With the box's bodyDown: down with the box (0–1500 ms), lets go (–2500), up a quarter of
  /// the screen closing the claw (–3500), then the toys.
  void emptyBoxDown();
  /// With the box's closeLid: opens (0–500), up off the screen (750–1250), down with the lid
  /// (–2750), lets go (–3750), up a quarter (–4750), then the wraps.
  void closeLid();
  /// With the box's liftUpGift: down (0–750), grips (–1000), up off the screen with the gift (–3000).
  void liftUpGift();
  /// Once: stops every move and takes the hand out of the display.
  void destroy();

  bool isLive = true;
  const engine::TweenHandle& transID() const { return motions_.transID(); }
  /// The fingers' turns now.
  fingerPose fingers() const { return {leftFinger->rotation, rightFinger->rotation}; }

  engine::RectPtr arm, joint, rightFinger, leftFinger;

 private:
  void setFingers(fingerPose pose);
  void turnFingers(fingerPose pose, double time, double delay);
  void moveTo(float y, double time, double delay, std::function<void()> onStart = {},
              std::function<void()> onComplete = {});
  /// Calls the scene's loadIcons when both still live.
  void askForIcons();
  std::weak_ptr<song4Handle> weakSelf();
  handScene scene_;
  song4Motions motions_;
};

using song4HandlePtr = std::shared_ptr<song4Handle>;

}  // namespace app::song4
