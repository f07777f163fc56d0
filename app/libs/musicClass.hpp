#pragma once
// The music set: a scene's song, opened as a stream at `init` and always played on channel 1,
// which the set reserves from `init` to `cleanUp`. It tells the scene when the song has played to
// its end; stopping channel 1 ends it without that call. One shared instance lives in the app
// context. Event thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace app {

class musicClass {
 public:
  /// The channel the music always plays on.
  static constexpr int musicChannel = 1;

  /// Plays through `mixer` (which outlives this set); files are read below `assetRoot`.
  musicClass(engine::Mixer& mixer, std::filesystem::path assetRoot);

  /// Opens `folder`/`file` for every file as a stream under its key, into a new map that replaces
  /// the previous one; then clears all reservations and reserves channel 1. A file that cannot be
  /// opened leaves no entry (and one log line).
  void init(const std::string& folder, const std::vector<std::string>& files);
  /// Stops channel 1, rewinds the stream of `key`, sets channel 1 to volume 1 and plays it once;
  /// `onEnd` runs when it has played to its end (never when stopped). Returns 1, or nothing when
  /// the key is not loaded.
  std::optional<int> playWithCallback(const std::string& key, std::function<void()> onEnd);
  /// The same without a callback, at `volume` (0..1).
  std::optional<int> play(const std::string& key, double volume = 1.0);
  /// Stops every channel, releases every stream, empties the map and clears all reservations.
  /// Safe to repeat.
  void cleanUp();

  /// The opened streams by key.
  const std::map<std::string, engine::AudioSource>& music() const { return music_; }

 private:
  std::optional<int> start(const std::string& key, double volume, engine::CompletionCallback onComplete);
  engine::Mixer& mixer_;
  std::filesystem::path assetRoot_;
  std::map<std::string, engine::AudioSource> music_;
};

}  // namespace app
