// The delivery in song 4's village: a lit house and its light, the sleigh passing a dark
// chimney, long frames over a lit chimney, the gift's fall and the pile, full houses, the back
// button and the prompts of the first and later trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/song4/song4HouseTables.hpp"
#include "tests/app_song4/song4Fixture.hpp"

namespace {

using song4_testing::countOf;
using song4_testing::Song4World;

/// In the village, the flight under way.
struct Village {
  Song4World w;
  std::shared_ptr<app::song4Scene> scene;
  Village() {
    scene = w.enterWithIcons();
    w.buildAndFly();
  }
  const std::vector<std::string>& keys() { return w.h.context().sounds.playedKeys(); }
  /// Back to scene A with the back button and on to the village with a new gift.
  void nextTrip() {
    EXPECT_TRUE(w.h.advanceUntil([&] { return scene->layout->backButton.group->alpha >= 1; }, 25000));
    w.h.advance(9000);
    w.pressBack();
    EXPECT_TRUE(w.h.advanceUntil([&] { return scene->gameStage == 1 && scene->icons->isFullyShown(); }, 8000));
    w.buildAndFly();
  }
};

TEST(Song4Houses, APressLightsAHouseForFiveSecondsAndAPressOnALitHouseOnlySounds) {
  Village v;
  auto& houses = v.scene->houses;
  const int tests = countOf(v.keys(), "test");
  v.w.lightHouse(4);
  EXPECT_TRUE(houses[3]->isLight);
  EXPECT_FLOAT_EQ(houses[3]->shine->alpha, 1);
  EXPECT_EQ(houses[3]->house->fillColor().a, 0.8f);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_FLOAT_EQ(houses[i]->house->fillColor().r, 0.5f) << i + 1;
  v.w.h.advance(3000);
  v.w.lightHouse(4);  // only the sound: the light keeps its first 5000 ms
  EXPECT_EQ(countOf(v.keys(), "test"), tests + 2);
  v.w.h.advance(2100);
  EXPECT_FALSE(houses[3]->isLight);
  EXPECT_FLOAT_EQ(houses[3]->shine->alpha, 0);
  EXPECT_FLOAT_EQ(houses[3]->house->fillColor().a, 0.8f) << "the tints stay";
  // Lighting another puts the first out at once.
  v.w.lightHouse(4);
  v.w.lightHouse(2);
  EXPECT_FALSE(houses[3]->isLight);
  EXPECT_TRUE(houses[1]->isLight);
  EXPECT_FLOAT_EQ(houses[3]->house->fillColor().r, 0.5f);
}

TEST(Song4Houses, AHouseThatGoesDarkBeforeTheSleighPassesGetsNothingAndCanBeLitAgain) {
  Village v;
  // House 6 stands far right: the gift reaches its chimney about 6.8 s into the first leg.
  v.w.lightHouse(6);
  const float chimney = v.scene->houses[5]->getChimneyX();
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return *v.scene->delivery->giftX() > chimney + 50; }, 9000));
  EXPECT_EQ(v.scene->deliveredCount, 0);
  EXPECT_TRUE(v.scene->delivery->isWatching());
  // On the way back it passes again; lit this time, the gift drops at its chimney.
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->layout->houseSleighGroup->xScale < 0; }, 3000));
  v.w.lightHouse(6);
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->deliveredCount == 1; }, 5000));
  EXPECT_EQ(v.scene->giftImage->parent(), v.scene->houses[5]->giftLayer);
  EXPECT_FLOAT_EQ(v.scene->giftImage->x, chimney);
  EXPECT_EQ(countOf(v.keys(), "parachute"), 1);
}

class Song4LongFrames : public ::testing::TestWithParam<double> {};

TEST_P(Song4LongFrames, ALongFrameOverALitChimneyStillDropsTheGift) {
  Village v;
  v.w.lightHouse(3);
  const float chimney = v.scene->houses[2]->getChimneyX();
  auto& rt = v.w.h.runtime();
  for (double t = 0; t < 5000 && v.scene->deliveredCount == 0; t += GetParam()) rt.step(GetParam());
  EXPECT_EQ(v.scene->deliveredCount, 1) << "frames of " << GetParam() << " ms";
  EXPECT_FLOAT_EQ(v.scene->giftImage->x, chimney);
}

INSTANTIATE_TEST_SUITE_P(Song4, Song4LongFrames, ::testing::Values(1000 / 60.0, 40.0, 100.0, 250.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "ms"; });

TEST(Song4Houses, TheGiftFloatsDownTheChimneyOnAParachuteAndLandsUnderTheWindow) {
  Village v;
  v.w.lightHouse(1);
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->deliveredCount == 1; }, 5000));
  auto& house = *v.scene->houses[0];
  const auto& row = app::song4::chimneyData()[0];
  const auto gift = v.scene->giftImage;
  EXPECT_EQ(house.giftLayer->numChildren(), 2) << "the gift and its parachute";
  EXPECT_FLOAT_EQ(gift->anchorY, 0);
  v.w.h.advance(3000);
  EXPECT_EQ(house.giftLayer->numChildren(), 1) << "the parachute is gone at the chimney";
  EXPECT_EQ(countOf(v.keys(), "chimney1") + countOf(v.keys(), "chimney2") + countOf(v.keys(), "chimney3"), 1);
  v.w.h.advance(1100);
  EXPECT_EQ(house.count, 1);
  EXPECT_EQ(countOf(v.keys(), "thud"), 1);
  EXPECT_FLOAT_EQ(gift->y, house.houseY - row.floorY);
  EXPECT_NEAR(gift->x, house.houseX - row.winX, 10.01);
  EXPECT_FLOAT_EQ(gift->rotation, 0);
  EXPECT_FLOAT_EQ(gift->xScale, row.giftScale);
  EXPECT_FALSE(house.isFull);
}

TEST(Song4Houses, TheGiftThatFillsAHouseSticksOutOfTheChimneyAndNoGiftDropsThereAgain) {
  Village v;
  auto& house = *v.scene->houses[1];
  const auto& row = app::song4::chimneyData()[1];
  const float giftHeight = v.scene->giftImage->height();
  while (!app::song4::fillsHouse(house.count + 1, giftHeight, row)) ++house.count;  // all but the last gift
  const int before = house.count;
  v.w.lightHouse(2);
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return house.count == before + 1; }, 12000));
  EXPECT_TRUE(house.isFull);
  EXPECT_FLOAT_EQ(v.scene->giftImage->y, house.houseY - row.chimY1 - 20);
  EXPECT_FLOAT_EQ(v.scene->giftImage->x, house.getChimneyX()) << "it went down the chimney";
  // A full house lights but takes nothing: the sleigh flies on.
  v.nextTrip();
  v.w.lightHouse(2);
  EXPECT_TRUE(house.isLight);
  v.w.h.advance(5000);
  EXPECT_EQ(v.scene->deliveredCount, 1);
  EXPECT_TRUE(v.scene->delivery->isWatching());
}

TEST(Song4Houses, WithEveryHouseFullTheBackButtonStillComesAndTheBackKeyStillLeaves) {
  Village v;
  v.w.lightHouse(1);
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->deliveredCount == 1; }, 5000));
  // Every house is full before the next gift arrives in the village: nothing can drop.
  for (auto& house : v.scene->houses) house->isFull = true;
  v.nextTrip();
  v.w.h.advance(500);
  EXPECT_FLOAT_EQ(v.scene->layout->backButton.group->alpha, 1);
  EXPECT_EQ(v.scene->deliveredCount, 1);
  v.w.pressBack();
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->gameStage == 1 && v.scene->touchEnabled; }, 3000));
  // And the back key leaves from the village too.
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->icons->isFullyShown(); }, 6000));
  v.w.buildAndFly();
  v.w.h.pressBack();
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.w.h.currentScene() == "menuScene"; }, 2000));
}

TEST(Song4Houses, TheFirstDropBringsThePromptAndTheFlyInLaterDropsOnlyTheBackButton) {
  Village v;
  auto& back = *v.scene->layout->backButton.group;
  const auto& keys = v.keys();
  // The choose-house prompt, 15 s after the page began to turn, on the first three trips.
  EXPECT_EQ(countOf(keys, "choosehouse"), 0);
  v.w.h.advance(14000);  // the page began to turn 1500 ms before the watch
  EXPECT_EQ(countOf(keys, "choosehouse"), 1);
  v.w.lightHouse(1);
  ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->deliveredCount == 1; }, 20000));
  v.w.h.advance(1900);
  EXPECT_FLOAT_EQ(back.alpha, 0);
  v.w.h.advance(600);
  EXPECT_FLOAT_EQ(back.alpha, 1);
  v.w.h.advance(4600);
  EXPECT_EQ(countOf(keys, "pressherecreateanothergift"), 1);
  EXPECT_GT(back.xScale, 1.5f) << "flying in";
  v.w.h.advance(2600);
  EXPECT_FLOAT_EQ(back.xScale, 1);

  for (int trip = 2; trip <= 4; ++trip) {
    SCOPED_TRACE(trip);
    v.w.pressBack();
    ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->gameStage == 1 && v.scene->icons->isFullyShown(); }, 8000));
    const int prompts = countOf(keys, "choosehouse");
    v.w.buildAndFly();
    v.w.lightHouse(trip == 4 ? 2 : 1);
    ASSERT_TRUE(v.w.h.advanceUntil([&] { return v.scene->deliveredCount == trip; }, 20000));
    v.w.h.advance(2500);
    EXPECT_FLOAT_EQ(back.alpha, 1);
    v.w.h.advance(14000);
    EXPECT_EQ(countOf(keys, "pressherecreateanothergift"), 1);
    EXPECT_FLOAT_EQ(back.xScale, 1);
    // A drop cancels the choose-house prompt; on the fourth trip it never starts.
    EXPECT_EQ(countOf(keys, "choosehouse"), prompts);
    EXPECT_EQ(v.scene->chooseHouseTimer.isPending(), false);
  }
}

TEST(Song4Houses, TheChooseHousePromptPlaysOnceWhileTheSleighFliesOn) {
  Village v;
  v.w.h.advance(40000);
  EXPECT_EQ(countOf(v.keys(), "choosehouse"), 1);
  EXPECT_TRUE(v.scene->delivery->isWatching());
  EXPECT_FLOAT_EQ(v.scene->layout->backButton.group->alpha, 0);
}

}  // namespace
