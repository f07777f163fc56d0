// Pictures of song 2 on the headless renderer, for a look: the night landscape with the angel, a
// few instruments with characters on the hills. Written beside the test binary.
#include <gtest/gtest.h>

#include "tests/app_song2/song2Fixture.hpp"

namespace {

TEST(Song2Look, TheBandInTheNightLandscape) {
  song2_testing::Song2World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterAndSettle();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song2_angel.png"));
  scene->characters->newSnowman();
  scene->characters->newSanta();
  scene->characters->newRabbit();
  for (const char* icon : {"trumpet", "bells", "decoration", "xylophone"}) {
    w.choose(icon);
    w.h.advance(600);
    EXPECT_TRUE(w.h.runtime().saveScreenshot(std::string("song2_") + icon + ".png"));
  }
}

}  // namespace
