// Pictures of song 1 on the headless renderer, for a look: the picker with the rising snowman,
// a dressed snowman being placed, and a landscape of finished snowmen. Written beside the test
// binary.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/testing/controlSpacing.hpp"
#include "tests/app_song1/song1Fixture.hpp"

namespace {

TEST(Song1Look, BuildingPlacingAndALandscapeOfSnowmen) {
  song1_testing::Song1World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterAndSettle();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song1_building.png"));
  w.dressIn(6);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song1_dressed.png"));
  w.h.tap(w.picker().pickerDoneButton);
  w.h.advance(1100);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song1_placing.png"));
  w.h.tap(scene->layout->finishButton);
  w.h.advance(1600);
  for (int i = 0; i < 3; ++i) {
    w.startNext();
    w.finishBuilding(5 + i);
    w.h.tap(scene->layout->finishButton);
    w.h.advance(1600);
  }
  EXPECT_EQ(scene->finishedSnowmen.size(), 4u);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song1_landscape.png"));
}

TEST(Song1Look, EveryScreenShapeWithTheWidestLineOfTheWords) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{960, 720}, std::pair{1136, 640}, std::pair{1386, 640}}) {
    song1_testing::Song1World world({.screenWidth = w, .screenHeight = h, .mode = engine::RuntimeMode::headless});
    ASSERT_TRUE(world.enterAndSettle());
    app::testing::showLongestLine(world.h.context().lyrics);
    world.h.advance(20);
    EXPECT_TRUE(world.h.runtime().saveScreenshot("song1_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
  }
}

}  // namespace
