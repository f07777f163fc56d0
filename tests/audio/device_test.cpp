// Back ends: the WAV capture of the mix, the headless audio system and SDL's device with its
// fall-back to the dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "tests/audio/audio_fixtures.hpp"

namespace {

TEST(AudioCapture, RecordsTheMasterMixOfSoundsAndStreams) {
  audio_testing::TempFolder folder;
  ASSERT_TRUE(
      audio_testing::writeSoundFile(folder.file("song.wav"), std::vector<float>(24000, 0.25f), 1, 48000));
  const auto capturePath = folder.file("heard.wav");
  {
    engine::AudioSystem audio({.headless = true, .sampleRate = 48000, .captureFile = capturePath});
    ASSERT_NE(audio.nullDevice(), nullptr);
    ASSERT_NE(audio.capture(), nullptr);
    auto& mixer = audio.mixer();
    const auto stream = mixer.openStream(folder.file("song.wav"));
    const auto beep = mixer.soundFromSamples("beep", std::vector<float>(4800, 0.125f), 1, 48000);
    mixer.play(stream);
    mixer.play(beep);
    for (int step = 0; step < 60; ++step) audio.advance(1000.0 / 60);  // one second in frames of 16.67 ms
    audio.shutDown();
    EXPECT_EQ(audio.capture()->framesWritten(), 48000);
    EXPECT_EQ(audio.capture()->framesDropped(), 0);
  }
  int channels = 0, rate = 0;
  const auto heard = audio_testing::readSoundFile(capturePath, &channels, &rate);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 48000);
  ASSERT_EQ(heard.size(), 96000u);
  EXPECT_NEAR(heard[0], 0.375f, 1.0 / 16384);
  EXPECT_NEAR(heard[2 * 10000], 0.25f, 1.0 / 16384);
  EXPECT_NEAR(heard[2 * 30000], 0.0f, 1.0 / 16384);
}

TEST(AudioCapture, UnwritableFileLogsAndTheSystemStillPlays) {
  engine::LogCapture log;
  engine::AudioSystem audio({.headless = true, .captureFile = "/nonexistent-folder/x.wav"});
  EXPECT_EQ(audio.capture(), nullptr);
  EXPECT_TRUE(log.contains("audio: cannot write capture"));
  audio.advance(10);
}

TEST(SdlAudioDevice, OpensTheDummyDriverAndFallsBackToItWithOneLogLine) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    engine::LogCapture log;
    auto device = engine::openSdlAudioDevice(48000);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "sdl:dummy");
    EXPECT_GT(device->sampleRate(), 0);
    engine::Mixer mixer({.sampleRate = device->sampleRate()});
    device->start(mixer);
    device->stop();
    EXPECT_EQ(log.count("audio:"), 0);
  }
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    engine::LogCapture log;
    engine::AudioSystem audio;  // windowed: SDL first
    EXPECT_EQ(audio.device().name(), "sdl:dummy");
    EXPECT_EQ(log.count("audio: no sound device"), 1);
    EXPECT_EQ(audio.nullDevice(), nullptr);
    EXPECT_EQ(audio.mixer().sampleRate(), 44100) << "the rate the studio writes, so nothing is resampled";
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
