// Minimising or hiding the window: nothing moves while it is away (no frames, no timers, no
// mixing), the song and its words go on from where they were when it shows again, and a finger
// that was down is let go rather than left holding.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/testing/appHarness.hpp"
#include "tests/app_menu/menuTesting.hpp"

namespace {

using app::testing::AppHarness;

// Song 3 on screen, `songMs` into its song.
void enterSong3(AppHarness& h, double songMs) {
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2000));
  ASSERT_TRUE(h.advanceUntil([&] { return h.isChannelPlaying(1); }, 1000));
  h.advance(songMs);
}

// Each change of the words over `ms` of running time, with how far the mix had got.
std::vector<std::pair<std::string, long long>> wordsOver(AppHarness& h, double ms) {
  std::vector<std::pair<std::string, long long>> changes;
  std::string shown = h.context().lyrics.musicText ? h.context().lyrics.musicText->text() : "";
  for (double t = 0; t < ms; t += h.runtime().frameMs()) {
    h.runtime().step(h.runtime().frameMs());
    const std::string now = h.context().lyrics.musicText ? h.context().lyrics.musicText->text() : "";
    if (now != shown) changes.emplace_back(shown = now, h.mixer().renderedFrames());
  }
  return changes;
}

TEST(Suspend, TheSongAndItsWordsWaitWhileTheWindowIsAwayAndGoOnFromWhereTheyWere) {
  AppHarness straight, away;
  enterSong3(straight, 3000);
  enterSong3(away, 3000);
  const double clock = away.runtime().elapsedMs();
  const long frames = away.runtime().frameCount();
  const long long mixed = away.mixer().renderedFrames();

  away.runtime().setSuspended(true);
  EXPECT_TRUE(away.log().contains("window hidden: paused"));
  away.advance(5000);
  for (int i = 0; i < 30; ++i) away.runtime().step(away.runtime().frameMs());
  EXPECT_EQ(away.runtime().elapsedMs(), clock) << "the clock waits";
  EXPECT_EQ(away.runtime().frameCount(), frames) << "no frame is stepped or drawn";
  EXPECT_EQ(away.mixer().renderedFrames(), mixed) << "nothing is mixed";
  EXPECT_TRUE(away.isChannelPlaying(1)) << "the song is paused, not stopped";
  away.runtime().setSuspended(false);
  EXPECT_TRUE(away.log().contains("window shown: resumed"));

  const auto expected = wordsOver(straight, 12000);
  ASSERT_GE(expected.size(), 2u) << "the words change while the song plays";
  EXPECT_EQ(wordsOver(away, 12000), expected) << "the same words at the same place in the song";
}

TEST(Suspend, AFingerDownWhenTheWindowGoesIsLetGoSoTheParentsGateDoesNotOpenLater) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.advance(600);  // the Parents button has slid in
  const auto p = AppHarness::centreOf(h.find("parentsButton"));
  h.touchDown(p.x, p.y);
  h.advance(1000);  // two thirds of the hold
  h.runtime().setSuspended(true);
  h.runtime().setSuspended(false);
  h.advance(1500);
  EXPECT_EQ(h.overlayName(), "") << "the hold ended with the window";
  h.touchUp(p.x, p.y);
  // A fresh, whole hold still opens it.
  menu_testing::holdParents(h, 1800);
  h.advance(420);
  EXPECT_EQ(h.overlayName(), "parentsOverlay");
}

TEST(Suspend, ChangesAreHeardOnceEach) {
  AppHarness h;
  std::vector<bool> heard;
  auto subscription = h.runtime().addSuspendListener([&](bool s) { heard.push_back(s); });
  h.runtime().setSuspended(true);
  h.runtime().setSuspended(true);
  h.runtime().setSuspended(false);
  h.runtime().setSuspended(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.log().count("window hidden: paused"), 1);
}

}  // namespace
