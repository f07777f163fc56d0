#pragma once
// One snowman: its rig (skeleton, animations, skins), what it wears by category, and what its
// touches remember once it is finished. A fresh snowman wears the first body, plays "idle1" and
// then one random idle after another; an action played on a tap goes back to a random idle when
// it ends. Event thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/libs/skeletonLoader.hpp"
#include "engine/core/subscription.hpp"

namespace app {
class AppContext;
}

namespace app::song1 {

class snowman {
 public:
  static constexpr std::string_view skeletonJson = "song1/frosty/frosty.json";
  static constexpr std::string_view atlasFile = "song1/frosty/frosty.atlas";
  static constexpr std::string_view imageFolder = "song1/frosty/";
  static constexpr int idleCount = 8;
  /// The crossfade between two animations, seconds.
  static constexpr float crossfadeSeconds = 0.2f;

  /// Loads a snowman into `group` at x, y with the data scale `scale`, dressed in "body1" and
  /// playing "idle1". Throws SkeletonError when the rig is broken or missing (nothing is shown).
  static std::shared_ptr<snowman> load(AppContext& context, const engine::GroupPtr& group, float scale, float x,
                                       float y);

  /// Sets the skin of a category and dresses the snowman in every chosen skin.
  void dress(std::string_view category, const std::string& skinName);
  /// How many categories it wears (the body always among them).
  int categoryCount() const { return static_cast<int>(skins.size()); }
  /// The name of the animation on track 0 ("" when none).
  std::string currentAnimation() const;
  /// Plays action n (1 to 12) once; the completion goes back to a random idle.
  void playAction(int n);

  /// The rig (its group is the snowman's display group).
  SkeletonHandlePtr rig;
  /// The chosen skin of every category worn.
  std::map<std::string, std::string> skins;

  // What a finished snowman's touch remembers.
  bool isFocus = false;
  float oldX = 0, oldY = 0;
  double touchBegan = 0;
  /// Its tap counter: the action last played (0 before the first tap).
  int animIdx = 0;
  engine::Subscription touch;

 private:
  AppContext* context_ = nullptr;
};

using snowmanPtr = std::shared_ptr<snowman>;

}  // namespace app::song1
