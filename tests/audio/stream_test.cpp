// Streams: decoded ahead into a ring while they play, rewindable, loopable, several at once.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/audio_fixtures.hpp"
#include "tests/audio/null_mixer.hpp"

namespace {

using engine::CompletionEvent;
using engine::Mixer;

// Plays files through streams and compares what the null device gives with what was written to
// them. Many of the files are ramps whose value tells the frame number, so one sample shows which
// place in the file is being heard. A stream keeps its own place: stopping leaves it there,
// rewinding or a natural end puts it back to the start, and playing goes on from it. As the stream
// and not the channel owns that place, it can sound on only one channel at a time.
constexpr int rate = audio_testing::NullMixerTest::rate;

struct StreamTest : audio_testing::NullMixerTest {
  audio_testing::TempFolder folder;

  // A mono float WAV at the device rate, so that what is heard must equal what was written.
  std::string writeRamp(const std::string& name, int64_t frames) {
    const auto path = folder.file(name);
    // Frame n holds (n + 1) * 1e-6, so even frame 0 differs from silence, and 200000 frames reach
    // only 0.2.
    EXPECT_TRUE(audio_testing::writeSoundFile(path, audio_testing::ramp(frames, 1e-6f), 1, rate));
    return path;
  }
};

TEST_F(StreamTest, PlaysAFileLongerThanItsBufferSampleExactlyAndCompletes) {
  constexpr int64_t frames = 200000;  // several times the decode-ahead ring
  const auto stream = mixer.openStream(writeRamp("long.wav", frames));
  ASSERT_TRUE(stream.isStream());
  EXPECT_EQ(stream.frames(), frames);
  bool completed = false;
  const int ch =
      mixer.play(stream, {.onComplete = [&](const CompletionEvent& e) { completed = e.completed; }});
  const auto out = device.pull(frames + 100);
  // Looks at spots along the whole file; a frame lost or repeated at a refill would shift every
  // later value. The last frame is checked on its own because the stride may pass over it.
  for (int64_t i = 0; i < frames; i += 997) ASSERT_FLOAT_EQ(out[size_t(2 * i)], float(i + 1) * 1e-6f) << i;
  EXPECT_FLOAT_EQ(out[size_t(2 * (frames - 1))], float(frames) * 1e-6f);
  EXPECT_EQ(out[size_t(2 * frames)], 0.0f);
  EXPECT_FALSE(mixer.isChannelPlaying(ch));
  // The whole file was pulled in one call, and still the mixer never found the ring empty.
  EXPECT_EQ(mixer.streamUnderruns(), 0);
  mixer.dispatchCompletions();
  EXPECT_TRUE(completed);
}

TEST_F(StreamTest, RewindGivesTheSameFirstSamples) {
  audio_testing::writeSoundFile(folder.file("song.mp3"), audio_testing::sine(44100 * 2, 330, 44100), 1, 44100,
                                true);
  for (const auto& path : {writeRamp("song.wav", 100000), folder.file("song.mp3")}) {
    const auto stream = mixer.openStream(path);
    ASSERT_TRUE(stream.valid()) << path;
    mixer.play(stream, {.channel = 1});
    // The reference is the stream's own first output, not the samples written, so the losses of
    // MP3 coding do not matter.
    const auto first = device.pull(4000);
    device.pull(30000);

    // The ring still holds frames decoded for the old place; none of them may be heard after the
    // rewind.
    mixer.rewind(stream);  // while playing
    EXPECT_EQ(device.pull(4000), first) << path;

    mixer.stop(1);
    mixer.rewind(stream);  // while stopped
    mixer.play(stream, {.channel = 1});
    EXPECT_EQ(device.pull(4000), first) << path;
    mixer.stop(1);
  }
}

TEST_F(StreamTest, StopKeepsThePlaceAndANaturalEndStartsOverNextTime) {
  const auto stream = mixer.openStream(writeRamp("song.wav", 5000));
  mixer.play(stream);
  device.pull(1000);
  mixer.stop(1);
  mixer.play(stream);
  // Frames 0 to 999 were heard before the stop, so the next one is frame 1000, with the value
  // 1001e-6.
  EXPECT_FLOAT_EQ(device.pull(1)[0], 1001e-6f) << "a stopped stream goes on where it was";
  // Only 3999 frames are left, so this pull runs past the end and frees the channel.
  device.pull(5000);
  EXPECT_FALSE(mixer.isChannelPlaying(1));
  mixer.play(stream);
  EXPECT_FLOAT_EQ(device.pull(1)[0], 1e-6f) << "after its end it plays from the start";
}

TEST_F(StreamTest, LoopsRepeatThePassExactly) {
  const auto stream = mixer.openStream(writeRamp("loop.wav", 3000));
  int completions = 0;
  // `loops` counts the repeats after the first pass: 2 means three passes, or 9000 frames, with
  // one completion after the last.
  mixer.play(stream, {.loops = 2, .onComplete = [&](const CompletionEvent&) { ++completions; }});
  const auto out = device.pull(10000);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_FLOAT_EQ(out[size_t(2 * (pass * 3000))], 1e-6f) << pass;
    EXPECT_FLOAT_EQ(out[size_t(2 * (pass * 3000 + 2999))], 3000e-6f) << pass;
  }
  EXPECT_EQ(out[2 * 9000], 0.0f);
  mixer.dispatchCompletions();
  EXPECT_EQ(completions, 1);
}

TEST_F(StreamTest, LoopsOfAFileAtAnotherRateJoinWithoutASeam) {
  // One second of a 441 Hz cosine at 44.1 kHz: whole cycles, so looped it is one endless tone. It
  // starts at its peak, where a seam that the rate conversion dips or stretches shows most.
  constexpr int fileRate = 44100;
  constexpr double hz = 441;
  std::vector<float> tone(fileRate);
  // 441 Hz at 44100 samples a second is 100 samples a cycle, so the file ends exactly where a new
  // cycle would begin.
  for (int i = 0; i < fileRate; ++i) tone[size_t(i)] = 0.5f * float(std::cos(2 * M_PI * hz * i / fileRate));
  const auto path = folder.file("held.wav");
  ASSERT_TRUE(audio_testing::writeSoundFile(path, tone, 1, fileRate));

  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "stream" : "whole sound");
    const auto source = streamed ? mixer.openStream(path) : mixer.loadSound(path);
    ASSERT_EQ(source.frames(), rate) << "one second at the device rate, not a frame more";
    bool completed = false;
    mixer.play(source,
               {.loops = 2, .onComplete = [&](const CompletionEvent& e) { completed = e.completed; }});
    const auto out = device.pull(3 * rate + 10);
    double worst = 0;
    int64_t worstAt = 0;
    // The very first frames rise from silence as any start does; the seams are what count.
    for (int64_t i = 64; i < 3 * rate; ++i) {
      // The phase runs on over all three passes without starting again. This fits because each
      // pass holds 441 whole cycles, and any slip at a seam shows as a difference.
      const double expected = 0.5 * std::cos(2 * M_PI * hz * double(i) / rate);
      if (std::abs(out[size_t(2 * i)] - expected) > worst) {
        worst = std::abs(out[size_t(2 * i)] - expected);
        worstAt = i;
      }
    }
    // Turns the worst frame into a place within a pass: 48010 reads as 10 frames into pass 2.
    EXPECT_LT(worst, 0.005) << "the tone breaks " << worstAt % rate << " frames into pass "
                            << worstAt / rate + 1;
    EXPECT_EQ(out[size_t(2 * 3 * rate)], 0.0f) << "three passes, then silence";
    mixer.dispatchCompletions();
    EXPECT_TRUE(completed);
  }
}

TEST_F(StreamTest, SeveralStreamsPlayTogetherAndOneStreamMovesBetweenChannels) {
  const auto music = mixer.openStream(writeRamp("main.wav", 50000));
  const auto fall = mixer.openStream(writeRamp("fall.wav", 20000));
  mixer.play(music, {.channel = 11, .loops = Mixer::forever});
  mixer.play(fall);
  const auto out = device.pull(10);
  // Both ramps are at their first frame, so the sum is 1e-6 + 1e-6.
  EXPECT_FLOAT_EQ(out[0], 2e-6f);

  std::vector<std::pair<int, bool>> heard;
  // Moves the stream from channel 1 to 3. The earlier play had no callback, so its stop leaves
  // nothing in `heard`.
  mixer.play(fall, {.channel = 3, .onComplete = [&](const CompletionEvent& e) {
                      heard.emplace_back(e.channel, e.completed);
                    }});
  EXPECT_FALSE(mixer.isChannelPlaying(1)) << "a stream plays on one channel at a time";
  EXPECT_TRUE(mixer.isChannelPlaying(3));
  // Longer than what is left of the 20000-frame stream, which therefore ends, while the looping
  // one on channel 11 goes on.
  device.pull(30000);
  mixer.dispatchCompletions();
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{3, true}}));
  EXPECT_TRUE(mixer.isChannelPlaying(11));
}

TEST_F(StreamTest, AStreamWhoseFileWentAwayEndsInsteadOfHoldingItsChannel) {
  const auto path = writeRamp("fall.wav", 5000);
  const auto stream = mixer.openStream(path);
  std::filesystem::remove(path);
  mixer.rewind(stream);  // reopens the file, which is gone
  std::vector<bool> heard;
  // Played twice to show that the stream ends promptly on a later play as well, not just on the
  // first after the failed rewind.
  for (int play = 0; play < 2; ++play) {
    mixer.play(stream, {.onComplete = [&](const CompletionEvent& e) { heard.push_back(e.completed); }});
    device.pull(1024);
    EXPECT_FALSE(mixer.isChannelPlaying(1)) << "play " << play + 1;
    mixer.dispatchCompletions();
  }
  // Running out of data counts as a natural end and not as a stop, so completed is true both
  // times.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(StreamTest, ReleasingAPlayingStreamStopsItAndFreesIt) {
  auto stream = mixer.openStream(writeRamp("song.wav", 100000));
  // Starts as true so that the final false proves the callback ran and reported a stop.
  bool completed = true;
  mixer.play(stream, {.onComplete = [&](const CompletionEvent& e) { completed = e.completed; }});
  device.pull(2000);
  mixer.release(stream);
  EXPECT_FALSE(mixer.isChannelPlaying(1));
  EXPECT_EQ(device.pull(10)[0], 0.0f);
  mixer.dispatchCompletions();
  EXPECT_FALSE(completed);
}

}  // namespace
