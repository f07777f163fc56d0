#pragma once
// What every sound family shares: the sources it is hashed by and the mastering-and-saving step.

#include <string>
#include <vector>

#include "sound/kit/audio.hpp"
#include "sound/kit/master.hpp"
#include "studio.hpp"

namespace assetgen::sound {

/// The files a sound family's output depends on: the sound kit, its own recipe files, and
/// (for the songs) the words whose times the music follows.
std::vector<std::string> soundSources(std::vector<std::string> recipes, bool usesLyrics = false);

/// Masters `audio` to `loudness` (fades, peaks) and writes it to `relative` under the asset root.
void saveSound(const Context& context, const std::string& relative, Audio audio, Loudness loudness);

/// Writes a seamless loop: mastered without fades, the limiter working across the seam.
void saveLoop(const Context& context, const std::string& relative, Audio audio, Loudness loudness);

}  // namespace assetgen::sound
