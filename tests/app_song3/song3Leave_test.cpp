// Leaving song 3 gives back everything the visit took: after a visit that used every control,
// the snow outside, decorations on the tree and the song, the menu's counts are the same again,
// and the visit's pictures are freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/menuScene.hpp"
#include "app/snow/snowClass.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/song3/song3Sheets.hpp"
#include "engine/gfx/texture.hpp"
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

// Song 3's pictures are the biggest thing a visit holds (two backdrops, seven sheets): leaving
// frees every one of them, and a second visit leaves the menu with what it had after the first.
TEST(Song3Leave, LeavingFreesEveryPictureTheVisitLoaded) {
  song3_testing::Song3World w;
  std::vector<std::string> pictures = app::song3::song3Sheets::pictures();
  for (auto path : {app::song3::song3Layout::insidePicture, app::song3::song3Layout::insideTree,
                    app::song3::song3Layout::outsidePicture, app::song3::song3Layout::outsideTree})
    pictures.emplace_back(path);
  std::size_t menuAfterFirst = 0;
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    auto scene = w.enterAndSettle();
    ASSERT_TRUE(scene);
    w.h.tap(scene->layout->outsideButton);  // the outside pictures too
    w.h.advance(1000);
    for (const auto& path : pictures) EXPECT_TRUE(engine::findTexture(path)) << "shown or held: " << path;
    scene.reset();
    ASSERT_TRUE(w.leave());
    w.h.advance(1000);
    for (const auto& path : pictures) EXPECT_FALSE(engine::findTexture(path)) << "still alive: " << path;
    if (visit == 1) menuAfterFirst = engine::Texture::liveCount();
  }
  EXPECT_EQ(engine::Texture::liveCount(), menuAfterFirst);
}

}  // namespace

namespace {

// While the song shows, nothing holds the menu's backdrop or the parents sheet (only the menu
// shows them); the home tap brings the backdrop back to the card before the slide begins, the song
// lets go of what it decoded ahead and does not show (the backdrop and tree inside, once
// outside) and keeps what slides away with it; the parents sheet is back with the menu.
TEST(Song3Leave, TheMenusPicturesGoWhileTheSongShowsAndTheSlideBackHoldsOnlyWhatShows) {
  song3_testing::Song3World w({.mode = engine::RuntimeMode::headless});
  ASSERT_TRUE(w.h.advanceToMenu());
  auto menu = std::dynamic_pointer_cast<app::menuScene>(w.h.runtime().scenes().getScene("menuScene"));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->holdsItsBackdrop());
  EXPECT_TRUE(w.h.context().state.parentSheet.isLoaded());
  auto scene = w.enterAndSettle();
  ASSERT_TRUE(scene);
  EXPECT_FALSE(menu->holdsItsBackdrop());
  EXPECT_FALSE(engine::findTexture("menu/images/bg.jpg")) << "freed while the song shows";
  EXPECT_FALSE(engine::findTexture("images/parent.png")) << "freed while the song shows";
  w.h.tap(scene->layout->outsideButton);
  w.h.advance(1000);
  EXPECT_TRUE(engine::findTexture(app::song3::song3Layout::insidePicture)) << "held for a tap back inside";

  w.h.tap(scene->homeButton);
  ASSERT_TRUE(w.h.runtime().scenes().isTransitioning()) << "the slide has begun";
  EXPECT_TRUE(menu->holdsItsBackdrop());
  const auto backdrop = engine::findTexture("menu/images/bg.jpg");
  ASSERT_TRUE(backdrop) << "back before the slide's first frame";
  EXPECT_TRUE(w.h.runtime().isUploaded(*backdrop)) << "on the card already";
  for (auto path : {app::song3::song3Layout::insidePicture, app::song3::song3Layout::insideTree})
    EXPECT_FALSE(engine::findTexture(path)) << "not shown, still held: " << path;
  for (auto path : {app::song3::song3Layout::outsidePicture, app::song3::song3Layout::outsideTree})
    EXPECT_TRUE(engine::findTexture(path)) << "shown while it slides away: " << path;

  scene.reset();
  ASSERT_TRUE(w.h.advanceUntil([&] { return menu->isOnScreen(); }, 2000));
  w.h.runtime().background().waitIdle();  // however fast the workers are
  w.h.advance(100);
  EXPECT_TRUE(engine::findTexture("images/parent.png")) << "decoded again once the menu shows";
  menu->showParentsMenu();
  EXPECT_TRUE(w.h.context().state.parentSheet.isLoaded()) << "the parents area has its pictures";
}

}  // namespace
