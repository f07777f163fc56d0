// Song 2's scene in the whole app: the landscape and its layers, the words over the strip, the
// strip's glide, multitouch from show to hide, the first instrument, and leaving: everything
// back to the menu's counts and the note sounds released.
#include <gtest/gtest.h>

#include <malloc.h>

#include <numeric>

#include "app/songdata/songLyrics.hpp"
#include "tests/app_song2/song2Fixture.hpp"

namespace {

using song2_testing::Song2World;

// The background is at least 1140 wide: screens of 960 and 1136 both get 1140, and 1437 gets its
// own width.
struct WidthCase {
  const char* name;
  int screenWidth;
  float backgroundWidth;
};

class Song2Landscape : public ::testing::TestWithParam<WidthCase> {};

TEST_P(Song2Landscape, LayersStandBackToFrontAsWideAsTheBackground) {
  const auto& c = GetParam();
  Song2World w({.screenWidth = c.screenWidth});
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  const auto& g = w.h.context().globals;
  const auto& l = *scene->landscape;
  const auto& bg = l.bgGroup;
  // A picture's index is its place in this back-to-front list. The numbers 2, 4, 5, 9 and 10
  // belong to the characters' layers, so inserting a picture shifts the meaning of those after it.
  std::vector<engine::DisplayObjectPtr> order{l.pictures[0], l.moon,         l.layer(app::song2::characterLayer::rear),
                                              l.pictures[3], l.layer(app::song2::characterLayer::midSanta),
                                              l.layer(app::song2::characterLayer::mid),
                                              l.pictures[6], l.pictures[7], l.pictures[8],
                                              l.layer(app::song2::characterLayer::frontSanta),
                                              l.layer(app::song2::characterLayer::front), l.pictures[11]};
  // Neighbours must be exactly one apart, so a stray object between two layers fails as well as a
  // wrong order. Writing i + 1 < size keeps the unsigned index from running past the last pair.
  for (size_t i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(bg->indexOf(order[i].get()) + 1, bg->indexOf(order[i + 1].get())) << i;
  const auto& view = scene->view();
  // These groups need only the right order, so other objects may lie between them.
  EXPECT_LT(view->indexOf(l.bgGroup.get()), view->indexOf(l.instrumentGroup.get()));
  EXPECT_LT(view->indexOf(l.instrumentGroup.get()), view->indexOf(l.btnGroup.get()));
  EXPECT_LT(view->indexOf(l.btnGroup.get()), view->indexOf(l.TopUIGroup.get()));

  // Heights follow the picture's own proportions: at a width of 1140 the sky is 1140 × 1296 / 2048
  // ≈ 721 high. Item 1 keeps a fixed scale of 0.8 on every width and reaches 150 below the
  // screen's bottom, as y grows downwards.
  struct Expect {
    size_t item;
    float width, height, bottom;
  } pictures[] = {{0, c.backgroundWidth, c.backgroundWidth * 1296 / 2048, g.bottomY},
                  {3, c.backgroundWidth, c.backgroundWidth * 512 / 2048, g.bottomY - 68},
                  {6, c.backgroundWidth, c.backgroundWidth * 256 / 2048, g.bottomY - 75},
                  {11, c.backgroundWidth, c.backgroundWidth * 256 / 2048, g.bottomY},
                  {1, 512 * 0.8f, 489 * 0.8f, g.bottomY + 150}};
  for (const auto& p : pictures) {
    const auto b = l.pictures[p.item]->contentBounds();
    EXPECT_NEAR(b.width(), p.width, 0.5) << p.item;
    EXPECT_NEAR(b.height(), p.height, 0.5) << p.item;
    EXPECT_NEAR(b.yMax, p.bottom, 0.5) << p.item;
  }
  EXPECT_NEAR(w.h.centreOf(l.moon).x, g.halfW + 3, 0.5);
  // Pictures 7 and 8 keep fixed distances from the centre and the bottom edge, so a wider screen
  // shows more beside them instead of pushing them apart.
  EXPECT_NEAR(w.h.centreOf(l.pictures[7]).x, g.halfW - 524, 0.5);
  EXPECT_NEAR(w.h.centreOf(l.pictures[7]).y, g.bottomY - 179, 0.5);
  EXPECT_NEAR(w.h.centreOf(l.pictures[8]).x, g.halfW + 507, 0.5);
  EXPECT_NEAR(w.h.centreOf(l.pictures[8]).y, g.bottomY - 147, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Song2, Song2Landscape,
                         ::testing::Values(WidthCase{"Wide1136", 1136, 1140}, WidthCase{"Content960", 960, 1140},
                                           WidthCase{"Wider1437", 1437, 1437}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Song2Scene, TheWordsStandOverTheStripAndFollowTheSongsTimeline) {
  Song2World w;
  auto scene = w.enter();
  const auto& g = w.h.context().globals;
  const auto& words = w.h.context().lyrics.musicText;
  ASSERT_TRUE(words);
  EXPECT_TRUE(words->isInTree(scene->landscape->TopUIGroup.get()));
  EXPECT_FLOAT_EQ(words->y, g.bottomY - 100);
  const auto& lyrics = app::songdata::song2Lyrics;
  EXPECT_EQ(w.h.context().lyrics.lyricsList.size(), 66u);
  // The line times add up to 205,200 ms, or 3 minutes 25.2 seconds. A changed line time shifts
  // every later line of the song.
  EXPECT_EQ(std::accumulate(lyrics.begin(), lyrics.end(), 0, [](int t, const auto& l) { return t + l.time; }), 205200);
  EXPECT_EQ(words->text(), " ");
  // The first line is a blank that lasts 3500 ms; the extra 100 ms steps safely past the change.
  w.h.advance(3500 + 100);
  EXPECT_EQ(words->text(), app::upperCaseLine(lyrics[1].text));
  // The strip takes the lowest 110 of the screen, under the words.
  const auto strip = scene->band->strip();
  EXPECT_NEAR(strip->contentBounds().yMin, g.bottomY - 110, 0.5);
  EXPECT_NEAR(strip->contentBounds().xMin, g.leftX, 0.5);
}

TEST(Song2Scene, TheStripRunsToItsEndWhileSlidingInAndGlidesBackOnceOnScreen) {
  Song2World w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign2"));
  // Waits only until the scene is current, not until it has settled, because the checks below need
  // the slide still under way.
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song2Scene"; }, 2000));
  auto scene = w.scene();
  EXPECT_TRUE(w.h.runtime().input().isMultitouch()) << "on from show (before)";
  w.h.advance(300);
  auto& band = *scene->band;
  // The content moves left, hence the minus, and 50 units further than the length plus 10 less the
  // screen width. A strip 2000 long on a 1136 screen would go to −(2000 + 10 − 1136 + 50) = −924.
  const float far = -(band.strip()->scrollLength() + 10 - w.h.context().globals.physicalWidth + 50);
  EXPECT_NEAR(band.strip()->contentPosition().x, far, 1);
  EXPECT_FALSE(band.notesEnabled()) << "the notes are off while sliding in";
  EXPECT_TRUE(band.currentInstrument().empty());

  // The end of the transition is the turning point: the first instrument is chosen, the notes are
  // enabled and the strip starts back.
  ASSERT_TRUE(w.h.advanceUntil([&] { return !w.h.runtime().scenes().isTransitioning(); }, 1000));
  EXPECT_EQ(band.currentInstrument(), "angel");
  EXPECT_TRUE(band.notesEnabled()) << "the angel answers while still dropping in";
  // The group rests at y = 0, so a value under −100 shows it is still well above its place while
  // its notes already answer.
  EXPECT_LT(scene->landscape->instrumentGroup->y, -100);
  w.h.advance(1250);
  // After 1250 ms the strip must be strictly between both ends, which rules out a jump; 1300 ms
  // later it has arrived.
  EXPECT_GT(band.strip()->contentPosition().x, far + 20);
  EXPECT_LT(band.strip()->contentPosition().x, -20);
  w.h.advance(1300);
  EXPECT_NEAR(band.strip()->contentPosition().x, 0, 0.5);
  EXPECT_NEAR(scene->landscape->instrumentGroup->y, 0, 0.01);
}

// Leaving with notes held and every kind of character on screen gives back what the visit took.
TEST(Song2Scene, LeavingWithCharactersOnScreenGivesBackTheMenusCounts) {
  // Each way of leaving gets a world of its own, so nothing left by the first can hide in the
  // counts of the second.
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "home button");
    Song2World w;
    ASSERT_TRUE(w.h.advanceToMenu());
    w.h.advance(3000);
    // The baseline is taken after three quiet seconds in the menu, and the same pause comes before
    // the comparison at the end, so both counts see the menu in a like state.
    const auto menu = app::testing::countsOf(w.h);
    auto scene = w.enter();
    w.h.advance(600);
    scene->characters->newSnowman();
    scene->characters->newRabbit();
    scene->characters->newSanta();
    w.h.advance(400);
    ASSERT_EQ(scene->characters->live().size(), 3u);
    for (const auto& c : scene->characters->live()) {
      // Tapping each character before leaving means the exit has to deal with characters that have
      // just been touched.
      w.h.tap(c->group());
      w.h.advance(20);
    }
    const auto p = w.notePoint(5);
    // Finger 4 stays down through the whole exit and is lifted only in the menu, so its release
    // arrives when the note it pressed is gone.
    w.h.touchDown(p.x, p.y, 4);
    // Leaving empties the scene's map, so the handles are copied first; the copies can still be
    // asked whether their sound is valid.
    const std::vector<engine::AudioSource> notes = [&] {
      std::vector<engine::AudioSource> copies;
      for (const auto& [key, sound] : scene->instrumentSounds) copies.push_back(sound);
      return copies;
    }();
    ASSERT_EQ(notes.size(), 144u);
    // A copy of the list keeps the characters alive, so their groups can be examined after the
    // scene has dropped them.
    const auto characters = scene->characters->live();

    if (backKey) {
      w.h.pressBack();
    } else {
      w.h.tap(scene->homeButton);
    }
    // No time passes between the exit and these checks: multitouch, note sounds and characters
    // must be given up as leaving begins, not when the transition ends.
    EXPECT_FALSE(w.h.runtime().input().isMultitouch());
    for (const auto& sound : notes) EXPECT_FALSE(sound.valid()) << "released: " << sound.name();
    EXPECT_TRUE(scene->instrumentSounds.empty());
    for (const auto& c : characters) EXPECT_FALSE(c->group()->isInTree(nullptr)) << "removed at once";
    EXPECT_EQ(w.h.playedSounds().back(), "start.mp3") << "the scene sound follows";
    // This pointer alone would keep the scene alive, and the wait below also requires that the
    // scene is gone.
    scene.reset();
    ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "menuScene" && !w.scene(); }, 1000));
    w.h.touchUp(p.x, p.y, 4);
    w.h.advance(3000);
    EXPECT_EQ(app::testing::countsOf(w.h), menu);
  }
}

TEST(Song2Scene, EachVisitStartsAfreshWithTheAngelAndTheFirstRabbitAfterThreeSeconds) {
  Song2World w;
  auto first = w.enterAndSettle();
  w.choose("piano");
  // Nine seconds with another instrument leave the first visit in a different state, so anything
  // carried over would show in the second.
  w.h.advance(9000);
  w.h.tap(first->homeButton);
  first.reset();
  w.h.advance(700);
  ASSERT_FALSE(w.scene());

  auto second = w.enter();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->band->currentInstrument(), "angel");
  EXPECT_TRUE(second->characters->live().empty());
  EXPECT_EQ(second->characters->characterTick, 0);
  EXPECT_EQ(w.h.context().lyrics.musicText->text(), " ");
  // 2950 ms and then 100 ms put the checks on either side of the three-second mark, pinning both
  // that the rabbit is not early and that it comes.
  w.h.advance(2950);
  EXPECT_TRUE(second->characters->live().empty());
  w.h.advance(100);
  ASSERT_EQ(second->characters->live().size(), 1u);
  EXPECT_EQ(second->characters->live()[0]->kind, app::song2::characterKind::rabbit);
}

// The note sounds are the biggest thing a visit holds: leaving hands their memory back.
TEST(Song2Scene, TheNoteSoundsMemoryGoesBackWhenTheSceneIsLeft) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own allocator holds the heap here, and mallinfo2 does not see it";
#endif
  auto inUse = [] {
    // Large blocks are mapped apart from the ordinary heap and counted in hblkhd, so both fields
    // are added; uordblks alone could miss big sound buffers.
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
  };
  Song2World w;
  // A first visit fills the caches that outlive it (textures, rigs, fonts).
  auto scene = w.enterAndSettle();
  w.h.tap(scene->homeButton);
  scene.reset();
  w.h.advance(2000);
  // Measured after one complete visit and two seconds in the menu, the same steps that precede the
  // last reading, so the two differ only by what the second visit leaves behind.
  const double menu = inUse();

  scene = w.enterAndSettle();
  const double visiting = inUse();
  w.h.tap(scene->homeButton);
  scene.reset();
  w.h.advance(2000);
  const double after = inUse();
  std::cout << "heap in use: menu " << menu << " MB, in song 2 " << visiting << " MB, after leaving " << after
            << " MB\n";
  EXPECT_GT(visiting - menu, 20) << "the 144 note sounds take room while the scene is on screen";
  // The 2 MB leeway allows for small differences in the heap, a tenth of the least the visit
  // itself must take.
  EXPECT_LT(std::abs(after - menu), 2.0) << "and it all comes back";
}

}  // namespace
