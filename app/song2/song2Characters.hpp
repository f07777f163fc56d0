#pragma once
// Song 2's characters: snowmen rising out of the snow on the hills, rabbits taking one long leap
// across, santas passing at three depths, on a schedule of 36 seconds counted from the moment the
// scene is on screen. Each answers a touch with a "pop" and a voice of its own. They are skeleton
// rigs in the landscape's character layers, each ending itself at the end of its path; leaving the
// scene removes whatever is still on screen. Event thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/kit/songVisit.hpp"
#include "app/libs/skeletonLoader.hpp"
#include "app/song2/characterRules.hpp"
#include "app/song2/song2Landscape.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/subscription.hpp"
#include "engine/input/events.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"

namespace app {
class AppContext;
}

namespace app::song2 {

/// One character: the rig with its motion and its touch.
struct character {
  characterKind kind{};
  SkeletonHandlePtr skeleton;
  bool isLive = true;                    ///< until destroy
  engine::TweenHandle transID;           ///< the snowman's and the santa's motion
  engine::TweenHandle transID_1, transID_2;  ///< the rabbit's horizontal and vertical motion
  engine::TweenHandle trans;             ///< the santa's hop
  bool playingSound = false;             ///< the santa answered a touch less than 1500 ms ago
  bool animating = false;                ///< the snowman performs
  engine::Subscription touch;
  /// The group the character moves by (empty once removed).
  engine::GroupPtr group() const;
  /// Ends the character once: its motion stops, its touch goes, its rig is removed.
  void destroy();

 private:
  friend class song2Characters;
  // The snowman's performance: over when its animation has completed and its voice has ended.
  bool performanceShown = true, voiceEnded = true;
  void settlePerformance();
};
using characterPtr = std::shared_ptr<character>;

class song2Characters {
 public:
  static constexpr const char* snowmanRig = "song2/images/snowman";
  static constexpr const char* rabbitRightRig = "song2/images/rabbit-going-upright";
  static constexpr const char* rabbitLeftRig = "song2/images/rabbit-going-downleft";
  static constexpr const char* santaRig = "song2/images/santa";

  /// The character timer and the santas' voice guards are `visit`'s (which outlives this object).
  song2Characters(AppContext& context, const song2Landscape& landscape, songVisit& visit);
  ~song2Characters();
  song2Characters(const song2Characters&) = delete;
  song2Characters& operator=(const song2Characters&) = delete;

  /// characterTick = 0 and the 3-second timer, repeating for ever, kept in the scene's timers.
  void start();
  /// The timer's handler: the next tick and what it brings.
  void onCharacterTick();
  /// Each makes one character, starts its motion and returns it (null when its rig cannot load).
  characterPtr newSnowman();
  characterPtr newRabbit();
  characterPtr newSanta();
  /// Detaches every character's touch and forgets them (the skeleton loader's clean-up has removed
  /// their rigs already, and every tween and timer is cancelled when the scene is left).
  void forgetAll();

  int characterTick = 0;
  engine::TimerHandle characterTimer;
  /// The characters on screen, oldest first.
  std::vector<characterPtr> live() const;

 private:
  characterPtr load(characterKind kind, const char* rig, characterLayer layer, float scale, const char* animation,
                    bool loop, float x = 0, float y = 0);
  void onSnowmanTouch(const engine::TouchEvent& event, const characterPtr& c);
  void onRabbitTouch(const engine::TouchEvent& event, const characterPtr& c);
  void onSantaTouch(const engine::TouchEvent& event, const characterPtr& c);
  /// Takes the focus on "began" (true), releases it on "ended" or "cancelled" while focused.
  bool followFinger(const engine::TouchEvent& event, const characterPtr& c);
  void attachTouch(const characterPtr& c, void (song2Characters::*handler)(const engine::TouchEvent&, const characterPtr&));
  void prune();

  AppContext& context_;
  const song2Landscape& landscape_;
  songVisit& visit_;
  std::vector<characterPtr> live_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app::song2
