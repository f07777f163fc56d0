#pragma once
// Reading and measuring the generated sounds: decoding, levels, length, loop seams and pitch.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundcheck {

/// A decoded sound file, mixed to mono for measuring.
struct Decoded {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> mono;                  ///< channel average
  std::vector<std::vector<float>> channel;  ///< each channel
  double seconds() const { return sampleRate ? static_cast<double>(mono.size()) / sampleRate : 0.0; }
};

/// Decodes `path` with libsndfile; nothing when it cannot be read.
std::optional<Decoded> decode(const std::filesystem::path& path);

/// Largest absolute sample over all channels.
float peakOf(const Decoded& sound);
/// RMS in dBFS of the loudest 50 ms block.
double loudestBlockDb(const Decoded& sound);
/// How far the last frame jumps to the first, against the sound's own largest steps: below 1 the
/// seam is as smooth as the sound itself (worst over channels).
double seamRoughness(const Decoded& sound);
/// Level difference in dB between the last and the first 50 ms.
double seamLevelStepDb(const Decoded& sound);
/// Fundamental frequency in Hz of the loudest steady part (YIN), or 0 when none is found.
double fundamentalHz(const Decoded& sound, double minHz, double maxHz);
/// Spectral centroid in Hz of the loudest 100 ms (for unpitched sounds).
double centroidHz(const Decoded& sound);

}  // namespace soundcheck
