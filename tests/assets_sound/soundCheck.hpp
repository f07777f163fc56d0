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
/// Momentary loudness: RMS in dBFS of the loudest 400 ms (the whole sound when shorter).
double loudnessDb(const Decoded& sound);
/// Level steps between neighbouring 50 ms blocks: the largest inside the sound (first) and the
/// one across the seam from the last block to the first (second), in dB.
std::pair<double, double> levelSteps(const Decoded& sound);
/// How far the last frame jumps to the first, against the sound's own largest steps: below 1 the
/// seam is as smooth as the sound itself (worst over channels).
double seamRoughness(const Decoded& sound);
/// Fundamental in Hz of the loudest stretch: its lowest clear spectral peak in [minHz, maxHz], or 0.
double fundamentalHz(const Decoded& sound, double minHz, double maxHz);
/// Spectral centroid in Hz of the loudest 93 ms (for unpitched sounds).
double centroidHz(const Decoded& sound);

/// Onset strength: the rise of energy across the spectrum (positive spectral flux) frame by frame,
/// high where notes start.
struct Onsets {
  std::vector<double> strength;  ///< one value a frame
  double frameSeconds = 0;       ///< time between frames
  double centreSeconds = 0;      ///< time of frame 0 (the centre of its window)
  /// Time of frame `k`.
  double at(std::size_t k) const { return centreSeconds + static_cast<double>(k) * frameSeconds; }
};
Onsets onsetStrength(const Decoded& sound);

}  // namespace soundcheck
