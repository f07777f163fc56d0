/*
 * Generates, shapes and filters mono signals at kSampleRate, with changing values given as Curve
 * functions of time in seconds. tone and noise read their curves at every sample, while filtered
 * reads its frequency only now and then. The envelope and glide functions build such curves, and
 * addInto layers the finished signals. Biquad carries its history from call to call, so one filter
 * serves one signal, fed in order.
 */
#include "sound/kit/dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// `phase` counts cycles, not radians. The richer waves stop after a few harmonics, which limits
// aliasing: the saw's eighth stays below half the sample rate up to about 2756 Hz.
double shape(Wave wave, double phase) {
  const double s = std::sin(kTau * phase);
  switch (wave) {
    case Wave::Sine:
      return s;
    case Wave::Triangle:  // first three odd harmonics of a triangle
      return 0.81 *
             (std::sin(kTau * phase) - std::sin(3 * kTau * phase) / 9 + std::sin(5 * kTau * phase) / 25);
    case Wave::Square:
      return 0.9 * (s + std::sin(3 * kTau * phase) / 3 + std::sin(5 * kTau * phase) / 5 +
                    std::sin(7 * kTau * phase) / 7);
    case Wave::Saw: {
      double v = 0;
      for (int h = 1; h <= 8; ++h) v += std::sin(h * kTau * phase) / h;
      return 0.6 * v;
    }
  }
  return s;
}
}  // namespace

std::vector<float> tone(double seconds, const Curve& hz, const Curve& amp, Wave wave) {
  const std::size_t n = framesFor(seconds);
  std::vector<float> out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(amp(t) * shape(wave, phase));
    // Adding up the phase step by step keeps the wave continuous while the pitch moves; sin(hz(t)
    // * t) would bend the pitch wrongly. The wrap below keeps the phase small and precise.
    phase += hz(t) / kSampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

std::vector<float> noise(double seconds, const Curve& amp, std::uint32_t seed) {
  const std::size_t n = framesFor(seconds);
  std::vector<float> out(n);
  // The same seed repeats the same noise. Adding 1 lets seed 0 work, since a xorshift state of
  // zero would stay zero.
  std::uint32_t state = seed * 2654435761u + 1u;
  for (std::size_t i = 0; i < n; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
    out[i] = static_cast<float>(amp(static_cast<double>(i) / kSampleRate) * white);
  }
  return out;
}

Biquad::Biquad(Kind kind, double hz, double q, double gainDb) : kind_(kind), gainDb_(gainDb) {
  tune(hz, q);
}

void Biquad::tune(double hz, double q) {
  // Keeps the frequency above zero and below half the sample rate (19845 Hz at most), where the
  // formulas hold. `q` must be above zero.
  hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
  const double w0 = kTau * hz / kSampleRate;
  const double cw = std::cos(w0), sw = std::sin(w0);
  const double alpha = sw / (2.0 * q);
  double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind_) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::BandPass:
      b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Peak: {
      // The square root of the wanted gain, because it acts once in the numerator and once in the
      // denominator: +6 dB gives a = 1.41 and a gain of about 2 at the centre.
      const double a = std::pow(10.0, gainDb_ / 40.0);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a, a0 = 1 + alpha / a, a1 = -2 * cw,
      a2 = 1 - alpha / a;
      break;
    }
  }
  // Only the coefficients change and the history stays, so a filter can be retuned in the middle
  // of a signal.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be moved on before the newer ones are overwritten.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

std::vector<float> filtered(const std::vector<float>& signal, Biquad::Kind kind, const Curve& hz, double q) {
  Biquad filter(kind, hz(0), q);
  std::vector<float> out(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Retuning costs several trigonometric calls, so it happens every 32 samples, about every 0.7
    // ms.
    if (i % 32 == 0) filter.tune(hz(static_cast<double>(i) / kSampleRate), q);
    out[i] = filter.process(signal[i]);
  }
  return out;
}

Curve pluck(double attack, double decay) {
  // After `decay` seconds the level has dropped to about 0.37. With an attack of 0 the first
  // branch is never taken at t = 0, so the sound starts at full level.
  return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Curve envelope(double attack, double release, double length) {
  return [=](double t) {
    if (t < 0 || t > length) return 0.0;
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1.0;
  };
}

Curve glide(double from, double to, double length) {
  // The end value holds from `length` onwards; this test also keeps a length of 0 from dividing by
  // zero.
  return [=](double t) { return t >= length ? to : from + (to - from) * (t / length); };
}

Curve expGlide(double from, double to, double length) {
  // Moves by equal ratios, so pitch changes evenly to the ear: 220 to 880 passes 440 halfway,
  // where glide would be at 550. Both ends must be above zero.
  return [=](double t) { return t >= length ? to : from * std::pow(to / from, t / length); };
}

void addInto(std::vector<float>& a, const std::vector<float>& b, double atSeconds, float gain) {
  const std::size_t start = framesFor(atSeconds);
  if (a.size() < start + b.size()) a.resize(start + b.size(), 0.0f);
  for (std::size_t i = 0; i < b.size(); ++i) a[start + i] += gain * b[i];
}

std::vector<float> scaled(std::vector<float> signal, float gain) {
  for (float& v : signal) v *= gain;
  return signal;
}

double keyHz(double key) {
  // Key 69 is 440 Hz and 12 keys double it; fractional keys give pitches in between.
  return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}

Audio compressed(const Audio& audio, double threshold, double ratio) {
  Audio out = audio;
  const double top = peak(audio);
  if (top <= 0 || ratio <= 1) return out;
  // The threshold is relative to the clip's own peak, so a quiet copy is compressed just like a
  // loud one.
  const double knee = threshold * top;
  const double attack = std::exp(-1.0 / (0.001 * kSampleRate)), release = std::exp(-1.0 / (0.08 * kSampleRate));
  double env = 0;
  for (std::size_t f = 0; f < audio.frames(); ++f) {
    double level = 0;
    // The loudest channel sets one gain for all of them, which keeps the stereo balance steady.
    for (int c = 0; c < audio.channels; ++c) level = std::max(level, std::fabs(double(audio.at(f, c))));
    // The envelope rises within about 1 ms and falls over about 80 ms, so the gain doesn't follow
    // single cycles of the wave.
    env = level > env ? attack * env + (1 - attack) * level : release * env + (1 - release) * level;
    // With ratio 4, an envelope at twice the knee gets a gain of 0.59, leaving it about 1.19 times
    // the knee.
    const double gain = env > knee ? std::pow(env / knee, 1.0 / ratio - 1.0) : 1.0;
    for (int c = 0; c < audio.channels; ++c) out.at(f, c) = static_cast<float>(audio.at(f, c) * gain);
  }
  return out;
}

}  // namespace assetgen::sound
