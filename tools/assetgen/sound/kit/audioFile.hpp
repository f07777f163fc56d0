#pragma once
// Writing sounds as the app names them: ".wav" (16-bit PCM) or ".mp3" (LAME through libsndfile,
// gapless, so loops and lengths survive the round trip exactly).

#include <filesystem>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// Writes `audio` to `path`, format by extension (".wav" or ".mp3"); throws on failure.
void writeAudio(const std::filesystem::path& path, const Audio& audio);

/// Reads a sound file (any format libsndfile decodes); throws on failure.
Audio readAudio(const std::filesystem::path& path);

}  // namespace assetgen::sound
