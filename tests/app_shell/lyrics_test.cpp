// The lyrics display on the real font: line timing, the dissolve of the last line, stop and
// restart, capitals and the moved punctuation, characters the font lacks, and its place.
#include <gtest/gtest.h>

#include "app/testing/appHarness.hpp"

namespace {

using app::testing::AppHarness;

// Runs the lyrics display on the harness's clock without starting the app, and reads back the
// text, the look of single characters and their layout. A test sets the list, starts it and moves
// time on; timers then change the line until the last one dissolves. The display belongs to the
// harness's context, so the reference to it must come after the harness. The fixture calls init
// first, since that makes the text object and loads the characters, and cleanUp takes both away
// until the next init.
struct LyricsFixture : ::testing::Test {
  AppHarness h{{.start = false}};
  app::lyrics& lyrics = h.context().lyrics;

  void SetUp() override {
    lyrics.init();
    // Full size is set here because the distances checked below, such as 10.5, 25 and 4, are those
    // of an unscaled line.
    lyrics.scale(1);
  }
  // The marker keeps a display without a text object apart from one that shows an empty line.
  std::string shown() const { return lyrics.musicText ? lyrics.musicText->text() : "<none>"; }
  // The look of the first visible character of the line.
  engine::text::CharacterLook firstLook() const { return lyrics.musicText->characterLook(0); }
};

TEST_F(LyricsFixture, EachLineShowsAfterThoseBeforeItAndTheLastOneDissolves) {
  // The blank first entry is a 3000 ms wait before the singing starts, so the next line is due at
  // 3000 and the last at 5000.
  lyrics.setLyrics({{" ", 3000}, {"Jingle all the way", 2000}, {"Hey!", 4000}});
  lyrics.startLyrics();
  EXPECT_EQ(shown(), " ");
  h.advance(2990);
  EXPECT_EQ(shown(), " ");
  h.advance(20);
  EXPECT_EQ(shown(), "JINGLE ALL THE WAY");
  h.advance(1980);
  EXPECT_EQ(shown(), "JINGLE ALL THE WAY");
  h.advance(20);
  EXPECT_EQ(shown(), "HEY!");
  // The last line sets no timer for a line after it; from here on its dissolve keeps its own time.
  EXPECT_TRUE(lyrics.timers.empty() || !lyrics.timers.back().isPending());
  // Shown in full for 1500 ms, then one character every 40 ms grows and fades over 6000 ms.
  h.advance(1480);
  EXPECT_FLOAT_EQ(firstLook().alpha, 1.0f);
  h.advance(1000);
  EXPECT_LT(firstLook().alpha, 1.0f);
  EXPECT_GT(firstLook().scale, 1.0f);
  // Character 3 starts 3 * 40 = 120 ms after the first, so at any moment during the fade it is
  // less faded.
  EXPECT_GT(lyrics.musicText->characterLook(3).alpha, firstLook().alpha);
  // The last entry's own time (4000) plays no part: the dissolve ends near 1500 + 3 × 40 + 6000.
  h.advance(6200);
  EXPECT_FALSE(firstLook().visible);
  // The dissolve hides characters but leaves the text in place, so an invisible line still reads
  // as HEY!
  EXPECT_EQ(shown(), "HEY!");
}

TEST_F(LyricsFixture, StopClearsTheLineAtOnceAndPlayStartsAgainFromTheFirstEntry) {
  std::vector<app::LyricsEntry> entries;
  for (int i = 1; i <= 8; ++i) entries.push_back({"line " + std::to_string(i), 1000});
  lyrics.setLyrics(entries);
  lyrics.startLyrics();
  h.advance(4500);
  // With 1000 ms a line, 4500 ms falls in the fifth.
  EXPECT_EQ(shown(), "LINE 5");
  lyrics.stop();
  EXPECT_EQ(shown(), "");
  // Three more lines would have been due in this time, so the empty text shows that stop also
  // cancelled the waiting timers.
  h.advance(3000);
  EXPECT_EQ(shown(), "");
  lyrics.startLyrics();
  EXPECT_EQ(shown(), "LINE 1");
  EXPECT_FLOAT_EQ(firstLook().alpha, 1.0f);
  h.advance(1010);
  EXPECT_EQ(shown(), "LINE 2");
}

TEST_F(LyricsFixture, TheDissolvingLastLineClearsAtOnceWhenStopped) {
  // A list of one entry is its own last line, so it starts dissolving after 1500 ms whatever its
  // own time says.
  lyrics.setLyrics({{"only line", 1000}});
  lyrics.startLyrics();
  h.advance(2000);
  EXPECT_TRUE(lyrics.musicText->isEffectRunning());
  lyrics.stop();
  EXPECT_EQ(shown(), "");
}

TEST_F(LyricsFixture, NothingShowsForAnEmptyListOrAnEntryBeyondItsEnd) {
  lyrics.startLyrics();
  EXPECT_EQ(shown(), "");
  lyrics.setLyrics({{"a", 100}, {"b", 100}});
  // The list has two entries, so this start lies past its end: the line stays empty and no timer
  // is made.
  lyrics.startLyrics(3);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(lyrics.timers.empty());
}

TEST_F(LyricsFixture, CapitalsWithTheApostropheRaisedAndCommaAndFullStopLowered) {
  lyrics.setLyrics({{"it's 4 me, ok.", 1000}});
  lyrics.startLyrics();
  EXPECT_EQ(shown(), "IT'S 4 ME, OK.");
  const auto& layout = lyrics.musicText->layout();
  auto centreOf = [&](char32_t c) {
    for (const auto& placed : layout.characters)
      if (placed.character == c) return placed.centreY;
    // The lambda returns a float, so it cannot use a fatal assertion; it records the failure and
    // returns a number.
    ADD_FAILURE() << "no " << static_cast<char>(c);
    return 0.0f;
  };
  // y grows downwards, so the raised apostrophe has the smaller value. T serves as the unmoved
  // reference, and the digit shows that only punctuation shifts.
  EXPECT_NEAR(centreOf(U'\'') - centreOf(U'T'), -10.5f, 0.01f);
  EXPECT_NEAR(centreOf(U',') - centreOf(U'T'), 10.5f, 0.01f);
  EXPECT_NEAR(centreOf(U'.') - centreOf(U'T'), 10.5f, 0.01f);
  EXPECT_NEAR(centreOf(U'4') - centreOf(U'T'), 0.0f, 0.01f);
}

TEST_F(LyricsFixture, ACharacterTheFontLacksTakesABlanksWidthAndIsLoggedOnce) {
  lyrics.setLyrics({{"a~b~", 1000}, {"~", 1000}});
  lyrics.startLyrics();
  h.advance(1010);
  // The character occurs three times over two lines, yet it is logged once.
  EXPECT_EQ(h.log().count("character '~'"), 1);
  const auto& layout = lyrics.musicText->layout();
  ASSERT_EQ(layout.characters.size(), 1u);
  EXPECT_FLOAT_EQ(layout.width, 25.0f);
}

TEST_F(LyricsFixture, TheLineSitsOnTheBottomEdgeOrWhereTheSongPutsIt) {
  const auto& g = h.context().globals;
  EXPECT_FLOAT_EQ(lyrics.musicText->x, g.halfW);
  EXPECT_FLOAT_EQ(lyrics.musicText->y, g.bottomY);
  EXPECT_EQ(lyrics.musicText->parent(), h.runtime().topGroup());
  auto group = engine::Group::create();
  // A second init without cleanUp is allowed and moves the line to the new group and height.
  lyrics.init(group, g.bottomY - 100);
  EXPECT_FLOAT_EQ(lyrics.musicText->y, g.bottomY - 100);
  EXPECT_EQ(lyrics.musicText->parent(), group);
}

TEST_F(LyricsFixture, ScaleShrinksTheLineAndCleanUpLeavesNothing) {
  lyrics.setLyrics({{"snow", 1000}});
  lyrics.startLyrics();
  const float full = lyrics.musicText->width();
  lyrics.scale(0.5f);
  EXPECT_NEAR(lyrics.musicText->width(), full / 2, 1.0f);
  // This extra reference keeps the text object alive past cleanUp, so the test can see that it was
  // taken off the stage.
  auto text = lyrics.musicText;
  lyrics.cleanUp();
  EXPECT_EQ(lyrics.musicText, nullptr);
  EXPECT_EQ(text->parent(), nullptr);
  EXPECT_FALSE(lyrics.kit().hasCharacterSet("FONT1"));
  lyrics.init();
  EXPECT_TRUE(lyrics.kit().hasCharacterSet("FONT1"));
}

}  // namespace

namespace {

// The dissolve of the last line, character by character: each waits 1500 ms plus 40 ms per
// character before it, then grows to 1.25 and fades out over 6000 ms on an outQuad curve.
struct DissolveCase {
  int character;
  double msAfterShown;
  bool visible;
  // For a row that is not visible these two are not compared.
  float scale, alpha;
};

TEST_F(LyricsFixture, TheLastLineDissolvesOnItsOwnClock) {
  lyrics.setLyrics({{"ab", 500}, {"WXYZ", 4000}});
  lyrics.startLyrics();
  h.advance(500);
  ASSERT_EQ(shown(), "WXYZ");
  // The times in the table count from the moment the line was seen, read from the runtime's clock.
  const double shownAt = h.runtime().elapsedMs();
  // The curve is 1 - (1 - t)². At half of the 6000 ms it gives 0.75, so the scale is 1 + 0.25 *
  // 0.75 = 1.1875 and the alpha 0.25. At a quarter it gives 0.4375, so the scale is 1.109375 and
  // the alpha 0.5625.
  const DissolveCase cases[] = {
      {0, 1490, true, 1.0f, 1.0f},             // still whole
      {0, 1500 + 3000, true, 1.1875f, 0.25f},  // half its time: three quarters done
      {3, 1500 + 120 + 3000, true, 1.1875f, 0.25f},
      {3, 1500 + 120 + 1500, true, 1.109375f, 0.5625f},  // a quarter of its time
      {0, 1500 + 6000 + 20, false, 1.0f, 1.0f},          // gone, its own look kept
  };
  for (const auto& c : cases) {
    h.advance(shownAt + c.msAfterShown - h.runtime().elapsedMs());
    const double late = h.runtime().elapsedMs() - shownAt - c.msAfterShown;  // under one frame
    auto look = lyrics.musicText->characterLook(c.character);
    SCOPED_TRACE("character " + std::to_string(c.character) + " at " + std::to_string(c.msAfterShown));
    EXPECT_EQ(look.visible, c.visible);
    if (!c.visible) continue;
    // The curve is steepest at its start, where scale changes by 0.25 * 2 / 6000, about 0.8e-4 per
    // ms, and alpha by 2 / 6000, about 3.3e-4. The factors 1e-4 and 4e-4 lie just above those.
    EXPECT_NEAR(look.scale, c.scale, 0.005 + late * 1e-4);
    EXPECT_NEAR(look.alpha, c.alpha, 0.005 + late * 4e-4);
  }
}

TEST_F(LyricsFixture, CharactersCloseUpByFourAndABlankTakesTwentyFive) {
  lyrics.setLyrics({{"AB", 1000}, {"A B", 1000}});
  lyrics.startLyrics();
  // A copy is needed, because the next line replaces the layout.
  const auto tight = lyrics.musicText->layout().characters;
  ASSERT_EQ(tight.size(), 2u);
  const float glyphs = (tight[0].width + tight[1].width) / 2;
  // Neighbours' centres lie half of each width apart, less the 4 by which they close up.
  EXPECT_NEAR(tight[1].centreX - tight[0].centreX, glyphs - 4, 0.01f);
  h.advance(1010);
  const auto spaced = lyrics.musicText->layout().characters;
  ASSERT_EQ(spaced.size(), 3u);
  // The blank is a character of its own, so the gap closes twice, once on each side of its 25.
  EXPECT_NEAR(spaced[2].centreX - spaced[0].centreX, glyphs - 4 + 25 - 4, 0.01f);
}

}  // namespace
