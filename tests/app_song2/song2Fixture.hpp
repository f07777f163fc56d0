#pragma once
// A fresh app per test with song 2 entered from the menu the way a child does: tap sign 2, wait
// for the slide. Shared by the song 2 scenario tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "app/song2/song2Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "app/testing/songWorld.hpp"

namespace song2_testing {

struct Song2World : app::testing::SongWorld {
  explicit Song2World(app::testing::HarnessOptions options = {}) : SongWorld(2, options) {}

  /// Menu, tap on sign 2, 1600 ms, the 500 ms slide: song 2 is on screen. Returns the scene.
  std::shared_ptr<app::song2Scene> enter() { return SongWorld::enter<app::song2Scene>(); }
  std::shared_ptr<app::song2Scene> scene() { return SongWorld::scene<app::song2Scene>(); }
  /// Entered, the angel has dropped in and the strip has glided back to its start.
  std::shared_ptr<app::song2Scene> enterAndSettle() {
    auto s = enter();
    h.advance(2600);
    return s;
  }
  /// Stops the character schedule, so that a test meets only the characters it makes.
  void stopSchedule() { scene()->characters->characterTimer.cancel(); }
  app::song2::song2Band& band() { return *scene()->band; }
  /// Note n (1 to 9) of the instrument on stage.
  app::song2::bandNotePtr note(int n) { return band().notes().at(static_cast<size_t>(n - 1)); }
  /// The centre of note n's picture, where a finger presses it.
  engine::Point notePoint(int n) { return h.centreOf(note(n)->instrument); }
  /// Taps the icon of `name` as a child does (the strip scrolled at once to show it), then waits
  /// for the lift and the drop when `settle`.
  void choose(const std::string& name, bool settle = true) {
    auto& b = band();
    for (const auto& icon : b.instrumentIcons()) {
      if (icon.sprite->name != name) continue;
      b.strip()->scrollToPosition({.x = std::min(0.0f, 200 - icon.sprite->x), .time = 0});
      h.tap(icon.sprite);
    }
    if (settle) h.advance(1000);
  }
  /// Channels that play now.
  int playingChannels() {
    int n = 0;
    for (int c = 1; c <= engine::Mixer::channelCount; ++c) n += h.isChannelPlaying(c) ? 1 : 0;
    return n;
  }
  /// The sound files playing now (file names without folders), channel by channel.
  std::vector<std::string> playingFiles() {
    std::vector<std::string> files;
    for (int c = 1; c <= engine::Mixer::channelCount; ++c) {
      const auto name = h.mixer().playingName(c);
      if (!name.empty()) files.push_back(std::filesystem::path(name).filename().string());
    }
    return files;
  }
  /// True when a file of that name plays.
  bool playing(const std::string& file) {
    const auto files = playingFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
  }
  /// The volume of a note's latest voice (0 when it has none).
  double voiceVolume(const app::song2::bandNotePtr& n) {
    return h.mixer().isPlaying(n->snd) ? h.mixer().getVolume(n->snd.channel) : 0.0;
  }
  /// Fills every free channel with a long silent sound; returns how many it took.
  int fillChannels() {
    std::vector<float> silence(44100 * 60, 0.0f);
    filler = h.mixer().soundFromSamples("filler", silence, 1, 44100);
    int n = 0;
    while (h.mixer().play(filler, {.loops = engine::Mixer::forever}) != 0) ++n;
    return n;
  }
  engine::AudioSource filler;
};

}  // namespace song2_testing
