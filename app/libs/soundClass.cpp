#include "app/libs/soundClass.hpp"

namespace app {

std::string soundKey(std::string_view fileName) {
  for (std::string_view extension : {".mp3", ".wav"})
    if (fileName.size() > extension.size() && fileName.ends_with(extension))
      return std::string(fileName.substr(0, fileName.size() - extension.size()));
  return std::string(fileName);
}

soundClass::soundClass(engine::Mixer& mixer, std::filesystem::path assetRoot)
    : mixer_(mixer), assetRoot_(std::move(assetRoot)) {}

void soundClass::init(const std::string& folder, const std::vector<std::string>& files) {
  std::map<std::string, engine::AudioSource> loaded;
  for (const auto& file : files) {
    auto sound = mixer_.loadSound((assetRoot_ / (folder + "/" + file)).string());
    if (sound) loaded[soundKey(file)] = std::move(sound);
  }
  sfx_ = std::move(loaded);
}

std::optional<int> soundClass::play(const std::string& key, soundPlayOptions options) {
  const auto found = sfx_.find(key);
  if (found == sfx_.end()) return std::nullopt;
  if (options.channel) mixer_.stop(*options.channel);
  const int channel = options.channel ? *options.channel : mixer_.findFreeChannel();
  if (channel <= 0) return 0;
  // Every play sets the volume, so a channel left at 0 by a fade-out is heard again.
  mixer_.setVolume(channel, options.volume.value_or(1.0));
  const int played = mixer_.play(found->second, {.channel = channel, .onComplete = std::move(options.onComplete)});
  if (played > 0) {
    if (played_.size() >= 128) played_.erase(played_.begin());
    played_.push_back(key);
  }
  return played;
}

void soundClass::cleanUp() {
  mixer_.stopAll();
  for (auto& [key, sound] : sfx_) mixer_.release(sound);
  sfx_.clear();
  for (int channel = 1; channel <= engine::Mixer::channelCount; ++channel) mixer_.setVolume(channel, 1.0);
  mixer_.reserveChannels(0);
}

}  // namespace app
