#pragma once
// A whole sound decoded ahead, off the event thread, for `Mixer::loadSound` to take as it is.

#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
  std::string path;           ///< the file, as the loader will be asked for it
  int sampleRate = 0;         ///< the rate the frames are at (the mixer's, when decoded for it)
  std::vector<float> stereo;  ///< interleaved stereo frames; empty when decoding failed
  std::string error;          ///< why it failed (the loader's log line says it)

  bool ok() const { return !stereo.empty(); }
};

/// Decodes a WAV or MP3 file whole at `sampleRate` (the mixer's `sampleRate()`). Any thread;
/// logs nothing.
DecodedSound decodeSound(const std::string& path, int sampleRate);

}  // namespace engine
