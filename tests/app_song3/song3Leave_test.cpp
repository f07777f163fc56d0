// Leaving song 3 gives back everything the visit took: after a visit that used every control,
// the snow outside, decorations on the tree and the song, the menu's counts are the same again.
#include <gtest/gtest.h>

#include "app/snow/snowClass.hpp"
#include "tests/app_song3/song3Fixture.hpp"

namespace {

TEST(Song3Leave, LeavingReturnsTimersTweensListenersChannelsAndSkeletonsToTheMenusCounts) {
  song3_testing::Song3World w;
  EXPECT_TRUE(app::testing::leavingReturnsTheMenusCounts(w, [&] {
    auto scene = w.scene();
    ASSERT_TRUE(scene);
    w.h.advance(2600);
    w.pull(0, {480, 300});
    w.chooseTab(2);
    w.tapItem(0);
    w.h.tap(scene->layout->downArrow);
    w.h.tap(scene->layout->outsideButton);
    w.h.advance(1500);
    ASSERT_TRUE(w.h.context().snow->isSnowing());
  }));
}

}  // namespace
