// The audio system inside the runtime's step: headless sound keeps time with the stepped clock,
// and completions arrive only during a step, after input and before timers.
#include <gtest/gtest.h>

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

}  // namespace
