/*
 * Keeps a scene's sounds in a map by key and plays them through the shared mixer. init fills the
 * map, play looks a key up and picks a channel, and cleanUp empties it and resets the mixer. The
 * state, the named keys and the reported keys together decide whether a failed lookup is logged.
 */
#include "app/libs/soundClass.hpp"

#include "engine/core/log.hpp"

namespace app {

std::string soundKey(std::string_view fileName) {
  // The name must be longer than the extension, so ".mp3" stays as it is; only one extension goes:
  // "a.wav.mp3" becomes "a.wav".
  for (std::string_view extension : {".mp3", ".wav"})
    if (fileName.size() > extension.size() && fileName.ends_with(extension))
      return std::string(fileName.substr(0, fileName.size() - extension.size()));
  return std::string(fileName);
}

soundClass::soundClass(engine::Mixer& mixer, std::filesystem::path assetRoot)
    : mixer_(mixer), assetRoot_(std::move(assetRoot)) {}

void soundClass::init(const std::string& folder, const std::vector<std::string>& files) {
  std::map<std::string, engine::AudioSource> loaded;
  state_ = setState::initialised;
  folder_ = folder;
  namedKeys_.clear();
  reported_.clear();
  for (const auto& file : files) {
    namedKeys_.insert(soundKey(file));
    auto sound = mixer_.loadSound((assetRoot_ / (folder + "/" + file)).string());
    // Two files with the same key, such as "pop.mp3" and "pop.wav", share one entry: the later one
    // that loads wins.
    if (sound) loaded[soundKey(file)] = std::move(sound);
  }
  sfx_ = std::move(loaded);
}

std::optional<int> soundClass::play(const std::string& key, soundPlayOptions options) {
  const auto found = sfx_.find(key);
  if (found == sfx_.end()) {
    reportUnknown(key);
    return std::nullopt;
  }
  if (options.channel) mixer_.stop(*options.channel);
  const int channel = options.channel ? *options.channel : mixer_.findFreeChannel();
  if (channel <= 0) return 0;
  // Every play sets the volume, so a channel left at 0 by a fade-out is heard again.
  mixer_.setVolume(channel, options.volume.value_or(1.0));
  const int played = mixer_.play(found->second, {.channel = channel, .onComplete = std::move(options.onComplete)});
  if (played > 0) {
    // Drops the oldest key first, which caps the history at 256.
    if (playedKeys_.size() >= 256) playedKeys_.erase(playedKeys_.begin());
    playedKeys_.push_back(key);
  }
  return played;
}

void soundClass::reportUnknown(const std::string& key) {
  // The insert comes last in the condition, so a key is marked as reported only when its line is
  // about to be logged.
  if (state_ == setState::cleanedUp || namedKeys_.contains(key) || !reported_.insert(key).second) return;
  if (state_ == setState::neverInitialised) {
    engine::log("sound set: \"" + key + "\" played before any sounds were loaded; call loadSound() in createScene first");
    return;
  }
  std::string loaded;
  for (const auto& [name, sound] : sfx_) loaded += (loaded.empty() ? "" : ", ") + name;
  engine::log("sound set: no sound \"" + key + "\" in " + folder_ + " (loaded: " + loaded + "); add \"" + key +
              ".mp3\" to the song's sfxFiles or fix the key");
}

void soundClass::cleanUp() {
  // Playback stops on every channel before the sounds are released.
  mixer_.stopAll();
  for (auto& [key, sound] : sfx_) mixer_.release(sound);
  sfx_.clear();
  state_ = setState::cleanedUp;
  for (int channel = 1; channel <= engine::Mixer::channelCount; ++channel) mixer_.setVolume(channel, 1.0);
  mixer_.reserveChannels(0);
}

}  // namespace app
