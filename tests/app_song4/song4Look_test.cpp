// Pictures of song 4 on the headless renderer, for a look: scene A with the toys, a gift in the
// box, the houses with a lit house and a delivered gift. Written beside the test binary.
#include <gtest/gtest.h>

#include <cmath>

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

namespace {

// Mean difference of two pictures over a box of fractions of their size, 0..1 per channel.
double meanDifference(const engine::Picture& a, const engine::Picture& b, double x0, double y0, double x1, double y1) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); y += 3)
    for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); x += 3) {
      const auto p = a.pixel(x, y);
      const auto q = b.pixel(x * b.width / a.width, y * b.height / a.height);
      sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
      ++n;
    }
  return n ? sum / n : 1;
}

TEST(Song4Look, ThePageTurnsTheRealSnapshotOfTheWorkshopAwayFromTheVillage) {
  song4_testing::Song4World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.buildGift(5, 3, 1, 2);
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->curlPage != nullptr; }, 8000));
  auto& rt = w.h.runtime();
  ASSERT_TRUE(scene->snapshotWritten());
  const auto snapshot = engine::loadPicture(w.h.context().folders.temporary() / app::song4Scene::snapshotName);
  ASSERT_FALSE(snapshot.isEmpty());
  w.h.advance(150);
  const auto early = rt.screenshot();
  EXPECT_TRUE(engine::savePng(early, "song4_turn_early.png"));
  w.h.advance(600);
  EXPECT_TRUE(rt.saveScreenshot("song4_turn_middle.png"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->touchEnabled; }, 2000));
  const auto village = rt.screenshot();
  scene->curlPage->isVisible = false;
  const auto villageAlone = rt.screenshot();
  scene->curlPage->isVisible = true;

  // Early in the turn the left of the screen is the snapshot of the workshop, not the village.
  EXPECT_LT(meanDifference(early, snapshot, 0.05, 0.3, 0.45, 0.7), 0.03);
  EXPECT_GT(meanDifference(early, village, 0.05, 0.3, 0.45, 0.7), 0.1);
  // The turned corner at the top right already shows something other than the workshop.
  EXPECT_GT(meanDifference(early, snapshot, 0.93, 0.0, 1.0, 0.08), 0.05);
  // Turned away, the page shows nothing over the village.
  EXPECT_LT(meanDifference(village, villageAlone, 0, 0, 1, 1), 0.002);
  // The snapshot is of the whole visible screen, without the village.
  EXPECT_EQ(snapshot.width * rt.screenshot().height, snapshot.height * rt.screenshot().width);
}

}  // namespace
