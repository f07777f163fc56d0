// Fade curves and durations, and loop counts, counted in frames on the null device.
#include <gtest/gtest.h>

#include "tests/audio/null_mixer.hpp"

namespace {

using engine::CompletionEvent;
using engine::Mixer;

constexpr int rate = audio_testing::NullMixerTest::rate;

struct FadeTest : audio_testing::NullMixerTest {
  // Four seconds of a constant 0.5, so an output sample divided by 0.5 is the gain at that frame,
  // and the sound is long enough that no test here runs off its end.
  engine::AudioSource ones = mixer.soundFromSamples("ones", std::vector<float>(rate * 4, 0.5f), 1, rate);
};

// The volume set before the play is the fade's target: frame n has gain 0.8 * n / 480, so frame
// 240 reads 0.2 and frame 480 is the first at the full 0.4. Output is interleaved stereo, hence
// the index 2 * n.
TEST_F(FadeTest, FadeInRampsLinearlyFromSilenceToTheChannelVolume) {
  mixer.setVolume(11, 0.8);
  const int ch = mixer.play(ones, {.channel = 11, .loops = Mixer::forever, .fadeInMs = 10});  // 480 frames
  ASSERT_EQ(ch, 11);
  EXPECT_DOUBLE_EQ(mixer.getVolume(ch), 0.0);
  const auto out = device.pull(600);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_NEAR(out[2 * 240], 0.5f * 0.8f * 0.5f, 1e-6);
  EXPECT_NEAR(out[2 * 479], 0.5f * 0.8f * 479 / 480, 1e-6);
  EXPECT_FLOAT_EQ(out[2 * 480], 0.4f);
  EXPECT_FLOAT_EQ(out[2 * 599], 0.4f);
  EXPECT_NEAR(mixer.getVolume(ch), 0.8, 1e-6);
}

TEST_F(FadeTest, GetVolumeFollowsAFadeInProgress) {
  const int ch = mixer.play(ones, {.fadeInMs = 4000});
  device.pull(rate);  // one of four seconds
  EXPECT_NEAR(mixer.getVolume(ch), 0.25, 1e-4);
}

TEST_F(FadeTest, FadeOutLastsItsTimeThenStopsAtVolumeZero) {
  std::vector<bool> completed;
  // The callback fills a local by reference and runs from dispatchCompletions(), not from pull().
  const int ch =
      mixer.play(ones, {.onComplete = [&](const CompletionEvent& e) { completed.push_back(e.completed); }});
  device.pull(100);
  mixer.fadeOut(ch, 250);  // 12000 frames
  // Runs 100 frames past the fade. Frame 11999 still carries a trace of sound and frame 12000 is
  // exactly zero, which pins the end to one frame.
  const auto out = device.pull(12100);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_NEAR(out[2 * 6000], 0.25f, 1e-4);
  EXPECT_GT(out[2 * 11999], 0.0f);
  EXPECT_EQ(out[2 * 12000], 0.0f);
  EXPECT_FALSE(mixer.isChannelPlaying(ch));
  EXPECT_DOUBLE_EQ(mixer.getVolume(ch), 0.0);
  mixer.dispatchCompletions();
  EXPECT_EQ(completed, std::vector<bool>{false});

  // A finished fade-out leaves the channel's volume at 0, so a new play on it would be silent
  // without this.
  mixer.setVolume(ch, 1.0);
  mixer.play(ones, {.channel = ch});
  EXPECT_FLOAT_EQ(device.pull(1)[0], 0.5f) << "the next play is heard once the volume is set again";
}

TEST_F(FadeTest, FadeOutDuringAFadeInStartsFromWhereTheFadeIsAndIdleChannelsGoToZero) {
  const int ch = mixer.play(ones, {.loops = Mixer::forever, .fadeInMs = 1000});
  // Halfway through the fade-in the gain is 0.5. The 100 ms fade-out starts there, so 50 ms later
  // it reads 0.25, not 0.5.
  device.pull(rate / 2);
  mixer.fadeOut(ch, 100);
  EXPECT_NEAR(mixer.getVolume(ch), 0.5, 1e-4);
  device.pull(rate / 20);
  EXPECT_NEAR(mixer.getVolume(ch), 0.25, 1e-3);
  device.pull(rate / 20);
  EXPECT_FALSE(mixer.isChannelPlaying(ch));

  // Nothing plays on these channels, so the volume must drop at once, with no frames pulled, even
  // for a fade of zero length.
  mixer.setVolume(20, 1.0);
  mixer.fadeOut(20, 800);
  EXPECT_DOUBLE_EQ(mixer.getVolume(20), 0.0);
  mixer.fadeOut(21, 0);
  EXPECT_DOUBLE_EQ(mixer.getVolume(21), 0.0);
}

TEST_F(FadeTest, SettingTheVolumeCancelsAFade) {
  const int ch = mixer.play(ones, {.fadeInMs = 1000});
  device.pull(100);
  mixer.setVolume(ch, 0.5);
  EXPECT_FLOAT_EQ(device.pull(1)[0], 0.25f);
  mixer.fadeOut(ch, 1000);
  device.pull(100);
  mixer.setVolume(ch, 1.0);
  // Two seconds outlast the cancelled one-second fade but not the four-second sound, so a stop
  // here could only come from the fade.
  device.pull(rate * 2);
  EXPECT_TRUE(mixer.isChannelPlaying(ch)) << "the fade-out was called off";
}

struct LoopCase {
  // Repeats after the first pass: 3 gives four passes of 100 frames, 400 in all.
  int loops;
  int64_t expectedFrames;
};

class LoopTest : public FadeTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PlaysThePassCountThenCompletesOnce) {
  const auto sound = mixer.soundFromSamples("ramp", std::vector<float>(100, 0.25f), 1, rate);
  int completions = 0;
  const int ch = mixer.play(sound, {.loops = GetParam().loops, .onComplete = [&](const CompletionEvent& e) {
                                      // An interrupted play adds 100, so a total of 1 means
                                      // exactly one completion, and a natural one.
                                      completions += e.completed ? 1 : 100;
                                    }});
  // Longer than the longest case (900 frames), so each case ends within this pull.
  const auto out = device.pull(1000);
  int64_t heard = 0;
  for (size_t i = 0; i < out.size(); i += 2) heard += out[i] != 0.0f;
  EXPECT_EQ(heard, GetParam().expectedFrames);
  EXPECT_FALSE(mixer.isChannelPlaying(ch));
  mixer.dispatchCompletions();
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, LoopTest,
                         ::testing::Values(LoopCase{0, 100}, LoopCase{1, 200}, LoopCase{3, 400},
                                           LoopCase{8, 900}));

TEST_F(FadeTest, ForeverLoopsUntilStopped) {
  const auto sound = mixer.soundFromSamples("short", std::vector<float>(100, 0.25f), 1, rate);
  // Starts true so that only the callback can make it false.
  bool completed = true;
  const int ch = mixer.play(sound, {.loops = Mixer::forever, .onComplete = [&](const CompletionEvent& e) {
                                      completed = e.completed;
                                    }});
  const auto out = device.pull(10000);
  EXPECT_FLOAT_EQ(out[2 * 9999], 0.25f);
  EXPECT_TRUE(mixer.isChannelPlaying(ch));
  mixer.stop(ch);
  mixer.dispatchCompletions();
  EXPECT_FALSE(completed);
}

TEST_F(FadeTest, RewindRestartsAWholeSoundOnItsChannels) {
  std::vector<float> samples;
  // Each frame has its own value: without the rewind the next one read would be 501 / 2000, not 1
  // / 2000.
  for (int i = 0; i < 1000; ++i) samples.push_back(float(i + 1) / 2000);
  const auto sound = mixer.soundFromSamples("ramp", samples, 1, rate);
  mixer.play(sound);
  device.pull(500);
  mixer.rewind(sound);
  EXPECT_FLOAT_EQ(device.pull(1)[0], 1.0f / 2000);
}

}  // namespace
