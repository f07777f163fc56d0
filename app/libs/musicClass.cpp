/*
 * Keeps a map of open streams and plays one at a time on a fixed channel. Both play methods go
 * through start and differ in the volume and completion callback they hand it. init fills the map;
 * before that no key is found and nothing plays.
 */
#include "app/libs/musicClass.hpp"

#include "app/libs/soundClass.hpp"

namespace app {

musicClass::musicClass(engine::Mixer& mixer, std::filesystem::path assetRoot)
    : mixer_(mixer), assetRoot_(std::move(assetRoot)) {}

void musicClass::init(const std::string& folder, const std::vector<std::string>& files) {
  std::map<std::string, engine::AudioSource> opened;
  for (const auto& file : files) {
    auto stream = mixer_.openStream((assetRoot_ / (folder + "/" + file)).string());
    // Files that give the same soundKey share one entry, and the last one opened stays.
    if (stream) opened[soundKey(file)] = std::move(stream);
  }
  music_ = std::move(opened);
  mixer_.reserveChannels(0);
  mixer_.reserveChannels(musicChannel);
}

std::optional<int> musicClass::playWithCallback(const std::string& key, std::function<void()> onEnd) {
  return start(key, 1.0, [onEnd = std::move(onEnd)](const engine::CompletionEvent& event) {
    if (event.completed && onEnd) onEnd();
  });
}

std::optional<int> musicClass::play(const std::string& key, double volume) {
  return start(key, volume, nullptr);
}

std::optional<int> musicClass::start(const std::string& key, double volume,
                                     engine::CompletionCallback onComplete) {
  const auto found = music_.find(key);
  // An unknown key returns before the stop below, so a song already playing goes on.
  if (found == music_.end()) return std::nullopt;
  mixer_.stop(musicChannel);
  mixer_.rewind(found->second);
  mixer_.setVolume(musicChannel, volume);
  mixer_.play(found->second, {.channel = musicChannel, .onComplete = std::move(onComplete)});
  return musicChannel;
}

void musicClass::cleanUp() {
  // Stopping comes first so that no stream is released while it is playing.
  mixer_.stopAll();
  for (auto& [key, stream] : music_) mixer_.release(stream);
  music_.clear();
  mixer_.reserveChannels(0);
}

}  // namespace app
