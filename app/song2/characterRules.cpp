/*
 * Holds the fixed data and arithmetic behind the characters: a tick gives the kinds to show, and
 * tables and a formula give places relative to the screen's middle and bottom.
 */
#include "app/song2/characterRules.hpp"

namespace app::song2 {

std::vector<characterKind> charactersAt(int tick) {
  std::vector<characterKind> kinds;
  // The order of these tests is the order of appearance: tick 7 gives rabbit then snowman, and
  // tick 5 gives an empty list.
  if (tick == 1 || tick == 4 || tick == 7 || tick == 10) kinds.push_back(characterKind::rabbit);
  if (tick == 2 || tick == 8) kinds.push_back(characterKind::santa);
  if (tick == 3 || tick == 7 || tick == 11) kinds.push_back(characterKind::snowman);
  return kinds;
}

// The X and Y values pair up by position along the hill lines.
const std::array<spot, 23> frontSnowmanSpots{{
    {454, 209},  {427, 206},  {396, 203},  {359, 199},  {325, 194},  {295, 190},  {268, 189},  {235, 184},
    {179, 182},  {133, 178},  {88, 174},   {50, 173},   {8, 168},    {-45, 167},  {-94, 166},  {-141, 164},
    {-172, 164}, {-218, 165}, {-254, 166}, {-311, 169}, {-356, 174}, {-403, 179}, {-436, 184},
}};
const std::array<spot, 18> midSnowmanSpots{{
    {-383, 273}, {-336, 264}, {-262, 249}, {-200, 236}, {-159, 229}, {-101, 220},
    {-54, 207},  {-2, 201},   {56, 195},   {112, 191},  {172, 182},  {219, 180},
    {266, 180},  {296, 180},  {332, 184},  {377, 190},  {419, 195},  {442, 204},
}};

leapPoints rabbitLeap(bool rightward, int shift) {
  const float j = static_cast<float>(shift);
  // The direction mirrors the path but not the shift. With shift 20 the x values are -490, -82,
  // 266 rightward and 530, 122, -226 leftward.
  const float side = rightward ? 1.0f : -1.0f;
  return {.startX = -510 * side + j,
          .startY = -28,
          .topX = -102 * side + j,
          .topY = -236,
          .endX = 246 * side + j,
          .endY = -10};
}

}  // namespace app::song2
