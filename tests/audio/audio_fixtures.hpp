#pragma once
// Small sound files written on the fly: a scratch folder per test and WAV/MP3 writers.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace audio_testing {

/// A scratch folder for one test's sound files, removed when the test ends.
struct TempFolder : testsupport::ScratchFolder {
  TempFolder() : ScratchFolder("audio") {}
};

/// Writes interleaved float samples; `mp3` picks MPEG layer III, otherwise 32-bit float WAV (exact).
inline bool writeSoundFile(const std::string& path, const std::vector<float>& interleaved, int channels,
                           int rate, bool mp3 = false) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = sf_count_t(interleaved.size()) / channels;
  const bool ok = sf_writef_float(file, interleaved.data(), frames) == frames;
  sf_close(file);
  return ok;
}

/// A mono sine of `frames` frames at `hz`.
inline std::vector<float> sine(int64_t frames, double hz, int rate, float amplitude = 0.5f) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i)
    out[size_t(i)] = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / rate));
  return out;
}

/// A mono ramp whose frame i is (i + 1) * step, so every frame is recognisable.
inline std::vector<float> ramp(int64_t frames, float step = 1e-4f) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) out[size_t(i)] = float(i + 1) * step;
  return out;
}

/// Reads a sound file back as interleaved floats.
inline std::vector<float> readSoundFile(const std::string& path, int* channels = nullptr,
                                        int* rate = nullptr) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return {};
  std::vector<float> out(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, out.data(), info.frames);
  sf_close(file);
  if (channels) *channels = info.channels;
  if (rate) *rate = info.samplerate;
  return out;
}

}  // namespace audio_testing
