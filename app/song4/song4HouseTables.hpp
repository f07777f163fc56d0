#pragma once
// Song 4's village as data: where each of the six houses and its pictures stand, its chimney,
// window and floor, and the rules of a delivery that are plain arithmetic: when the sleigh's gift
// passes a chimney, where a landed gift goes on the pile and when a house is full.
//
// Offsets count as the house tables do: a picture stands at the house's x and y minus its own
// offsets; the chimney rows count upwards from the house's y (a value v means y = house y − v).

#include <array>
#include <optional>
#include <span>

namespace app::song4 {

/// All house art is drawn at this scale.
inline constexpr float houseScale = 0.5870236869207003f;

struct offset {
  float x = 0, y = 0;
};

/// One house's pictures: the house at (halfW − x, bottomY − y), the others at house − offset.
struct housePlace {
  int idx;
  float x, y;
  std::optional<offset> lightTop;  ///< houses 1, 2, 3 and 5 only
  offset light, tree, shine;
};

/// One house's chimney, window and floor (y values upwards from the house's y).
struct chimneyRow {
  float chimX, winX, chimY1, chimY2, floorY, giftScale;
};

/// Rows 1 to 6 in slots 0 to 5.
const std::array<housePlace, 6>& housePlaces();
const std::array<chimneyRow, 6>& chimneyData();
/// The order the houses are made in: the back layer (2, 4, 6), then the front (1, 3, 5).
inline constexpr std::array<int, 3> backHouses{2, 4, 6}, frontHouses{1, 3, 5};

/// The house picture's x: halfW − x, and house 6 a further 45 to the left unless the screen is
/// wide (physicalWidth / physicalHeight above 1.66).
float houseX(const housePlace& place, float halfW, float physicalWidth, float physicalHeight);

/// Whether the gift, whose hanging point was at `previousX` on the last frame (none on the first
/// frame of a leg) and is at `currentX` now, reaches the chimney at `chimneyX`: within 5 units
/// (rounded), or the chimney lies between the two places, so that a long frame cannot skip it.
bool reachesChimney(std::optional<float> previousX, float currentX, float chimneyX);

/// Where a gift that slid down the chimney goes once `count` gifts lie in the house.
struct pileSpot {
  bool downChimney = false;  ///< true: straight down the chimney (the pile reached chimY2)
  float yUp = 0;             ///< its y upwards from the house's y: floorY + stack
};
/// stack = count × giftHeight × 0.8 × giftScale, giftHeight the gift picture's unscaled height.
float pileStack(int count, float giftHeight, const chimneyRow& row);
pileSpot pileSpotFor(int count, float giftHeight, const chimneyRow& row);
/// True when `countAfter` gifts fill the house: the pile passes the chimney top.
bool fillsHouse(int countAfter, float giftHeight, const chimneyRow& row);

}  // namespace app::song4
