#pragma once
// The sound set: a scene's short effects and voice clips, loaded whole at `init` and played by
// key, each on a free audio channel (or a named one). One shared instance lives in the app
// context; each song scene fills it in create and empties it with `cleanUp` when it leaves.
// Event thread only.

#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace app {

/// The key of a sound file: its name without a trailing ".mp3" or ".wav" ("pop1.mp3" → "pop1").
std::string soundKey(std::string_view fileName);

/// Options of `soundClass::play`; all optional.
struct soundPlayOptions {
  std::optional<int> channel{};             ///< play here (1..32), stopping what plays there first
  std::optional<double> volume{};           ///< 0..1, default 1
  engine::CompletionCallback onComplete{};  ///< called on the event thread when the sound ends
};

class soundClass {
 public:
  /// Plays through `mixer` (which outlives this set); files are read below `assetRoot`.
  soundClass(engine::Mixer& mixer, std::filesystem::path assetRoot);

  /// Loads `folder`/`file` for every file, whole, under its key, into a new map that replaces the
  /// previous one. A file that cannot be loaded leaves no entry (and one log line).
  void init(const std::string& folder, const std::vector<std::string>& files);
  /// Plays the sound of `key` once. Returns the channel used, 0 when no channel was free, and
  /// nothing when the key is not loaded (also before `init` and after `cleanUp`). A key that no
  /// file given to `init` has, or a play before any `init`, is a mistake in the code: one log
  /// line per key names it and the fix. After `cleanUp` (a late callback of a scene that has
  /// left) and for a file that failed to load (its line is logged already) it stays quiet.
  std::optional<int> play(const std::string& key, soundPlayOptions options = {});
  /// Stops every channel, releases every sound, empties the map, sets channels 1..32 back to
  /// volume 1 and clears all reservations. Safe to repeat.
  void cleanUp();

  /// The loaded sounds by key.
  const std::map<std::string, engine::AudioSource>& sfx() const { return sfx_; }
  /// The keys played on a channel, newest last (the last 256: a whole tour of song 4; tours and
  /// tests read it).
  const std::vector<std::string>& playedKeys() const { return playedKeys_; }

 private:
  engine::Mixer& mixer_;
  std::filesystem::path assetRoot_;
  std::map<std::string, engine::AudioSource> sfx_;
  std::vector<std::string> playedKeys_;
  // What `init` was last given, so that an unknown key can be told from a file that failed.
  enum class setState { neverInitialised, initialised, cleanedUp };
  setState state_ = setState::neverInitialised;
  std::string folder_;
  std::set<std::string, std::less<>> namedKeys_;
  std::set<std::string, std::less<>> reported_;
  void reportUnknown(const std::string& key);
};

}  // namespace app
