#pragma once
// Building blocks for the synthesised effects: oscillators driven by time functions, seeded
// noise, biquad filters and envelope shapes. Everything is mono, at kSampleRate, deterministic.

#include <cstdint>
#include <functional>
#include <vector>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// A value that changes over a sound's time, in seconds from its start.
using Curve = std::function<double(double)>;

/// Oscillator shapes; all but Sine are softened (few harmonics) so that they stay friendly.
enum class Wave { Sine, Triangle, Square, Saw };

/// A tone of `seconds` with frequency `hz(t)` and amplitude `amp(t)`.
std::vector<float> tone(double seconds, const Curve& hz, const Curve& amp, Wave wave = Wave::Sine);
/// White noise of `seconds` with amplitude `amp(t)`, from `seed`.
std::vector<float> noise(double seconds, const Curve& amp, std::uint32_t seed);

/// Second-order filter (RBJ cookbook), retunable per sample.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass, Peak };
  /// A filter of `kind` at `hz` with quality `q` (and `gainDb` for Peak).
  Biquad(Kind kind, double hz, double q, double gainDb = 0.0);
  /// Moves the filter to `hz` (and `q`), keeping its state.
  void tune(double hz, double q);
  /// Filters one sample.
  float process(float x);

 private:
  Kind kind_;
  double gainDb_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Filters `signal` through a filter retuned every 32 samples to `hz(t)`.
std::vector<float> filtered(const std::vector<float>& signal, Biquad::Kind kind, const Curve& hz, double q);

/// Attack–decay shape: rises linearly over `attack`, then decays exponentially with `decay` (τ).
Curve pluck(double attack, double decay);
/// Attack–hold–release: linear in over `attack`, flat, linear out over `release` ending at `length`.
Curve envelope(double attack, double release, double length);
/// Linear glide from `from` to `to` over `length` seconds (then stays at `to`).
Curve glide(double from, double to, double length);
/// Exponential glide (equal ratios per time) from `from` to `to` over `length` seconds.
Curve expGlide(double from, double to, double length);

/// Adds `b` (scaled by `gain`) into `a` starting at `atSeconds`, growing `a`.
void addInto(std::vector<float>& a, const std::vector<float>& b, double atSeconds = 0.0, float gain = 1.0f);
/// Multiplies `signal` by `gain`.
std::vector<float> scaled(std::vector<float> signal, float gain);

/// A drum hit or a pluck with its crack evened out against its body: above `threshold` (a share of
/// the peak) the level rises only 1/`ratio` as fast (1 ms attack, 80 ms release), so that
/// levelling by ear does not leave it quieter than the rest. Any channel count.
Audio compressed(const Audio& audio, double threshold, double ratio);

/// Frequency of MIDI key `key` (69 = A4 = 440 Hz).
double keyHz(double key);

}  // namespace assetgen::sound
