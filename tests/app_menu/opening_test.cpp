// The back key while a song opens (the 1.6 s of falling signs and the slide): it acts for the
// song the child is going to, once that song is on screen, and never ends the app.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/scenes/menuScene.hpp"
#include "app/testing/appHarness.hpp"

namespace {

using app::menuScene;
using app::testing::AppHarness;

struct OpeningCase {
  std::string name;
  std::function<void(AppHarness&)> pressDuringOpening;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
  *out << c.name;
}

class BackWhileASongOpens : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(BackWhileASongOpens, LeavesTheSongOnceItIsOnScreenAndNeverEndsTheApp) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  GetParam().pressDuringOpening(h);
  EXPECT_FALSE(h.services().exitRequested());
  // The song comes on screen, then leaves again: the menu slides back in.
  ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2500));
  ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "menuScene"; }, 1500));
  ASSERT_TRUE(h.advanceUntil([&] { return !h.runtime().scenes().isTransitioning(); }, 1500));
  h.advance(1000);
  EXPECT_EQ(h.runtime().scenes().getScene("song3Scene"), nullptr) << "the song is removed";
  EXPECT_FALSE(h.services().exitRequested());
  // The menu's back key is the menu's again: one press shows the hint, a second ends the app.
  h.pressBack();
  EXPECT_FALSE(h.services().exitRequested());
  h.pressBack();
  EXPECT_TRUE(h.services().exitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BackWhileASongOpens,
    ::testing::Values(OpeningCase{"twice_while_the_signs_fall",
                                  [](AppHarness& h) {
                                    h.advance(300);
                                    h.pressBack();
                                    h.advance(200);
                                    h.pressBack();
                                  }},
                      OpeningCase{"once_as_the_slide_begins",
                                  [](AppHarness& h) {
                                    h.advance(menuScene::songDelayMs + 50);
                                    h.pressBack();
                                  }},
                      OpeningCase{"once_during_the_slide_in",
                                  [](AppHarness& h) {
                                    h.advance(menuScene::songDelayMs + menuScene::songSlideMs / 2);
                                    h.pressBack();
                                  }}),
    [](const auto& info) { return info.param.name; });

// Without a press the song stays; and a sign whose song is not built gives the menu its back key
// back, so a press while its signs fell is the menu's single press (no exit).
TEST(BackWhileASongOpens, WithoutAPressTheSongStays) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  h.advance(menuScene::songDelayMs + menuScene::songSlideMs + 3000);
  EXPECT_EQ(h.currentScene(), "song3Scene");
}

TEST(BackWhileASongOpens, ForASongNotBuiltThePressIsTheMenusOwn) {
  AppHarness h({.leaveOutScenes = {"song3Scene"}});
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  h.advance(300);
  h.pressBack();
  h.pressBack();
  h.advance(menuScene::songDelayMs);
  EXPECT_FALSE(h.services().exitRequested());
  EXPECT_EQ(h.currentScene(), "menuScene");
}

}  // namespace
