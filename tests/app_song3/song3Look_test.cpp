// Pictures of song 3 on the headless renderer, for a look: the bare tree inside, and the tree
// outside in the snow with every kind of decoration. Written beside the test binary.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "app/testing/controlSpacing.hpp"
#include "tests/app_song3/song3Fixture.hpp"

namespace {

TEST(Song3Look, EveryKindOfDecorationInsideAndOutside) {
  song3_testing::Song3World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterAndSettle();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song3_inside.png"));

  auto& d = *scene->decorations;
  d.newLights(3, 480, 320)->place();
  d.newTreeWrap(2, 480, 320, app::song3::tintColours[2])->place();
  d.newTreeTop(4, 480, 60)->place();
  for (int i = 0; i < 12; ++i)
    d.newOrnament(1 + i * 2, 400 + (i % 4) * 50.0f, 180 + (i / 4) * 110.0f)->place();
  for (int i = 0; i < 4; ++i) d.newGift(1 + i * 2, 330 + i * 100.0f, 560)->place();
  w.h.advance(600);
  w.h.tap(scene->layout->outsideButton);
  w.chooseTab(2);
  w.h.advance(5000);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song3_outside.png"));
  EXPECT_EQ(scene->layout->grpOrnaments->numChildren(), 13);
  EXPECT_EQ(scene->layout->grpGift->numChildren(), 4);
}

}  // namespace

namespace {

TEST(Song3Look, EveryScreenShapeWithTheWidestLineOfTheWords) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{960, 720}, std::pair{1136, 640}, std::pair{1386, 640}}) {
    song3_testing::Song3World world({.screenWidth = w, .screenHeight = h, .mode = engine::RuntimeMode::headless});
    ASSERT_TRUE(world.enterAndSettle());
    app::testing::showLongestLine(world.h.context().lyrics);
    world.h.advance(20);
    EXPECT_TRUE(world.h.runtime().saveScreenshot("song3_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
  }
}

}  // namespace
