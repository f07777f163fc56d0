// The audio system inside the runtime's step: headless sound keeps time with the stepped clock,
// and completions arrive only during a step, after input and before timers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_system.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

struct RuntimeAudioTest : ::testing::Test {
  engine::Runtime runtime;
  engine::AudioSystem audio{{.headless = true, .sampleRate = 48000}};
  engine::AudioSource beep = audio.mixer().soundFromSamples("beep", std::vector<float>(4800, 0.1f), 1, 48000);
  RuntimeAudioTest() { audio.attachTo(runtime); }
};

TEST_F(RuntimeAudioTest, ASoundEndsWithTheSteppedClockAndReportsWithinTheStep) {
  double heardAt = -1;
  audio.mixer().play(beep, {.onComplete = [&](const engine::CompletionEvent& e) {
                       if (e.completed) heardAt = runtime.elapsedMs();
                     }});
  runtime.advance(90);
  EXPECT_LT(heardAt, 0);
  EXPECT_TRUE(audio.mixer().isChannelPlaying(1));
  runtime.advance(20);
  EXPECT_NEAR(heardAt, 100, runtime.frameMs()) << "delivered in the step whose time holds its end";
  EXPECT_EQ(audio.mixer().renderedFrames(), 48000 * 110 / 1000);
}

TEST_F(RuntimeAudioTest, CompletionsWaitForTheStepAndComeBeforeTimers) {
  std::vector<std::string> order;
  audio.mixer().play(
      beep, {.channel = 4, .onComplete = [&](const engine::CompletionEvent&) { order.push_back("audio"); }});
  audio.mixer().stop(4);
  EXPECT_TRUE(order.empty()) << "not from the stop itself";
  runtime.timers().performWithDelay(1, [&] { order.push_back("timer"); });
  runtime.step(16);
  EXPECT_EQ(order, (std::vector<std::string>{"audio", "timer"}));
}

// The sound card's device (SDL's dummy driver here, which plays in real time) stops mixing while
// the runtime is suspended and goes on when it resumes. Judged by what was mixed, never by how
// long anything took.
TEST(RuntimeAudio, ASuspendedRuntimePausesTheSoundCardAndResumingGoesOn) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Runtime runtime;
  engine::AudioSystem audio({.headless = false});
  ASSERT_EQ(audio.nullDevice(), nullptr);
  audio.attachTo(runtime);
  auto tone = audio.mixer().soundFromSamples("tone", std::vector<float>(44100, 0.1f), 1, 44100);
  audio.mixer().play(tone, {.loops = engine::Mixer::forever});
  auto waitForMoreThan = [&](std::int64_t frames) {
    for (int i = 0; i < 2000 && audio.mixer().renderedFrames() <= frames; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return audio.mixer().renderedFrames() > frames;
  };
  ASSERT_TRUE(waitForMoreThan(0)) << "the device mixes";

  runtime.setSuspended(true);
  const auto paused = audio.mixer().renderedFrames();  // no callback runs once the pause returns
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(audio.mixer().renderedFrames(), paused) << "nothing is mixed while suspended";
  EXPECT_TRUE(audio.mixer().isChannelPlaying(1));

  runtime.setSuspended(false);
  EXPECT_TRUE(waitForMoreThan(paused)) << "mixing goes on after the resume";
}

}  // namespace
