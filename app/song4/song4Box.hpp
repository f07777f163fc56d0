#pragma once
// The gift box of song 4: a shadow, the open box (its back, the toy, its front) and above it the
// lid group that becomes the finished gift (the lid, then the wrap, the ribbon and the bow). It
// comes down from above the screen, takes a toy, closes its lid, takes the wrappings and finally
// rises away, leaving a picture of the gift behind. One box lives for one gift. Event thread only.

#include <memory>
#include <string_view>

#include "app/song4/song4Motions.hpp"
#include "app/song4/song4Sheets.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"

namespace engine {
class Runtime;
}

namespace app::song4 {

/// Where the box stands: the screen frame values it needs.
struct boxPlace {
  float halfW = 480, bottomY = 640;
};

class song4Box : public engine::Group {
 public:
  /// The scale of the box's own art.
  static constexpr float boxScale = 0.556640625f;
  /// Where a new box's body and lid wait, above the screen.
  static constexpr float startY = -600;

  /// Builds a box with its body and lid above the screen and the shadow shown.
  static std::shared_ptr<song4Box> create(engine::Runtime& runtime, const song4Sheets& sheets, boxPlace place);
  song4Box(engine::Runtime& runtime, const song4Sheets& sheets, boxPlace place);

  /// Hides the shadow and lowers the body over 1500 ms; the shadow shows again when it is down.
  void bodyDown();
  /// Puts the named toy in, above the open box (replacing the present one).
  void insertToy(std::string_view name);
  /// Put the named wrap, ribbon or bow on the lid (each replacing its own kind; they stay drawn
  /// wrap, ribbon, bow whatever order they came in).
  void insertWraps(std::string_view name);
  void insertRibbons(std::string_view name);
  void insertBows(std::string_view name);
  /// Drops the toy into the box (250 to 850 ms) and lowers the lid (1250 to 2750 ms).
  void closeLid();
  /// Leaves only the wrapped gift and lifts it off the top (1000 to 3000 ms); the shadow goes
  /// when it starts to rise.
  void liftUpGift();
  /// A picture of the lid group's content, parts off screen included, on a transparent background.
  engine::ImagePtr captureGift();
  /// Once: stops every move and takes the box out of the display.
  void destroy();

  bool isLive = true;
  /// The box's current tween.
  const engine::TweenHandle& transID() const { return motions_.transID(); }

  engine::SpritePtr shadow, boxBack, boxFront, lid;
  engine::GroupPtr bodyGroup, toyGroup, lidGroup;
  engine::SpritePtr toy, wrap, ribbon, bow;

 private:
  enum class lidKind { wrap = 0, ribbon = 1, bow = 2 };
  void putOnLid(lidKind kind, const engine::NamedSheet& sheet, std::string_view name);
  engine::Runtime& runtime_;
  const song4Sheets& sheets_;
  boxPlace place_;
  song4Motions motions_;
};

using song4BoxPtr = std::shared_ptr<song4Box>;

}  // namespace app::song4
