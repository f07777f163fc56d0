// Song 4's plain rules: the chimney watch across long frames, the pile under the window and up
// the chimney, the icon row with its raised bows, the wide-screen sizes, and the prompts' counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/song4/song4HouseTables.hpp"
#include "app/song4/song4Items.hpp"
#include "app/song4/song4Layout.hpp"
#include "app/song4/song4Rules.hpp"

namespace {

using namespace app::song4;

// One frame of a flight, given by the x before and after it. An empty previousX stands for the
// first frame of a leg, when there is no path to test and only nearness can answer.
struct ChimneyCase {
  const char* what;
  std::optional<float> previousX;
  float currentX;
  bool reaches;
};

// A frame counts in two ways. By nearness, the rounded distance must be under 5: 4.4 becomes 4 and
// counts, 4.6 becomes 5 and misses. By passing, the chimney must lie between the two positions:
// 480 to 523.9 ends about 24 away, yet 500 is on its path.
TEST(Song4ChimneyWatch, ReachesTheChimneyWithinFiveOrWhenAFramePassesIt) {
  const float chimney = 500;
  const std::vector<ChimneyCase> cases{
      {"4 short, first frame of a leg", std::nullopt, 496.2f, true},
      {"4.4 past rounds to 4", std::nullopt, 504.4f, true},
      {"4.6 short rounds to 5", std::nullopt, 495.4f, false},
      {"5 past", std::nullopt, 505, false},
      {"a 100 ms frame flying right jumps over it", 480, 503.9f + 20, true},
      {"a 250 ms frame flying left jumps over it", 560, 460, true},
      {"landing exactly on it", 470, 500, true},
      {"both frames short of it", 450, 480, false},
      {"both frames past it", 520, 560, false},
  };
  for (const auto& c : cases) EXPECT_EQ(reachesChimney(c.previousX, c.currentX, chimney), c.reaches) << c.what;
}

// Fills one house gift by gift. pileSpotFor takes the number of gifts already there, while
// fillsHouse takes the number after the landing, hence the count + 1 below.
TEST(Song4Pile, GiftsGoUnderTheWindowThenDownTheChimneyUntilThePilePassesItsTop) {
  // House 1: floor −100, chimY2 120, chimY1 193, gift scale 0.09; a 250-high gift stacks 18 a gift.
  const auto& row = chimneyData()[0];
  const float giftHeight = 250;
  EXPECT_FLOAT_EQ(pileStack(3, giftHeight, row), 3 * 250 * 0.8f * 0.09f);
  int firstDownChimney = -1, fullAt = -1;
  // The bound of 40 only ends the loop if the house never fills; otherwise it stops after count
  // 16, whose landing makes 17.
  for (int count = 0; count < 40 && fullAt < 0; ++count) {
    const auto spot = pileSpotFor(count, giftHeight, row);
    EXPECT_FLOAT_EQ(spot.yUp, -100 + pileStack(count, giftHeight, row)) << count;
    // On 12 gifts the next one lies at −100 + 12 × 18 = 116, still under 120; on 13 it lies at 134
    // and must come down the chimney.
    if (spot.downChimney && firstDownChimney < 0) firstDownChimney = count;
    // 16 gifts reach −100 + 288 = 188, short of 193; 17 reach 206.
    if (fillsHouse(count + 1, giftHeight, row)) fullAt = count + 1;
  }
  // 220 / 18 → the 13th gift on is above chimY2; 293 / 18 → the 17th landing fills the house.
  EXPECT_EQ(firstDownChimney, 13);
  EXPECT_EQ(fullAt, 17);
  // Once full, never un-full.
  EXPECT_TRUE(fillsHouse(30, giftHeight, row));
  EXPECT_FALSE(fillsHouse(0, giftHeight, row));
}

TEST(Song4IconRow, IconsFollowEachOtherAndTheLastThreeBowsRaiseTheirHighlight) {
  const auto bows = bowItems();
  ASSERT_EQ(bows.size(), 10u);
  std::vector<std::pair<float, float>> sizes(bows.size(), {284, 200});
  // One smaller icon shows that each step uses the icon's own width: the second starts at 20 + 80
  // + 35 = 135, where a width of 284 would put it at 168.6.
  sizes[0] = {200, 150};
  const auto row = layoutIcons(bows, sizes, 0.4f);
  ASSERT_EQ(row.slots.size(), 10u);
  EXPECT_FLOAT_EQ(row.slots[0].x, 20);
  EXPECT_FLOAT_EQ(row.slots[1].x, 20 + 200 * 0.4f + 35);
  EXPECT_FLOAT_EQ(row.slots[0].rectX, 10);
  EXPECT_FLOAT_EQ(row.slots[0].rectWidth, 200 * 0.4f + 20);
  EXPECT_FLOAT_EQ(row.slots[0].rectHeight, 150 * 0.4f + 20);
  for (size_t i = 0; i < bows.size(); ++i) {
    const bool raised = bows[i].name == "bow8a" || bows[i].name == "bow9a" || bows[i].name == "bow10a";
    EXPECT_FLOAT_EQ(row.slots[i].y, 120) << bows[i].name;
    // Raising a bow moves only its highlight, 20 up from 130 to 110; the icon itself stays at 120
    // like the others.
    EXPECT_FLOAT_EQ(row.slots[i].rectY, raised ? 110 : 130) << bows[i].name;
  }
  EXPECT_FLOAT_EQ(row.contentWidth, row.slots[9].x + 284 * 0.4f);
}

TEST(Song4Items, EachStageHasItsListSheetAndScale) {
  struct Case {
    int stage;
    size_t count;
    const char* first;
    itemSheet sheet;
    float scale;
  };
  for (const auto& c : {Case{1, 20, "toy1", itemSheet::bowsToys, 0.3f}, Case{2, 12, "wrap1", itemSheet::wrapsRibbons, 0.22f},
                        Case{3, 12, "ribbon1", itemSheet::wrapsRibbons, 0.22f}, Case{4, 10, "bow1", itemSheet::bowsToys, 0.4f}}) {
    const auto* s = itemsOfStage(c.stage);
    // Must stop the test here, as the next lines read through the pointer.
    ASSERT_NE(s, nullptr) << c.stage;
    EXPECT_EQ(s->items.size(), c.count);
    EXPECT_EQ(s->items.front().name, c.first);
    EXPECT_EQ(s->sheet, c.sheet);
    EXPECT_FLOAT_EQ(s->iconScale, c.scale);
  }
  // Stages run from 1 to 4, and a number on either side gives null.
  EXPECT_EQ(itemsOfStage(0), nullptr);
  EXPECT_EQ(itemsOfStage(5), nullptr);
  EXPECT_TRUE(stripShowsItScrolls(0, 1));
  EXPECT_FALSE(stripShowsItScrolls(1, 1));
  EXPECT_FALSE(stripShowsItScrolls(0, 2));
  // The strip moves left by what does not fit plus 50: 2000 − 1136 + 50 = 914, negative because
  // the content moves left.
  EXPECT_FLOAT_EQ(stripGlideTarget(2000, 1136), -(2000 - 1136 + 50));
}

struct WidthCase {
  float physicalWidth, physicalHeight;
  float bgWidth, screenScale, penguin1Dx, house6X;
};

TEST(Song4Sizes, WideScreensStretchTheBackdropsAndMoveTheOuterFigures) {
  // 1140 is the least backdrop width, so 960 and 1136 share it and only 1400 stretches. There
  // penguin 1 moves out by 0.36 of the 260 extra, to 505.6. House 6 is pulled in by 45 on the
  // first screen only.
  for (const auto& c : {WidthCase{960, 640, 1140, 1140 / 2048.0f, 412, 480 + 482 - 45},
                        WidthCase{1136, 640, 1140, 1140 / 2048.0f, 412, 480 + 482},
                        WidthCase{1400, 640, 1400, 1400 / 2048.0f, 412 + 260 * 0.36f, 480 + 482}}) {
    SCOPED_TRACE(c.physicalWidth);
    const auto sizes = song4Sizes::forWidth(c.physicalWidth);
    EXPECT_FLOAT_EQ(sizes.bgWidth, c.bgWidth);
    EXPECT_FLOAT_EQ(sizes.screenScale, c.screenScale);
    EXPECT_FLOAT_EQ(penguinDx(1, c.physicalWidth), c.penguin1Dx);
    EXPECT_FLOAT_EQ(penguinDx(2, c.physicalWidth), 329);
    EXPECT_FLOAT_EQ(houseX(housePlaces()[5], 480, c.physicalWidth, c.physicalHeight), c.house6X);
    EXPECT_FLOAT_EQ(houseX(housePlaces()[0], 480, c.physicalWidth, c.physicalHeight), 480 - 458);
  }
}

TEST(Song4Prompts, EachPromptComesOnlyOnTheTripsItIsMeantFor) {
  struct Case {
    int delivered;
    bool pressHere, chooseHouse, createAnother;
  };
  // `createAnother` is asked with the count that includes the drop just made (so never 0).
  for (const auto& c : {Case{0, true, true, false}, Case{1, false, true, true}, Case{2, false, true, false},
                        Case{3, false, false, false}}) {
    EXPECT_EQ(pressHereStarts(c.delivered), c.pressHere) << c.delivered;
    EXPECT_EQ(chooseHouseStarts(c.delivered), c.chooseHouse) << c.delivered;
    if (c.delivered > 0) EXPECT_EQ(createAnotherStarts(c.delivered), c.createAnother) << c.delivered;
  }
  std::array<bool, 6> full{true, true, true, true, true, true};
  EXPECT_TRUE(backButtonWithoutDrop(full));
  // One house with room left is enough to refuse the button without a drop.
  full[3] = false;
  EXPECT_FALSE(backButtonWithoutDrop(full));
}

}  // namespace
