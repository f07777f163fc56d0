// Pictures of song 3 on the headless renderer, written beside the test binary for a look.
#include <gtest/gtest.h>

#include "tests/app_song3/song3Fixture.hpp"

namespace {

TEST(Song3Look, InsideAndOutside) {
  song3_testing::Song3World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  w.h.advance(3000);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song3_inside.png"));
  w.h.tap(scene->layout->outsideButton);
  w.h.advance(4000);
  EXPECT_TRUE(w.h.runtime().saveScreenshot("song3_outside.png"));
}

}  // namespace
