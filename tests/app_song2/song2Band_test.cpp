// The band in the whole app: the strip, switching instruments, and the notes under one or several
// fingers: loops and one-shots, fades, the jump and the swing, slides, and no voice outliving the
// finger that started it.
#include <gtest/gtest.h>

#include "tests/app_song2/song2Fixture.hpp"

namespace {

using song2_testing::Song2World;
using app::song2::song2Band;

// One frame at 60 a second, about 16.7 ms. The drags below advance by it between finger moves, so
// the app sees a moving finger and not one leap.
constexpr double frameMs = 1000.0 / 60;

TEST(Song2Band, NotesHangWhereTheTableSaysWithTheirStringsRibbonsAndGarland) {
  Song2World w;
  w.enterAndSettle();
  const auto& g = w.h.context().globals;
  // Angel note 1 on a 1136 × 640 screen: x across the safe width, the string's top edge from
  // above the screen, the picture's centre at the string's lower end.
  auto n1 = w.note(1);
  // The table holds fractions: x of the safe width, the string's end of the whole height. For
  // 0.813 on a 640 high screen the string starts 520.32 above the top edge and, being 640 long,
  // ends 119.68 below it, where the picture's centre must be.
  EXPECT_NEAR(n1->x, g.safeLeftX + 0.069f * (g.safeRightX - g.safeLeftX), 0.01);
  EXPECT_NEAR(n1->contentBounds().yMin, g.topY - 0.813f * g.physicalHeight, 0.5);
  EXPECT_NEAR(w.notePoint(1).y, g.topY + (1 - 0.813f) * g.physicalHeight, 0.5);
  // A lower child index is drawn first, hence further back.
  EXPECT_LT(n1->indexOf(n1->line.get()), n1->indexOf(n1->instrument.get())) << "the string behind";
  EXPECT_FLOAT_EQ(n1->line->width(), 2);
  EXPECT_FLOAT_EQ(n1->line->height(), g.physicalHeight);

  w.choose("trumpet");
  // The string's lower end stands lineX left of and lineY above the picture's centre.
  auto t2 = w.note(2);
  // The string's local origin is its lower end. Since y grows downwards, the differences -32 and
  // 132 put that end 32 to the right of the picture's centre and 132 above it.
  const auto lineEnd = t2->line->localToContent(0, 0);
  const auto centre = w.notePoint(2);
  EXPECT_NEAR(centre.x - lineEnd.x, -32, 0.5);
  EXPECT_NEAR(centre.y - lineEnd.y, 132, 0.5);
  // With the offset the centre hangs lower than the string's end: 0.106 × 640 + 132 = 199.84 below
  // the top edge.
  EXPECT_NEAR(w.notePoint(2).y, g.topY + (1 - 0.894f) * g.physicalHeight + 132, 0.5);

  w.choose("bells");
  auto b1 = w.note(1);
  EXPECT_GT(b1->indexOf(b1->line.get()), b1->indexOf(b1->instrument.get())) << "the ribbon in front";
  EXPECT_NEAR(b1->contentBounds().yMin, g.topY, 0.5) << "hung from the top edge";

  w.choose("decoration");
  auto d5 = w.note(5);
  EXPECT_FALSE(d5->line) << "no string";
  EXPECT_NEAR(d5->x, g.halfW - 4, 0.01);
  EXPECT_NEAR(d5->contentBounds().yMin, g.topY + 85, 0.5);
  // Child 0 is the rearmost of the group, so the garland hangs behind the notes.
  auto garland = w.scene()->landscape->instrumentGroup->child(0);
  ASSERT_TRUE(garland);
  EXPECT_EQ(garland->name, "garland");
  EXPECT_NEAR(garland->contentBounds().yMin, g.topY, 0.5);
  EXPECT_NEAR(garland->x, g.halfW, 0.01);
}

TEST(Song2Band, ADragAlongTheStripScrollsItAndAReleaseChooses) {
  // dx is how far the finger travels to the left before release, in four equal moves: 2 each for
  // the wobble, 15 each for the drag. Between 8 and 60 lies the point where a touch stops being a
  // tap and becomes a scroll.
  struct Case {
    const char* name;
    float dx;
    bool chooses;
  } cases[] = {{"Tap", 0, true}, {"SmallWobble", 8, true}, {"Drag", 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Song2World w;
    w.enterAndSettle();
    auto& band = w.band();
    const auto banjo = band.instrumentIcons()[1].sprite;
    const auto at = w.h.centreOf(banjo);
    const float before = band.strip()->contentPosition().x;
    w.h.touchDown(at.x, at.y);
    w.h.advance(frameMs);
    for (int step = 1; step <= 4; ++step) {
      w.h.touchMove(at.x - c.dx * static_cast<float>(step) / 4, at.y);
      w.h.advance(frameMs);
    }
    w.h.touchUp(at.x - c.dx, at.y);
    // Checked with no time passed since the release: a choice is pending and its sound plays at
    // once, while the instrument itself changes only later.
    EXPECT_EQ(band.pendingInstrument().has_value(), c.chooses);
    EXPECT_EQ(w.playing("select.mp3"), c.chooses);
    if (!c.chooses) {
      EXPECT_LT(band.strip()->contentPosition().x, before - 30) << "the strip followed the finger";
    }
    // Long enough for the lift and the drop, so a choice, if one was made, has taken effect.
    w.h.advance(1000);
    EXPECT_EQ(band.currentInstrument(), c.chooses ? "banjo" : "angel");
  }
}

TEST(Song2Band, TheIconOfTheInstrumentOnStageDoesNothing) {
  Song2World w;
  w.enterAndSettle();
  // A copy of the list, so that notes built anew would differ from it even if they looked the
  // same.
  const auto notesBefore = w.band().notes();
  w.choose("angel", false);
  EXPECT_FALSE(w.playing("select.mp3"));
  EXPECT_FALSE(w.band().pendingInstrument());
  EXPECT_TRUE(w.band().notesEnabled());
  w.h.advance(1000);
  EXPECT_EQ(w.band().notes(), notesBefore) << "the same notes still hang";
}

TEST(Song2Band, ASwitchLiftsTheOldNotesDropsTheNewAndTheLastIconTappedWins) {
  Song2World w;
  auto scene = w.enterAndSettle();
  auto& band = w.band();
  const auto view = scene->view();
  // Not settled, so that the checks below catch the switch while it runs.
  w.choose("banjo", false);
  EXPECT_FALSE(band.notesEnabled());
  // Held across the switch, because the checks further down ask about this note after its group
  // has been replaced.
  auto oldNote = w.note(3);
  w.h.tap(w.notePoint(3).x, w.notePoint(3).y);
  // posY is set while a jump runs, so empty means that the touch started none.
  EXPECT_FALSE(oldNote->posY) << "a note touched during the switch does nothing";
  w.h.advance(200);
  EXPECT_LT(scene->landscape->instrumentGroup->y, -10) << "being lifted";
  w.choose("harps", false);
  w.choose("bongo", false);
  // That is 450 ms after the first tap but 250 after the last. Harps was tapped as well, yet the
  // choice standing when the lift ends is the one that comes on stage.
  w.h.advance(250);
  EXPECT_EQ(band.currentInstrument(), "bongo") << "the last icon tapped";
  EXPECT_LT(view->indexOf(scene->landscape->btnGroup.get()), view->indexOf(scene->landscape->instrumentGroup.get()));
  EXPECT_EQ(view->indexOf(scene->landscape->instrumentGroup.get()) + 1,
            view->indexOf(scene->landscape->TopUIGroup.get()))
      << "the fresh group stands just behind the top controls";
  EXPECT_FALSE(oldNote->isInTree(view.get()));
  EXPECT_FALSE(w.h.runtime().input().hasTouchListener(oldNote.get())) << "the old notes' handlers are removed";
  EXPECT_FALSE(band.notesEnabled()) << "off while dropping in";
  // Tapped again during the drop: a fresh lift, and again the last choice stands.
  w.choose("dogs", false);
  // 410 ms sees the new lift through to the change of instrument, and the 520 after it see the
  // drop through. Notes answer only after both, 930 ms in all, which fits in the 1000 that choose
  // waits.
  w.h.advance(410);
  EXPECT_EQ(band.currentInstrument(), "dogs");
  w.h.advance(520);
  EXPECT_TRUE(band.notesEnabled());
  EXPECT_NEAR(scene->landscape->instrumentGroup->y, 0, 0.01);
  // The point is read after the drop; one read earlier would miss the note, which moves with its
  // group.
  w.h.tap(w.notePoint(3).x, w.notePoint(3).y);
  EXPECT_TRUE(w.playing("dog3.mp3"));
}

TEST(Song2Band, LoopingNotesSoundAndRockWhileHeldThenFadeAndStandUpright) {
  for (const char* icon : {"angel", "trumpet", "violin"}) {
    SCOPED_TRACE(icon);
    Song2World w;
    w.enterAndSettle();
    // The angel is on stage from the start, and tapping its icon would change nothing.
    if (std::string(icon) != "angel") w.choose(icon);
    const auto p = w.notePoint(4);
    auto note = w.note(4);
    w.h.touchDown(p.x, p.y);
    ASSERT_TRUE(note->snd);
    EXPECT_TRUE(w.playing(std::string(icon) + "4.wav"));
    w.h.advance(100);
    // Half of the 200 ms has passed, so the volume should be near 0.5; the bounds leave room for
    // the frame steps.
    EXPECT_GT(w.voiceVolume(note), 0.3) << "fading in over 200 ms";
    EXPECT_LT(w.voiceVolume(note), 0.7);
    w.h.advance(4000);  // far longer than the sound: it loops
    EXPECT_TRUE(w.h.mixer().isPlaying(note->snd));
    EXPECT_TRUE(note->shake.isRunning());
    EXPECT_LE(std::abs(note->instrument->rotation), 2.0f);
    w.h.touchUp(p.x, p.y);
    // No time has passed since the release: the picture is set upright at once, while the sound
    // still has its fade to go.
    EXPECT_FLOAT_EQ(note->instrument->rotation, 0) << "upright again";
    w.h.advance(125);
    EXPECT_NEAR(w.voiceVolume(note), 0.5, 0.1) << "half way through the 250 ms fade";
    w.h.advance(150);
    EXPECT_FALSE(w.h.mixer().isPlaying(note->snd));
  }
}

TEST(Song2Band, AOneShotPlaysToItsEndWhenHeldAndFadesWhenLiftedEarly) {
  Song2World w;
  w.enterAndSettle();
  w.choose("piano");
  auto note = w.note(5);
  const auto p = w.notePoint(5);
  w.h.touchDown(p.x, p.y);
  // A copy, since the next touch puts a new voice in snd.
  const auto voice = note->snd;
  ASSERT_TRUE(voice);
  const double length = w.scene()->instrumentSounds.at("piano5").durationMs();
  w.h.advance(length / 2);
  EXPECT_DOUBLE_EQ(w.voiceVolume(note), 1.0) << "a held one-shot plays on";
  w.h.advance(length / 2 + 100);
  EXPECT_FALSE(w.h.mixer().isPlaying(voice)) << "and ends by itself";
  w.h.touchUp(p.x, p.y);

  w.h.touchDown(p.x, p.y);
  w.h.advance(100);
  w.h.touchUp(p.x, p.y);
  // The sound must last beyond these 225 ms, or voiceVolume would give 0 for a voice already over.
  w.h.advance(125);
  EXPECT_NEAR(w.voiceVolume(note), 0.5, 0.1) << "lifted early, it fades over 250 ms";
  w.h.advance(150);
  EXPECT_FALSE(w.h.mixer().isPlaying(note->snd));
}

// Once a one-shot has ended, its channel may carry somebody else's sound: lifting the finger must
// leave that sound alone.
TEST(Song2Band, LiftingAfterAOneShotEndedLeavesTheChannelsNextSoundAlone) {
  Song2World w;
  w.enterAndSettle();
  w.choose("bongo");
  const auto p = w.notePoint(2);
  w.h.touchDown(p.x, p.y);
  const auto voice = w.note(2)->snd;
  w.h.advance(w.scene()->instrumentSounds.at("bongo2").durationMs() + 100);
  ASSERT_FALSE(w.h.mixer().isPlaying(voice));
  // Another sound takes the channel the bongo has left.
  w.fillChannels();
  ASSERT_TRUE(w.h.isChannelPlaying(voice.channel));
  w.h.touchUp(p.x, p.y);
  // Longer than the 250 ms fade, so a fade started on the wrong sound would have silenced it by
  // now. The full volume checked below also rules out one still under way.
  w.h.advance(300);
  EXPECT_TRUE(w.h.isChannelPlaying(voice.channel)) << "the newcomer plays on";
  EXPECT_DOUBLE_EQ(w.h.mixer().getVolume(voice.channel), 1.0);
}

TEST(Song2Band, ASecondTouchDuringAJumpStartsItAgainFromTheRestingPlace) {
  Song2World w;
  w.enterAndSettle();
  w.choose("stars");
  auto note = w.note(6);
  const float rest = note->y;
  // The touches come 60 ms apart, each while the note is still up. Jumps begun from the current
  // height would add up and pass the limit of 30 within a few touches.
  for (int touch = 0; touch < 5; ++touch) {
    // Read anew for each touch, as the note is moving.
    const auto p = w.notePoint(6);
    w.h.tap(p.x, p.y);
    w.h.advance(60);
    EXPECT_LT(note->y, rest - 5) << "up it goes";
    EXPECT_GE(note->y, rest - 30.01f) << "never higher than one jump";
  }
  // The jump is over well before the swing, which still turns the note here and needs seconds more
  // to die down.
  w.h.advance(400);
  EXPECT_FLOAT_EQ(note->y, rest) << "back at its resting place";
  EXPECT_FALSE(note->posY);
  EXPECT_NE(note->rotation, 0.0f) << "still swinging";
  EXPECT_LE(std::abs(note->rotation), 0.65f);
  w.h.advance(5400);
  EXPECT_FLOAT_EQ(note->rotation, 0) << "the swing comes to rest";
}

TEST(Song2Band, AFingerSlidAcrossTheBandPlaysEachNoteItEntersAndFadesEachItLeaves) {
  Song2World w;
  w.enterAndSettle();
  w.choose("xylophone");
  // Across the lower ends of notes 1 to 5, which hang level on the xylophone.
  const float y = w.notePoint(5).y;
  const float from = w.notePoint(1).x, to = w.notePoint(5).x;
  w.h.touchDown(from, y);
  std::vector<int> played;
  // Logs each note once, in the order of first sounding. It looks at all nine, so a note beyond
  // the fifth that sounded by mistake would spoil the comparison.
  auto heard = [&] {
    for (int n = 1; n <= 9; ++n)
      if (w.note(n)->snd && (played.empty() || played.back() != n) && w.h.mixer().isPlaying(w.note(n)->snd))
        if (std::find(played.begin(), played.end(), n) == played.end()) played.push_back(n);
  };
  heard();
  for (int step = 1; step <= 40; ++step) {
    w.h.advance(frameMs);
    w.h.touchMove(from + (to - from) * static_cast<float>(step) / 40, y);
    heard();
  }
  EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5}));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(w.note(n)->_isFocus()) << "note " << n << " was let go";
  EXPECT_TRUE(w.note(5)->_isFocus());
  w.h.advance(300);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(w.h.mixer().isPlaying(w.note(n)->snd)) << "faded: note " << n;
  w.h.touchUp(to, y);
}

TEST(Song2Band, AFingerDrawnUpTheStringKeepsTheNoteAndOneDrawnOffEndsIt) {
  struct Case {
    const char* name;
    float dx, dy;  // from the picture's centre, where the finger ends
    bool sounds;
  } cases[] = {{"UpTheString", 0, -300, true},
               {"JustBelow", 0, 0, true},  // dy worked out below: 20 under the picture
               {"WellBelow", 0, 0, false},
               {"OffToTheSide", 200, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Song2World w;
    w.enterAndSettle();
    auto note = w.note(7);
    const auto p = w.notePoint(7);
    w.h.touchDown(p.x, p.y);
    // The bounds are read below, and a note still in the air would give a bottom edge up to 30 too
    // high.
    w.h.advance(400);  // the jump is over
    float dy = c.dy;
    const float bottom = note->contentBounds().yMax - p.y;
    // The finger may stray a little below the picture: 20 under its edge still holds the note, 40
    // under it lets go.
    if (std::string(c.name) == "JustBelow") dy = bottom + 20;
    if (std::string(c.name) == "WellBelow") dy = bottom + 40;
    for (int step = 1; step <= 10; ++step) {
      w.h.advance(frameMs);
      w.h.touchMove(p.x + c.dx * static_cast<float>(step) / 10, p.y + dy * static_cast<float>(step) / 10);
    }
    w.h.advance(300);
    EXPECT_EQ(w.h.mixer().isPlaying(note->snd), c.sounds);
    EXPECT_EQ(note->_isFocus(), c.sounds);
  }
}

TEST(Song2Band, TwoFingersOnOneLoopingNoteEachEndTheirOwnVoice) {
  Song2World w;
  w.enterAndSettle();
  auto note = w.note(2);
  const auto p = w.notePoint(2);
  w.h.touchDown(p.x, p.y, 1);
  // Copied before the second finger lands, because the note keeps only its latest voice in snd.
  const auto first = note->snd;
  w.h.advance(200);
  w.h.touchDown(p.x + 5, p.y, 2);
  const auto second = note->snd;
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.channel, second.channel) << "a voice each";
  w.h.touchUp(p.x, p.y, 1);
  w.h.advance(300);
  EXPECT_FALSE(w.h.mixer().isPlaying(first)) << "the first finger's voice ended with it";
  EXPECT_TRUE(w.h.mixer().isPlaying(second));
  EXPECT_TRUE(note->shake.isRunning()) << "still held, still rocking";
  w.h.touchUp(p.x, p.y, 2);
  w.h.advance(300);
  EXPECT_FALSE(w.h.mixer().isPlaying(second));
  // Counts every channel, so a voice that no handle here refers to would show up too.
  EXPECT_EQ(w.playingChannels(), 1) << "only the song is left";
}

TEST(Song2Band, AHeldLoopEndsWhenTheInstrumentIsSwitched) {
  Song2World w;
  w.enterAndSettle();
  auto held = w.note(9);
  const auto p = w.notePoint(9);
  // Finger 3 stays down while the icon is tapped, so the switch itself has to end the voice and
  // free the finger.
  w.h.touchDown(p.x, p.y, 3);
  ASSERT_TRUE(w.h.mixer().isPlaying(held->snd));
  w.choose("violin", false);  // another finger taps the violin's icon
  w.h.advance(300);
  EXPECT_FALSE(w.h.mixer().isPlaying(held->snd)) << "faded out with the switch";
  EXPECT_FALSE(w.h.runtime().input().focusOf(3)) << "the finger is let go";
  // With the 300 before, this completes the switch, so the finger lifts when its note is no longer
  // on stage.
  w.h.advance(700);
  w.h.touchUp(p.x, p.y, 3);  // lifting later finds nothing to end
  EXPECT_EQ(w.band().currentInstrument(), "violin");
  EXPECT_FALSE(w.playing("angel9.wav"));
}

TEST(Song2Band, WithEveryChannelBusyNotesStaySilentButStillMove) {
  Song2World w;
  w.enterAndSettle();
  EXPECT_EQ(w.fillChannels(), engine::Mixer::channelCount - 1);  // the song has channel 1
  auto note = w.note(3);
  const float rest = note->y;
  const auto p = w.notePoint(3);
  // The jump and the swing start without a voice, but the rocking depends on one.
  w.h.tap(p.x, p.y);
  EXPECT_FALSE(note->snd);
  w.h.advance(60);
  EXPECT_LT(note->y, rest);
  EXPECT_NE(note->rotation, 0.0f);
  EXPECT_FALSE(note->shake.isRunning()) << "no voice, nothing rocks";
}

TEST(Song2Band, SeveralFingersPlaySeveralNotesTogether) {
  Song2World w;
  w.enterAndSettle();
  w.choose("harps");
  for (int n = 1; n <= 9; ++n) {
    const auto p = w.notePoint(n);
    // Each note gets its own finger number, and none is lifted. No time is advanced before the
    // count, so even short sounds are all still playing; with the song they need ten channels.
    w.h.touchDown(p.x, p.y, n);
  }
  int sounding = 0;
  for (int n = 1; n <= 9; ++n) sounding += w.h.mixer().isPlaying(w.note(n)->snd) ? 1 : 0;
  EXPECT_EQ(sounding, 9);
  EXPECT_TRUE(w.playing("harp1.mp3"));
  EXPECT_TRUE(w.playing("harp9.mp3"));
}

}  // namespace
