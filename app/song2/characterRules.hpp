#pragma once
// The characters' schedule and their paths, apart from the display: which characters each tick of
// the 3-second timer brings, the snowmen's spots on the hills, the rabbit's leap and the santas'
// three depths. Data and pure functions.

#include <array>
#include <vector>

#include "app/song2/song2Landscape.hpp"

namespace app::song2 {

enum class characterKind { rabbit, santa, snowman };

/// The character timer's period and the ticks of one cycle (36 s).
inline constexpr double characterTickMs = 3000;
inline constexpr int ticksPerCycle = 12;
/// What tick `tick` (1 to 12) brings, in the order they appear: rabbits at 1, 4, 7, 10, santas at
/// 2 and 8, snowmen at 3, 7, 11 (at 7 the rabbit comes first).
std::vector<characterKind> charactersAt(int tick);
/// The count after `tick`: the next tick, back to 0 after the cycle's last.
inline int nextTickCount(int tick) { return tick >= ticksPerCycle ? 0 : tick; }

/// A snowman spot: the resting point is (halfW − x, bottomY − y).
struct spot {
  float x = 0, y = 0;
};
extern const std::array<spot, 23> frontSnowmanSpots;
extern const std::array<spot, 18> midSnowmanSpots;

/// A snowman's depth: near or in the middle.
struct snowmanDepth {
  float scale;
  characterLayer layer;
  bool near;
};
inline constexpr snowmanDepth nearSnowman{0.7f, characterLayer::front, true};
inline constexpr snowmanDepth midSnowman{0.5f, characterLayer::mid, false};
/// The snowman's motion: rising with an elastic ease from 150 × scale below its spot, resting, and
/// sinking 240 × scale below it.
struct snowmanMotion {
  static constexpr float riseFrom = 150, sinkTo = 240;
  static constexpr double riseMs = 1500, restMs = 8000, sinkMs = 500;
};

/// A rabbit's leap: three points relative to (halfW, bottomY), for a shift j of −100..100.
struct leapPoints {
  float startX, startY, topX, topY, endX, endY;
};
leapPoints rabbitLeap(bool rightward, int shift);
struct rabbitDepth {
  float scale;
  characterLayer layer;
};
inline constexpr rabbitDepth nearRabbit{0.75f, characterLayer::front};
inline constexpr rabbitDepth midRabbit{0.5f, characterLayer::mid};
/// The half-leap time in ms and the shift's range.
inline constexpr int rabbitHalfLeapMin = 600, rabbitHalfLeapMax = 1000, rabbitShift = 100;

/// A santa's depth (kind 1 near, 2 middle, 3 far).
struct santaKind {
  float scale;
  characterLayer layer;
  const char* animation;
  int heightMin, heightMax;  ///< above bottomY
  int crossMin, crossMax;    ///< ms to cross the screen
};
inline constexpr std::array<santaKind, 3> santaKinds{{
    {0.55f, characterLayer::frontSanta, "animationNoGift", 80, 90, 6000, 8000},
    {0.45f, characterLayer::midSanta, "animationNoGift", 130, 150, 8000, 10000},
    {0.35f, characterLayer::rear, "animation", 250, 280, 10000, 12000},
}};
/// How far a santa enters from beyond the edge, how far past the other edge it travels, its hop
/// and its voice guard.
struct santaMotion {
  static constexpr float enterBeyond = 25, travelBeyond = 600, hopHeight = 50;
  static constexpr double hopLegMs = 250, voiceGuardMs = 1500;
};

}  // namespace app::song2
