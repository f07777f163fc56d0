#pragma once
// Sample buffers of the sound studio and the small operations every recipe needs: mixing,
// gains, resampling and the measurements the mastering step and the tests rely on.

#include <cstddef>
#include <vector>

namespace assetgen::sound {

/// The one sample rate of every sound of the app, in frames per second.
inline constexpr int kSampleRate = 44100;

/// Interleaved float samples (full scale ±1) at kSampleRate.
struct Audio {
  int channels = 1;            ///< 1 (mono) or 2 (stereo, left first)
  std::vector<float> samples;  ///< frames × channels values

  /// Number of frames.
  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  /// Length in seconds.
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  /// Sample of `channel` at `frame` (no bounds check).
  float& at(std::size_t frame, int channel) {
    return samples[frame * static_cast<std::size_t>(channels) + channel];
  }
  float at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + channel];
  }
};

/// `seconds` of silence with `channels` channels.
Audio silence(int channels, double seconds);
/// A mono buffer holding `values`.
Audio monoOf(std::vector<float> values);
/// Frames for a time in seconds (rounded to the nearest frame).
std::size_t framesFor(double seconds);

/// Mixes `source` into `target` starting at `atSeconds`, scaled by `gain`; grows `target` as needed.
/// A mono source mixes into both channels of a stereo target.
void mixInto(Audio& target, const Audio& source, double atSeconds, float gain = 1.0f);
/// Appends `source` to the end of `target` (same channel count).
void append(Audio& target, const Audio& source);
/// Multiplies every sample by `gain`.
void applyGain(Audio& audio, float gain);
/// Mono mix-down (channel average).
Audio toMono(const Audio& audio);
/// Stereo copy (a mono source goes to both sides).
Audio toStereo(const Audio& audio);
/// Cuts or pads with silence to exactly `frames` frames.
void setLength(Audio& audio, std::size_t frames);
/// Removes leading and trailing frames quieter than `threshold` (keeps `marginSeconds` of them).
void trimSilence(Audio& audio, float threshold, double marginSeconds = 0.01);
/// Linear fade-in over the first `inSeconds` and fade-out over the last `outSeconds`.
void fadeEdges(Audio& audio, double inSeconds, double outSeconds);

/// Plays `audio` `speed` times faster (2 = an octave up and half as long), band-limited.
Audio changeSpeed(const Audio& audio, double speed);

/// Largest absolute sample.
float peak(const Audio& audio);
/// RMS in dBFS over the loud part: 50 ms blocks within 20 dB of the loudest block.
double activeRmsDb(const Audio& audio);
/// Loudness as the ear takes it for short sounds: RMS in dBFS of the loudest 400 ms (or of the
/// whole sound when it is shorter), stepped every 25 ms.
double momentaryDb(const Audio& audio);
/// Converts decibels to a gain factor.
double dbToGain(double db);
/// Converts a gain factor to decibels.
double gainToDb(double gain);

}  // namespace assetgen::sound
