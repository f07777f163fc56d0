// Song 2's tables and pure rules: the instrument table's pictures, sizes, sounds and places, the
// first-sheet-wins look-up, a finger leaving a note, a voice per finger, the swing's legs, the
// characters' schedule and the rabbit's leap.
#include <gtest/gtest.h>

#include <set>

#include "app/libs/globals.hpp"
#include "app/song2/characterRules.hpp"
#include "app/song2/noteRules.hpp"
#include "app/song2/song2Instruments.hpp"
#include "app/song2/song2Sheets.hpp"
#include "tests/app_song2/song2Fixture.hpp"

namespace {

using namespace app::song2;

// One expected row: n is the note's number from 1 to 9, and frame, scale and sound are what the
// table must give for it.
struct NoteCase {
  const char* icon;
  int n;
  const char* frame;
  float scale;
  const char* sound;
};

TEST(Song2Instruments, EachNoteHasItsPictureVariantSizeAndSound) {
  // Sizes shrink by 0.025 a note from 0.700 at note 1, so note 5 gives 0.700 − 4 × 0.025 = 0.600
  // and note 9 gives 0.500; the xylophone stays at 0.5 throughout. Sound keys need not repeat the
  // icon: candycane plays candy2 and decoration plays sleighbells8. The piano rows pin an uneven
  // pattern, where notes 3, 4 and 8 share the second picture.
  const NoteCase cases[] = {
      {"angel", 1, "angel-1", 0.700f, "angel1"},          {"angel", 5, "angel-2", 0.600f, "angel5"},
      {"banjo", 9, "banjo-3", 0.500f, "banjo9"},          {"bells", 4, "bell-1", 0.625f, "bells4"},
      {"candycane", 2, "candycane-2", 0.675f, "candy2"},  {"cats", 6, "cat-3", 0.575f, "cat6"},
      {"chimes", 7, "chime-7", 0.550f, "chimes7"},        {"decoration", 8, "decoration-2", 0.525f, "sleighbells8"},
      {"piano", 1, "piano-1", 0.700f, "piano1"},          {"piano", 3, "piano-2", 0.650f, "piano3"},
      {"piano", 4, "piano-2", 0.625f, "piano4"},          {"piano", 5, "piano-1", 0.600f, "piano5"},
      {"piano", 8, "piano-2", 0.525f, "piano8"},          {"piano", 9, "piano-1", 0.500f, "piano9"},
      {"stars", 3, "star-3", 0.650f, "star3"},            {"xylophone", 1, "xylophone-1", 0.5f, "xylophone1"},
      {"xylophone", 9, "xylophone-9", 0.5f, "xylophone9"}, {"violin", 2, "violin-2", 0.675f, "violin2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.n));
    const auto* entry = findInstrument(c.icon);
    // An assertion rather than an expectation, because the entry is dereferenced right after it.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(pictureFrame(*entry, c.n), c.frame);
    EXPECT_NEAR(pictureScale(*entry, c.n), c.scale, 1e-6);
    EXPECT_EQ(noteSoundKey(*entry, c.n), c.sound);
  }
  // An unknown icon gives null, not a default entry, so callers can tell it apart.
  EXPECT_EQ(findInstrument("tuba"), nullptr);
}

// The icons go into a vector because their order is the strip's order; the looping ones go into a
// set because only membership counts there.
TEST(Song2Instruments, TheStripOrderLoopsAndHangers) {
  std::vector<std::string> icons;
  std::set<std::string> loops;
  for (const auto& entry : instrumentTable) {
    icons.emplace_back(entry.icon);
    if (entry.loop) loops.emplace(entry.icon);
    EXPECT_TRUE(entry.isReady);
  }
  EXPECT_EQ(icons, (std::vector<std::string>{"angel", "banjo", "bells", "bongo", "candycane", "cats", "chimes",
                                             "decoration", "dogs", "harps", "piano", "santa", "stars", "trumpet",
                                             "violin", "xylophone"}));
  EXPECT_EQ(loops, (std::set<std::string>{"angel", "trumpet", "violin"}));
  EXPECT_EQ(findInstrument("bells")->hangs, hangKind::ribbon);
  EXPECT_EQ(findInstrument("decoration")->hangs, hangKind::garland);
  for (const char* offsets : {"banjo", "candycane", "harps", "trumpet", "violin"})
    EXPECT_EQ(findInstrument(offsets)->hangs, hangKind::stringWithOffsets) << offsets;
  EXPECT_EQ(ribbonFrame(*findInstrument("bells"), 6), "bellRibbon-3");
}

TEST(Song2Instruments, NotesArePlacedAcrossTheSafeWidthAndDownFromTheTop) {
  // A 1136 × 640 screen with a 44-unit cut-out on the left.
  app::ScreenFrame f;
  // The whole screen is 1048 + 88 = 1136 wide, but the safe part runs from −44 to 1048, which is
  // 1092. Angel note 1 therefore stands at −44 + 0.069 × 1092 ≈ 31.3; measured across the full
  // screen from −88 it would come out near −9.6, so a mix-up of the two widths fails.
  f.leftX = -88, f.rightX = 1048, f.physicalWidth = 1136, f.physicalHeight = 640;
  f.safeLeftX = -44, f.safeRightX = 1048;
  struct PlaceCase {
    const char* icon;
    int n;
    float x, top;
  } cases[] = {
      {"angel", 1, -44 + 0.069f * 1092, -0.813f * 640},
      {"violin", 9, -44 + 0.939f * 1092, -0.902f * 640},
      {"bells", 3, -44 + 0.276f * 1092, 0},          // from the top edge, posY unread
      {"decoration", 1, 480 - 444, 51},              // offsets from the top centre
      {"decoration", 9, 480 + 438, 57},
  };
  for (const auto& c : cases) {
    const auto place = placeNote(*findInstrument(c.icon), c.n, f);
    EXPECT_NEAR(place.x, c.x, 1e-3) << c.icon << c.n;
    EXPECT_NEAR(place.top, c.top, 1e-3) << c.icon << c.n;
  }
}

// Sixteen instruments with nine notes each make the 144 sounds.
TEST(Song2Instruments, TheHundredAndFortyFourNoteSoundsHaveTheirEndings) {
  const auto& files = noteSoundFiles();
  std::set<std::string> keys;
  for (const auto& f : files) {
    keys.insert(f.key);
    // The three instruments with wave files are the same three that the table marks as looping.
    const bool wave = f.key.starts_with("angel") || f.key.starts_with("trumpet") || f.key.starts_with("violin");
    EXPECT_EQ(f.file, f.key + (wave ? ".wav" : ".mp3"));
  }
  // The set counts distinct keys, so a key listed twice would bring the number below 144 if the
  // list kept its length.
  EXPECT_EQ(keys.size(), 144u);
  EXPECT_EQ(files.front().file, "angel1.wav");
  // The list has its own order: it ends with the stars, although the strip ends with the
  // xylophone.
  EXPECT_EQ(files.back().file, "star9.mp3");
  // Every note of every instrument finds its sound.
  for (const auto& entry : instrumentTable)
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(keys.contains(noteSoundKey(entry, n))) << entry.icon << n;
}

TEST(Song2Sheets, APictureComesFromTheFirstSheetThatHoldsIt) {
  song2Sheets sheets;
  // Builds a descriptor with two 4 × 4 frames side by side on an 8 × 4 sheet; the argument maps
  // picture names to frame numbers that start at 1.
  auto descriptor = [](const char* index) {
    return engine::parseSheetDescriptor(std::string(R"({"sheet":{"frames":[{"x":0,"y":0,"width":4,"height":4},)"
                                                    R"({"x":4,"y":0,"width":4,"height":4}],)"
                                                    R"("sheetContentWidth":8,"sheetContentHeight":4},"frameIndex":)") +
                                        index + "}");
  };
  // The sheets have no texture, since the look-up reads nothing but the descriptors. Names b and c
  // each sit on two neighbouring sheets, so the answer shows which sheet wins.
  sheets.instruments[0] = engine::NamedSheet("zero.png", nullptr, descriptor(R"({"a":1,"b":2})"));
  sheets.instruments[1] = engine::NamedSheet("one.png", nullptr, descriptor(R"({"b":1,"c":2})"));
  sheets.instruments[2] = engine::NamedSheet("two.png", nullptr, descriptor(R"({"c":1,"d":2})"));
  EXPECT_EQ(sheets.sheetOfFrame("a"), 0);
  EXPECT_EQ(sheets.sheetOfFrame("b"), 0);
  EXPECT_EQ(sheets.sheetOfFrame("c"), 1);
  EXPECT_EQ(sheets.sheetOfFrame("d"), 2);
  // A miss is an empty result, which is different from sheet 0. That is why the truth checks
  // further down pass for pictures on the first sheet.
  EXPECT_FALSE(sheets.sheetOfFrame("e"));

  // The generated sheets hold every note picture, ribbon and the garland.
  song2_testing::Song2World w;  // the app sets the asset root
  // Loading has to follow the construction of the world above, which is what makes the asset files
  // reachable.
  const auto real = song2Sheets::load();
  for (const auto& entry : instrumentTable)
    for (int n = 1; n <= 9; ++n) {
      EXPECT_TRUE(real.sheetOfFrame(pictureFrame(entry, n))) << pictureFrame(entry, n);
      if (entry.hangs == hangKind::ribbon) {
        EXPECT_TRUE(real.sheetOfFrame(ribbonFrame(entry, n)));
      }
    }
  EXPECT_TRUE(real.sheetOfFrame(garlandFrame));
  // One instrument's pictures may be spread over several sheets: banjo-2 is on sheet 0 while its
  // two siblings are on sheet 1. Code that draws a note must look up each picture by itself.
  EXPECT_EQ(real.sheetOfFrame("banjo-2"), 0);
  EXPECT_EQ(real.sheetOfFrame("banjo-1"), 1);
  EXPECT_EQ(real.sheetOfFrame("banjo-3"), 1);
  EXPECT_EQ(real.sheetOfFrame("piano-1"), 2);
}

TEST(Song2NoteRules, AFingerLeavesANoteBesideAboveOrWellBelowIt) {
  // The bounds are left 100, top −400, right 200, bottom 300. Only the bottom has slack, 30 units:
  // y = 329 is still on the note and 331 is off, while one unit past any other side already counts
  // as leaving.
  const engine::Bounds note{100, -400, 200, 300};
  struct {
    float x, y;
    bool left;
  } cases[] = {{150, 200, false}, {150, -399, false}, {150, 329, false}, {150, 331, true},
               {99, 200, true},   {201, 200, true},   {150, -401, true}};
  for (const auto& c : cases) EXPECT_EQ(leftNote(note, {c.x, c.y}), c.left) << c.x << "," << c.y;
}

TEST(Song2NoteRules, EachFingerKeepsItsOwnVoice) {
  fingerVoices voices;
  // Voices a and c share channel 2 and differ in playId, so a comparison by channel alone could
  // not tell a finished sound from the one that took over its channel.
  const engine::Voice a{.channel = 2, .playId = 10}, b{.channel = 3, .playId = 11}, c{.channel = 2, .playId = 12};
  // The return value is the voice this finger held before, and it is empty on a first start. The
  // caller gets it back so that it can stop it.
  EXPECT_FALSE(voices.start(1, a));
  EXPECT_FALSE(voices.start(2, b));
  EXPECT_TRUE(voices.held());
  EXPECT_EQ(voices.end(1), a) << "the first finger's own voice, not the last one started";
  EXPECT_FALSE(voices.end(1)) << "once";
  EXPECT_TRUE(voices.held()) << "the second finger still holds it";
  EXPECT_EQ(voices.start(2, c), b) << "a finger starting again hands back its earlier voice";
  EXPECT_FALSE(voices.start(5, {})) << "a finger without a voice still holds the note";
  // The empty voice of finger 5 is handed back too, after finger 2's, so the result has one entry
  // per holding finger and callers must cope with empty ones.
  EXPECT_EQ(voices.endAll(), (std::vector<engine::Voice>{c, {}}));
  EXPECT_FALSE(voices.held());
}

TEST(Song2NoteRules, TheSwingSwaysBackByTwoThirdsTwiceThenRests) {
  // The first target is direction times size over 100: −1 × 55 / 100 = −0.55.
  double rotation = swingStart::target(-1, 55);
  EXPECT_DOUBLE_EQ(rotation, -0.55);
  std::vector<double> reached;
  double total = swingStart::ms;
  for (const auto& leg : swingLegsAfterFirst) {
    // Each leg's factor applies to the angle just reached, not to the first one: −0.55 × −0.66 =
    // 0.363, then 0.363 × −0.66 = −0.23958, and the last factor brings it to zero. Changing one
    // leg moves those after it.
    rotation = leg.factor * rotation;
    reached.push_back(rotation);
    total += leg.ms;
  }
  EXPECT_NEAR(reached[0], 0.363, 1e-9);
  EXPECT_NEAR(reached[1], -0.23958, 1e-9);
  EXPECT_DOUBLE_EQ(reached[2], 0.0);
  EXPECT_EQ(total, 5300);
  // A recorded rest of 200 wins over the present height of 170. Taking the present height during a
  // jump would shift the note's rest by 30.
  EXPECT_EQ(jumpRule::restingY(200.0f, 170.0f), 200.0f) << "a running jump's rest, not where it is";
  EXPECT_EQ(jumpRule::restingY(std::nullopt, 170.0f), 170.0f);
}

TEST(Song2CharacterRules, TheThirtySixSecondCycle) {
  // Seconds after the scene is on screen at which each kind comes, over two cycles.
  std::map<characterKind, std::vector<int>> seconds;
  std::vector<characterKind> atTwentyOne;
  int tick = 0;
  // 24 firings three seconds apart cover 72 seconds, two full cycles of 36.
  for (int firing = 1; firing <= 24; ++firing) {
    // The count goes up before it is looked up, so the first firing asks for tick 1 and not 0;
    // nextTickCount then wraps it for the next round.
    tick += 1;
    for (auto kind : charactersAt(tick)) {
      seconds[kind].push_back(firing * 3);
      // The seventh firing, at 21 seconds, brings two kinds at once. They are kept in a vector
      // because the rabbit must come before the snowman.
      if (firing == 7) atTwentyOne.push_back(kind);
    }
    tick = nextTickCount(tick);
  }
  EXPECT_EQ(seconds[characterKind::rabbit], (std::vector<int>{3, 12, 21, 30, 39, 48, 57, 66}));
  EXPECT_EQ(seconds[characterKind::santa], (std::vector<int>{6, 24, 42, 60}));
  EXPECT_EQ(seconds[characterKind::snowman], (std::vector<int>{9, 21, 33, 45, 57, 69}));
  EXPECT_EQ(atTwentyOne, (std::vector<characterKind>{characterKind::rabbit, characterKind::snowman}));
}

TEST(Song2CharacterRules, TheLeapMirrorsAndShiftsAndTheSpotsPairUp) {
  // The direction flips the leap's x values first and the shift is added afterwards, unflipped:
  // −510 + 40 = −470 to the right, 510 − 100 = 410 to the left. The heights depend on neither.
  const auto right = rabbitLeap(true, 40), left = rabbitLeap(false, -100);
  EXPECT_EQ(right.startX, -470);
  EXPECT_EQ(right.topX, -62);
  EXPECT_EQ(right.endX, 286);
  EXPECT_EQ(left.startX, 410);
  EXPECT_EQ(left.topX, 2);
  EXPECT_EQ(left.endX, -346);
  EXPECT_EQ(right.startY, -28);
  EXPECT_EQ(left.topY, -236);
  EXPECT_EQ(left.endY, -10);
  // The indices count from zero. Checking x and y of one entry together shows that the pairs have
  // not slipped against each other.
  EXPECT_EQ(frontSnowmanSpots[12].x, 8);
  EXPECT_EQ(frontSnowmanSpots[12].y, 168);
  EXPECT_EQ(midSnowmanSpots[17].x, 442);
  EXPECT_EQ(midSnowmanSpots[17].y, 204);
}

}  // namespace
