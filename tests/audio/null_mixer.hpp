#pragma once
// A mixer on the null device at 48 kHz: tests pull exact frames from it.

#include <gtest/gtest.h>

#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"

namespace audio_testing {

struct NullMixerTest : ::testing::Test {
  static constexpr int rate = 48000;
  engine::Mixer mixer{{.sampleRate = rate}};
  engine::NullAudioDevice device{rate};
  NullMixerTest() { device.start(mixer); }
  ~NullMixerTest() override { device.stop(); }
};

}  // namespace audio_testing
