/*
 * Tests the press logic alone, without display or input. The caller says at each move and lift
 * whether the finger is on the button, and gets back whether to press, release or show the over
 * look.
 */
#include "engine/widgets/button_tracker.hpp"

#include <gtest/gtest.h>

namespace engine::widgets {
namespace {

TEST(ButtonTracker, ReleaseCountsOnlyOnTheButtonAndTheLookFollowsTheFinger) {
  ButtonTracker button;
  const ButtonReaction press = button.began();
  EXPECT_TRUE(press.press && press.showOver && !press.release);
  EXPECT_FALSE(button.moved(false).showOver) << "off the button: default look";
  EXPECT_TRUE(button.moved(true).showOver) << "back on it: over look";
  const ButtonReaction release = button.ended(true);
  EXPECT_TRUE(release.release);
  EXPECT_FALSE(release.showOver);
  EXPECT_FALSE(button.isTracking());

  button.began();
  button.moved(false);
  EXPECT_FALSE(button.ended(false).release) << "lifted off the button";
  button.began();
  EXPECT_FALSE(button.cancelled().release);
  // The cancel ended the tracking, so later calls have no effect until the next began.
  EXPECT_FALSE(button.ended(true).release) << "nothing after the touch went";
  EXPECT_FALSE(button.moved(true).showOver);
}

}  // namespace
}  // namespace engine::widgets
