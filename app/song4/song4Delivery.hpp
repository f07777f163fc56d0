#pragma once
// Song 4's take-off and delivery: Santa walks off and the sleigh carries the gift's picture out
// of scene A; in scene B the sleigh flies back and forth with the gift swinging under it, and a
// per-frame watch drops the gift when it passes the chimney of a lit house that is not full.
// One flight at a time; its stop flag ends the loops and the watch. Event thread only.

#include <memory>
#include <optional>

#include "engine/core/subscription.hpp"
#include "engine/time/frames.hpp"
#include "engine/time/tweens.hpp"

namespace app {
class song4Scene;
}

namespace app::song4 {

class song4Delivery {
 public:
  static constexpr double takeOffDelayMs = 3200, takeOffMs = 3000;
  static constexpr double rightLegMs = 8000, leftLegMs = 10000;
  static constexpr double swingMs = 200;

  explicit song4Delivery(song4Scene& scene) : scene_(scene) {}
  ~song4Delivery();

  /// From the stage 4 press: Santa walks off, the sleigh flies out to the right, then the page turns.
  void takeOff();
  /// When the page has turned to the houses: the flight, the swing and the chimney watch.
  void startDelivery();
  /// The per-frame chimney watch.
  void watchChimneys(const engine::FrameEvent& event);
  /// Ends the flight: no new leg or swing starts and the watch detaches.
  void stop();
  /// True while the chimney watch is attached.
  bool isWatching() const { return watch_.isActive(); }
  /// The gift's hanging point's x, content units (nothing without a gift on the stage).
  std::optional<float> giftX() const;

 private:
  void flyRight(std::shared_ptr<bool> stopped);
  void flyLeft(std::shared_ptr<bool> stopped);
  void swingGift(std::shared_ptr<bool> stopped, bool up);
  void drop(int houseIdx);
  song4Scene& scene_;
  std::shared_ptr<bool> stopped_;
  engine::Subscription watch_;
  engine::TweenHandle swing_;
  std::optional<float> previousX_;
};

}  // namespace app::song4
