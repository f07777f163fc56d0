#pragma once
// A house of song 4's village: its pictures (light-top, light, tree, the layer of parachutes and
// delivered gifts, the house, the shine), its light, and the gifts that pile up inside it. A press
// lights it for 5000 ms and puts every other house's light out; a gift dropped over its chimney
// floats down on a parachute, goes under the window or down the chimney, and piles up until the
// house is full. Every pending callback does nothing once the house is destroyed. Event thread only.

#include <array>
#include <functional>
#include <memory>

#include "app/song4/song4HouseTables.hpp"
#include "app/song4/song4Motions.hpp"
#include "app/song4/song4Sheets.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/events.hpp"
#include "engine/time/timers.hpp"

namespace app {
class AppContext;
}

namespace app::song4 {

class song4House;
using song4HousePtr = std::shared_ptr<song4House>;
/// The scene's six slots, house N in slot N − 1.
using houseList = std::array<song4HousePtr, 6>;

/// What a house needs of its scene.
struct houseScene {
  const song4Sheets* sheets = nullptr;
  /// Whether the scene takes touches now (false while the page turns and while it hides).
  std::function<bool()> touchEnabled;
  /// Puts out the light of every house but the one numbered.
  std::function<void(int idx)> offHouseLight;
  /// The scene's houses (outlives every house: the scene destroys them before it goes).
  const houseList* houses = nullptr;
};

class song4House : public engine::Group {
 public:
  static constexpr double lightMs = 5000;
  static constexpr double parachuteMs = 3000, swingMs = 500;
  static constexpr double chimneyDropMs = 100, windowSlideMs = 1000;

  /// Builds house `idx` (1 to 6) and attaches its touch handling to its picture.
  static song4HousePtr create(int idx, AppContext& context, houseScene scene);
  song4House(int idx, AppContext& context, houseScene scene);

  /// The chimney's x in content units.
  float getChimneyX() const;
  /// Cancels the light timer; a lit house goes dark.
  void offLight();
  /// Floats `gift` down to the chimney on a parachute, calls `onChimney`, lets it land on the pile
  /// and calls `onLanded`.
  void giftFalling(const engine::DisplayObjectPtr& gift, std::function<void()> onChimney,
                   std::function<void()> onLanded);
  /// The house picture's touch handler; true for every event.
  bool touch(const engine::TouchEvent& event);
  /// Detaches the touch handling of the house picture (the scene is leaving).
  void detachTouch() { touchHandler_.remove(); }
  /// Once: detaches the touch handling, cancels the light timer and every move, leaves the display.
  void destroy();

  int idx;
  bool isLight = false, isFull = false, isLive = true;
  int count = 0;
  engine::SpritePtr lightTop, light, tree, house, shine;
  engine::GroupPtr giftLayer;
  engine::TimerHandle lightTimerID;
  /// The row of this house in the tables.
  const housePlace& place() const;
  const chimneyRow& chimney() const;
  /// The house picture's place (content units).
  float houseX = 0, houseY = 0;

 private:
  void light_();
  void swing(const engine::DisplayObjectPtr& gift, const std::weak_ptr<engine::DisplayObject>& parachute,
             int leg);
  void land(const engine::DisplayObjectPtr& gift, std::function<void()> onLanded);
  AppContext& context_;
  houseScene scene_;
  song4Motions motions_;
  engine::Subscription touchHandler_;
  bool focused_ = false;
};

}  // namespace app::song4
