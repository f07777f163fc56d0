// The sound set and the music set on the null device, with small sound files in a scratch asset
// tree: a table of the behaviours the song scenes rely on.
#include <gtest/gtest.h>

#include <functional>

#include "app/libs/musicClass.hpp"
#include "app/libs/soundClass.hpp"
#include "engine/core/log.hpp"
#include "tests/audio/audio_fixtures.hpp"
#include "tests/audio/null_mixer.hpp"

namespace {

using audio_testing::NullMixerTest;
// Plays generated effects and a song through one mixer and checks the rendered levels, channel
// numbers, completions and log lines. Each table row is a scenario run on its own World: it loads
// one or both sets, plays by key, moves time on by pulling or stepping the device, then reads what
// sounded or what the mixer holds. Both sets share that mixer, so whether the music is loaded
// decides which channel an effect gets. Completions wait in a queue until they are dispatched, and
// several rows check the state between those two moments.
constexpr int rate = NullMixerTest::rate;

// Each effect holds one level on both sides, so a pulled frame tells what plays.
constexpr float popLevel = 0.125f;      // song1/sfx/pop1.wav
constexpr float violinLevel = 0.25f;    // song1/sfx/violin3.wav
constexpr int64_t effectFrames = 4800;  // 100 ms

// Member order matters: both sets take the folder's path and the base class's mixer in their
// initialisers, so assets must be declared before them.
struct World : NullMixerTest {
  audio_testing::TempFolder assets;
  app::soundClass sounds{mixer, assets.path()};
  app::musicClass music{mixer, assets.path()};
  engine::LogCapture log;

  World() {
    write("song1/sfx/pop1.wav", std::vector<float>(effectFrames, popLevel));
    write("song1/sfx/violin3.wav", std::vector<float>(effectFrames, violinLevel));
    write("song1/sfx/zoom.mp3", audio_testing::sine(rate, 440, rate), true);
    write("song1/music/song.wav", audio_testing::ramp(rate / 2, 1e-6f));  // 500 ms
  }
  // A fatal gtest assertion returns from the function it stands in and therefore needs a void one,
  // which a constructor cannot be. A failed write ends only this call, and the constructor goes on
  // to the next file.
  void write(const std::string& relative, const std::vector<float>& mono, bool mp3 = false) {
    ASSERT_TRUE(audio_testing::writeSoundFile(assets.file(relative), mono, 1, rate, mp3));
  }
  // Once the music's init has run, channel 1 is reserved, so effects played without a named
  // channel start at 2. Rows that call only sounds.init get channel 1 instead.
  void loadScene() {
    sounds.init("song1/sfx", {"pop1.wav", "violin3.wav", "zoom.mp3"});
    music.init("song1/music", {"song.wav"});
  }
  // Frames are interleaved left, right, so the left sample of the last pulled frame is at 2 *
  // (frames - 1): index 18 for 10 frames. The pull also moves playback on by that many frames.
  float leftAfter(int64_t frames) { return device.pull(frames).at(size_t(2 * (frames - 1))); }
  // Renders `ms` and delivers completions, as one runtime step would.
  void step(double ms) {
    // Rendering must come first: a sound that ends within these milliseconds queues its
    // completion, and the dispatch then delivers it in the same step.
    device.advance(ms);
    mixer.dispatchCompletions();
  }
};

// A row's function gets the fixture itself, so it can reach both sets, the mixer, the device and
// the log.
struct PlayerCase {
  const char* name;
  std::function<void(World&)> run;
};

const PlayerCase cases[] = {
    {"KeysDropTheExtensionAndFilesLieInTheFolder",
     [](World& w) {
       EXPECT_EQ(app::soundKey("pop1.mp3"), "pop1");
       EXPECT_EQ(app::soundKey("violin3.wav"), "violin3");
       // Only the sound extensions are cut off; any other name stays whole as its key.
       EXPECT_EQ(app::soundKey("notes.txt"), "notes.txt");
       w.loadScene();
       EXPECT_EQ(w.sounds.sfx().size(), 3u);
       EXPECT_TRUE(w.sounds.sfx().contains("zoom"));
       EXPECT_TRUE(w.music.music().at("song").isStream());
       EXPECT_FALSE(w.sounds.sfx().at("pop1").isStream()) << "effects are loaded whole";
     }},
    {"AMissingFileLeavesNoEntryAndTheOthersLoad",
     [](World& w) {
       w.sounds.init("song1/sfx", {"pop1.wav", "nothere.mp3", "violin3.wav"});
       EXPECT_EQ(w.sounds.sfx().size(), 2u);
       EXPECT_FALSE(w.sounds.sfx().contains("nothere"));
       EXPECT_TRUE(w.log.contains("nothere.mp3"));
       // The empty result means there was no such sound to play, as opposed to 0, which means the
       // sound exists but every channel was busy.
       EXPECT_EQ(w.sounds.play("nothere"), std::nullopt);
     }},
    {"InitReplacesThePreviousMap",
     [](World& w) {
       w.sounds.init("song1/sfx", {"pop1.wav"});
       w.sounds.init("song1/sfx", {"violin3.wav"});
       EXPECT_EQ(w.sounds.play("pop1"), std::nullopt);
       // Channel 1 is free here, since no music was loaded to reserve it.
       EXPECT_EQ(w.sounds.play("violin3"), 1);
     }},
    {"PlayTakesTheFirstFreeChannelAtTheGivenVolume",
     [](World& w) {
       w.sounds.init("song1/sfx", {"pop1.wav"});
       EXPECT_EQ(w.sounds.play("pop1", {.volume = 0.5}), 1);
       // 0.125 at volume 0.5 gives 0.0625 in each pulled frame.
       EXPECT_FLOAT_EQ(w.leftAfter(10), popLevel * 0.5f);
     }},
    {"NamedChannelFiveReplacesWhatPlaysThere",
     [](World& w) {
       w.loadScene();
       std::vector<bool> firstEnded;
       w.sounds.play("pop1", {.channel = 5, .onComplete = [&](const engine::CompletionEvent& e) {
                                firstEnded.push_back(e.completed);
                              }});
       EXPECT_EQ(w.sounds.play("violin3", {.channel = 5}), 5);
       // Had both effects sounded, the level would be 0.125 + 0.25 = 0.375.
       EXPECT_FLOAT_EQ(w.leftAfter(10), violinLevel) << "only the new effect sounds";
       w.mixer.dispatchCompletions();
       // The replaced effect still gets its one completion, marked as not completed, and only at
       // the dispatch.
       EXPECT_EQ(firstEnded, std::vector<bool>{false});
     }},
    {"TheSameKeyTwicePlaysTwiceAtOnce",
     [](World& w) {
       w.loadScene();
       EXPECT_EQ(w.sounds.play("pop1"), 2) << "channel 1 is the music's";
       EXPECT_EQ(w.sounds.play("pop1"), 3);
       EXPECT_FLOAT_EQ(w.leftAfter(10), 2 * popLevel);
     }},
    {"NoFreeChannelPlaysNothingAndReturnsZero",
     [](World& w) {
       w.sounds.init("song1/sfx", {"pop1.wav"});
       // Without music no channel is reserved, so the loop can fill all of them, from 1 up to
       // channelCount.
       for (int i = 1; i <= engine::Mixer::channelCount; ++i) ASSERT_EQ(w.sounds.play("pop1"), i);
       bool called = false;
       EXPECT_EQ(
           w.sounds.play("pop1", {.onComplete = [&](const engine::CompletionEvent&) { called = true; }}), 0);
       // 200 ms outlasts the 100 ms effects, so every queued completion has been delivered by the
       // next check.
       w.step(200);
       EXPECT_FALSE(called) << "nothing played, so nothing ends";
     }},
    {"AnUnknownKeyOrAPlayBeforeInitIsLoggedOnceWithItsFix",
     [](World& w) {
       w.sounds.play("pop1");
       EXPECT_EQ(w.log.count("\"pop1\" played before any sounds were loaded; call loadSound()"), 1);
       w.sounds.init("song1/sfx", {"pop1.wav", "nothere.mp3"});
       // Counting all lines, not one message, shows that playing a key whose file failed to load
       // adds nothing of any kind to the log.
       const auto before = w.log.lines().size();
       w.sounds.play("nothere");
       EXPECT_EQ(w.log.lines().size(), before) << "the failed file was logged when it was loaded";
       w.sounds.play("drum");
       w.sounds.play("drum");
       // The second play of the same unknown key is silent, and the list of loaded keys leaves out
       // the file that failed.
       EXPECT_EQ(w.log.count("no sound \"drum\" in song1/sfx (loaded: pop1); add \"drum.mp3\" to the song's sfxFiles"), 1);
       w.sounds.cleanUp();
       w.sounds.play("whistle");
       EXPECT_FALSE(w.log.contains("whistle")) << "a late play after leaving is no mistake";
     }},
    {"UnknownKeysAndPlaysBeforeInitOrAfterCleanUpDoNothing",
     [](World& w) {
       EXPECT_EQ(w.sounds.play("pop1"), std::nullopt);
       EXPECT_EQ(w.music.playWithCallback("song", [] {}), std::nullopt);
       EXPECT_EQ(w.music.play("song"), std::nullopt);
       w.loadScene();
       EXPECT_EQ(w.sounds.play("drum"), std::nullopt);
       EXPECT_EQ(w.music.play("intro"), std::nullopt);
       w.sounds.cleanUp();
       w.music.cleanUp();
       EXPECT_EQ(w.sounds.play("pop1"), std::nullopt);
       EXPECT_EQ(w.music.playWithCallback("song", [] {}), std::nullopt);
       EXPECT_FALSE(w.mixer.isChannelPlaying(1));
     }},
    {"AFadeOutLeavesVolumeZeroAndTheNextPlaySetsItAgain",
     [](World& w) {
       w.loadScene();
       // This row needs the long effect: pop1 lasts 100 ms and would end before the 500 ms fade
       // does.
       const int channel = *w.sounds.play("zoom");
       w.mixer.fadeOut(channel, 500);
       w.step(600);
       EXPECT_DOUBLE_EQ(w.mixer.getVolume(channel), 0.0);
       // The faded channel is named on purpose. Its volume is still 0, so the effect would be
       // silent if play did not set the volume even when none is given.
       EXPECT_EQ(w.sounds.play("pop1", {.channel = channel}), channel);
       EXPECT_DOUBLE_EQ(w.mixer.getVolume(channel), 1.0);
       EXPECT_FLOAT_EQ(w.leftAfter(10), popLevel);
     }},
    {"TheMusicReservesChannelOneUntilItsCleanUp",
     [](World& w) {
       w.mixer.reserveChannels(4);
       w.loadScene();
       EXPECT_EQ(w.mixer.reservedChannels(), 1) << "init clears older reservations";
       EXPECT_EQ(w.sounds.play("pop1"), 2);
       // Effects already playing keep their channels; giving up the reservation only makes channel
       // 1 available to the next play.
       w.music.cleanUp();
       EXPECT_EQ(w.mixer.reservedChannels(), 0);
       EXPECT_EQ(w.sounds.play("pop1"), 1);
     }},
    {"TheSongCallsBackOnlyWhenItPlayedToItsEnd",
     [](World& w) {
       w.loadScene();
       int ends = 0;
       EXPECT_EQ(w.music.playWithCallback("song", [&] { ++ends; }), 1);
       // The song lasts 500 ms, so it is still playing at 400 and has ended by 600.
       w.step(400);
       EXPECT_EQ(ends, 0);
       w.step(200);
       EXPECT_EQ(ends, 1);
       EXPECT_FALSE(w.mixer.isChannelPlaying(1));
     }},
    {"StoppingChannelOneNeverCallsBackAndPlayingAgainStartsFromTheTop",
     [](World& w) {
       w.loadScene();
       int ends = 0;
       w.music.playWithCallback("song", [&] { ++ends; });
       // The song is a ramp, so a sample's value tells the position in it. Its first value is
       // above zero, which also tells the start from silence.
       const float firstFrame = w.device.pull(1)[0];
       w.step(300);
       w.mixer.stop(1);
       // 300 + 500 ms goes past the point where the song would have ended by itself, so a callback
       // left behind would have fired by now.
       w.step(500);
       EXPECT_EQ(ends, 0);
       w.music.playWithCallback("song", [&] { ++ends; });
       EXPECT_FLOAT_EQ(w.device.pull(1)[0], firstFrame);
       EXPECT_FLOAT_EQ(firstFrame, 1e-6f);
     }},
    {"MusicPlayUsesTheGivenVolumeAndRestartsTheSong",
     [](World& w) {
       w.loadScene();
       // A leftover channel volume must not carry over: play sets its own, either the 0.5 given or
       // 1.0 by default.
       w.mixer.setVolume(1, 0.2);
       EXPECT_EQ(w.music.play("song", 0.5), 1);
       EXPECT_DOUBLE_EQ(w.mixer.getVolume(1), 0.5);
       w.step(100);
       // The song is still playing, 100 ms in, so this replaces it on its own channel and begins
       // again at the first frame of the ramp.
       EXPECT_EQ(w.music.play("song"), 1);
       EXPECT_DOUBLE_EQ(w.mixer.getVolume(1), 1.0);
       EXPECT_FLOAT_EQ(w.device.pull(1)[0], 1e-6f);
     }},
    {"CleanUpStopsAllResetsVolumesAndReservationsAndRepeatsSafely",
     [](World& w) {
       w.loadScene();
       std::vector<bool> heard;
       auto record = [&](const engine::CompletionEvent& e) { heard.push_back(e.completed); };
       w.music.playWithCallback("song", [] { FAIL() << "stopped songs do not call back"; });
       w.sounds.play("zoom", {.volume = 0.3, .onComplete = record});
       // Channel 30 plays nothing, so this shows that the reset covers idle channels as well as
       // those the sets used.
       w.mixer.setVolume(30, 0.0);
       w.sounds.cleanUp();
       w.music.cleanUp();
       EXPECT_TRUE(heard.empty()) << "completions come later, on the event thread";
       w.mixer.dispatchCompletions();
       EXPECT_EQ(heard, std::vector<bool>{false});
       for (int channel = 1; channel <= engine::Mixer::channelCount; ++channel) {
         EXPECT_FALSE(w.mixer.isChannelPlaying(channel));
         EXPECT_DOUBLE_EQ(w.mixer.getVolume(channel), 1.0);
       }
       EXPECT_EQ(w.mixer.reservedChannels(), 0);
       EXPECT_TRUE(w.sounds.sfx().empty());
       EXPECT_TRUE(w.music.music().empty());
       w.sounds.cleanUp();
       w.music.cleanUp();
       EXPECT_EQ(w.leftAfter(10), 0.0f);
     }},
    {"ALateCompletionAfterCleanUpFindsNothingToPlay",
     [](World& w) {
       w.loadScene();
       // Starting at 99 proves that the callback ran: had the variable begun empty, the last check
       // would pass even without a call.
       std::optional<int> late = 99;
       w.sounds.play("zoom",
                     {.onComplete = [&](const engine::CompletionEvent&) { late = w.sounds.play("pop1"); }});
       w.sounds.cleanUp();
       w.step(20);
       EXPECT_EQ(late, std::nullopt);
       EXPECT_FALSE(w.mixer.isChannelPlaying(1));
     }},
};

// gtest builds a new object for each row, so no files, reservations or queued completions pass
// from one row to the next.
class PlayersTest : public World, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayersTest, Behaves) {
  GetParam().run(*this);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(SoundAndMusicSets, PlayersTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
