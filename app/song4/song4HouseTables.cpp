/*
 * Holds the layout numbers of the six houses and works out from them where a house stands, when a
 * gift meets a chimney and how high a pile has grown.
 */
#include "app/song4/song4HouseTables.hpp"

#include <algorithm>
#include <cmath>

namespace app::song4 {

const std::array<housePlace, 6>& housePlaces() {
  static const std::array<housePlace, 6> places{{
      {1, 458, 253, offset{4, 67}, {1, -89}, {16, -92}, {7, -3}},
      {2, 272, 249, offset{1, 13}, {24, -73}, {46, -72}, {30, -40}},
      {3, 73, 218, offset{-11, 4}, {-40, -118}, {-64, -113}, {-47, -76}},
      {4, -109, 264, std::nullopt, {4, -43}, {-3, -42}, {2, -63}},
      {5, -287, 200, offset{2, 67}, {3, -86}, {-16, -84}, {6, 2}},
      {6, -482, 235, std::nullopt, {-3, -45}, {8, -42}, {3, -48}},
  }};
  return places;
}

// Rows carry no house number: house N is row N - 1, so the order must match housePlaces.
const std::array<chimneyRow, 6>& chimneyData() {
  static const std::array<chimneyRow, 6> rows{{
      {-60, -3, 193, 120, -100, 0.09f},
      {-6, 2, 118, 73, -78, 0.06f},
      {-2, -18, 180, 94, -124, 0.09f},
      {30, 9, 100, 40, -60, 0.06f},
      {63, 10, 192, 113, -100, 0.09f},
      {-31, -15, 102, 47, -64, 0.06f},
  }};
  return rows;
}

float houseX(const housePlace& place, float halfW, float physicalWidth, float physicalHeight) {
  float x = halfW - place.x;
  const bool wide = physicalHeight > 0 && physicalWidth / physicalHeight > 1.66f;
  // At 960 by 640 (1.5) with halfW 480, house 6 stands at 480 + 482 - 45 = 917; on a wide screen
  // it stays at 962.
  if (place.idx == 6 && !wide) x -= 45;
  return x;
}

bool reachesChimney(std::optional<float> previousX, float currentX, float chimneyX) {
  const float dx = std::round(currentX - chimneyX);
  if (dx > -5 && dx < 5) return true;
  // A gift can jump the band of 4 units either side within one frame, so the step itself is
  // tested: going from 190 to 214 it passed a chimney at 200. Min and max cover both directions.
  if (!previousX) return false;
  return chimneyX >= std::min(*previousX, currentX) && chimneyX <= std::max(*previousX, currentX);
}

float pileStack(int count, float giftHeight, const chimneyRow& row) {
  return static_cast<float>(count) * giftHeight * 0.8f * row.giftScale;
}

// With floorY -100, chimY2 120, giftScale 0.09 and a gift height of 500, each gift adds 36. On six
// gifts the next lies at 116, under the window; on seven at 152, so it goes down the chimney.
pileSpot pileSpotFor(int count, float giftHeight, const chimneyRow& row) {
  const float stack = pileStack(count, giftHeight, row);
  return {.downChimney = row.floorY + stack > row.chimY2, .yUp = row.floorY + stack};
}

// With the same numbers and chimY1 193, eight gifts reach 188 and the ninth, at 224, fills the
// house.
bool fillsHouse(int countAfter, float giftHeight, const chimneyRow& row) {
  return row.floorY + pileStack(countAfter, giftHeight, row) > row.chimY1;
}

}  // namespace app::song4
