// Back ends: the WAV capture of the mix, the headless audio system and SDL's device with its
// fall-back to the dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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

// Told to open later (the app: once its first frame is on screen), the system looks for no sound
// card until it is asked to or the device is needed, and does not open one only to close it.
TEST(SdlAudioDevice, OpenedLaterOnlyWhenAskedForOrNeeded) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // each look for a card logs one line
  struct Case {
    const char* name;
    std::function<void(engine::AudioSystem&)> then;
    int looks;
  };
  const Case cases[] = {
      {"asked for", [](engine::AudioSystem& audio) { audio.openDevice(); }, 1},
      {"needed", [](engine::AudioSystem& audio) { EXPECT_EQ(audio.device().name(), "sdl:dummy"); }, 1},
      {"shut down first", [](engine::AudioSystem& audio) { audio.shutDown(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the fall-back to the dummy driver set it for the process
    engine::LogCapture log;
    engine::AudioSystem audio({.openLater = true});
    audio.waitForDevice();
    EXPECT_EQ(log.count("audio:"), 0) << "nothing looked for at first";
    c.then(audio);
    audio.openDevice();  // a second ask opens nothing more
    audio.waitForDevice();
    EXPECT_EQ(log.count("audio: no sound device"), c.looks);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
