// Pictures of song 4 on the headless renderer, for a look: scene A with the toys, a gift in the
// box, the houses with a lit house and a delivered gift. Written beside the test binary.
#include <gtest/gtest.h>

#include "tests/app_song4/song4Fixture.hpp"

namespace {

TEST(Song4Look, TheWorkshopTheGiftAndTheVillage) {
  song4_testing::Song4World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_toys.png"));
  w.pickAndConfirm(3);
  w.pickAndConfirm(2);
  w.pickAndConfirm(4);
  w.pickIcon(7);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_bows.png"));
  w.pressCheck();
  w.h.advance(2500);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_takeoff.png"));
  w.h.advance(4500);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_turn.png"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->touchEnabled; }, 4000));
  w.lightHouse(3);
  w.h.advance(1000);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_houses.png"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->deliveredCount == 1; }, 20000));
  w.h.advance(1500);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_parachute.png"));
  w.h.advance(3000);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song4_landed.png"));
}

}  // namespace
