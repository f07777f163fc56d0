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
/// Loudness as the ear hears it, in LUFS: the K-weighted mean square (a high shelf for the head,
/// a low cut) over 400 ms blocks that overlap by 75%, integrated over the loud part only (blocks
/// above −70 LUFS and no more than 10 LU under the level of those). A sound shorter than a block
/// is one block. −200 for silence.
double integratedLufs(const Decoded& sound);
/// How far the level of a loop strays from its own typical level at its seam: the largest
/// difference in dB between the median of all its 150 ms windows and the two windows that end at
/// the seam (where a cross-fade lies) or the one that starts there.
double seamLevelDeviationDb(const Decoded& sound);
/// The pitch of a tuned note: the strongest spectral peak within `rangeCents` of `expectedHz`
/// (read over the loudest 370 ms, after the attack), placed at the power-weighted centre of its
/// lobe (60 cents either side, so a vibrato or a drum's pair of close partials reads as its
/// middle), with its strength against the strongest peak of the whole spectrum in dB (0 when it is
/// the strongest, −30 when an overtone drowns it).
struct Partial {
  double hz = 0;
  double relativeDb = -200;
};
Partial partialNear(const Decoded& sound, double expectedHz, double rangeCents);
/// Level steps between neighbouring 50 ms blocks: the largest inside the sound (first) and the
/// one across the seam from the last block to the first (second), in dB.
std::pair<double, double> levelSteps(const Decoded& sound);
/// How far the last frame jumps to the first, against the sound's own largest steps: below 1 the
/// seam is as smooth as the sound itself (worst over channels).
double seamRoughness(const Decoded& sound);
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
