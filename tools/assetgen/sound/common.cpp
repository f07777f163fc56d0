/*
 * Gathers the inputs a sound family depends on, and masters finished audio before writing it;
 * one-shots and loops differ only in the mastering call.
 */
#include "sound/common.hpp"

#include "sound/kit/audioFile.hpp"

namespace assetgen::sound {

std::vector<std::string> soundSources(std::vector<std::string> recipes, bool usesLyrics) {
  std::vector<std::string> sources = {"sound/kit", "sound/common.hpp", "sound/common.cpp"};
  for (auto& r : recipes) sources.push_back("sound/" + r);
  // Entries are relative to the tool's own directory, hence the two steps up to the app.
  if (usesLyrics) sources.push_back("../../app/songdata/songLyrics.hpp");
  return sources;
}

void saveSound(const Context& context, const std::string& relative, Audio audio, Loudness loudness) {
  master(audio, loudness);
  writeAudio(context.path(relative), audio);
}

void saveLoop(const Context& context, const std::string& relative, Audio audio, Loudness loudness) {
  masterLoop(audio, loudness);
  writeAudio(context.path(relative), audio);
}

}  // namespace assetgen::sound
