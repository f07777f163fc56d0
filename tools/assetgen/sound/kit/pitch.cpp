#include "sound/kit/pitch.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::sound {

namespace {

constexpr std::size_t kWindow = 16384;

// The loudest stretch of kWindow frames (mono), a little after its start so the attack is behind it.
std::vector<double> loudestStretch(const Audio& audio) {
  const Audio mono = toMono(audio);
  const auto& x = mono.samples;
  std::vector<double> out(kWindow, 0.0);
  if (x.empty()) return out;
  std::size_t start = 0;
  if (x.size() > kWindow) {
    double best = -1;
    for (std::size_t s = 0; s + kWindow <= x.size(); s += kWindow / 2) {
      double e = 0;
      for (std::size_t i = s; i < s + kWindow; ++i) e += double(x[i]) * x[i];
      if (e > best) best = e, start = s;
    }
    start = std::min(start + kWindow / 8, x.size() - kWindow);
  }
  for (std::size_t i = 0; i < kWindow && start + i < x.size(); ++i)
    out[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kWindow));
  return out;
}

// Magnitude of the windowed stretch at `hz` (a single-frequency DFT).
double magnitudeAt(const std::vector<double>& x, double hz) {
  const double w = 2 * std::numbers::pi * hz / kSampleRate;
  const double cw = std::cos(w), sw = std::sin(w);
  double re = 0, im = 0, c = 1, s = 0;
  for (double v : x) {
    re += v * c;
    im -= v * s;
    const double nc = c * cw - s * sw;
    s = s * cw + c * sw;
    c = nc;
  }
  return std::hypot(re, im);
}

}  // namespace

double partialNear(const Audio& audio, double expectedHz, double rangeCents) {
  const auto x = loudestStretch(audio);
  // On the window's own frequency grid (bins of 44100 / 16384 Hz): the strongest bin that is a
  // local peak within the range, then the power-weighted centre of the bins within 60 cents of it
  // (a steady tone's own pitch; the middle of a vibrato, which dwells at its turns, or of a drum's
  // pair of close partials).
  const double binHz = static_cast<double>(kSampleRate) / kWindow;
  const double lo = expectedHz * std::pow(2.0, -rangeCents / 1200.0),
               hi = expectedHz * std::pow(2.0, rangeCents / 1200.0);
  const auto first = static_cast<long>(std::floor(lo / binHz * std::pow(2.0, -60.0 / 1200.0))) - 1;
  const auto last = static_cast<long>(std::ceil(hi / binHz * std::pow(2.0, 60.0 / 1200.0))) + 1;
  if (first < 1) return 0;
  std::vector<double> mag(static_cast<std::size_t>(last - first + 1));
  for (long k = first; k <= last; ++k)
    mag[static_cast<std::size_t>(k - first)] = magnitudeAt(x, static_cast<double>(k) * binHz);
  long best = -1;
  for (long k = first + 1; k < last; ++k) {
    const double hz = static_cast<double>(k) * binHz;
    const double m = mag[static_cast<std::size_t>(k - first)];
    if (hz < lo || hz > hi) continue;
    if (m > mag[static_cast<std::size_t>(k - 1 - first)] && m >= mag[static_cast<std::size_t>(k + 1 - first)] &&
        (best < 0 || m > mag[static_cast<std::size_t>(best - first)]))
      best = k;
  }
  if (best < 0 || mag[static_cast<std::size_t>(best - first)] <= 1e-9) return 0;
  const double peakHz = static_cast<double>(best) * binHz;
  double weighted = 0, total = 0;
  for (long k = first; k <= last; ++k) {
    const double hz = static_cast<double>(k) * binHz;
    if (std::fabs(1200 * std::log2(hz / peakHz)) > 60) continue;
    const double p = mag[static_cast<std::size_t>(k - first)] * mag[static_cast<std::size_t>(k - first)];
    weighted += p * hz;
    total += p;
  }
  return total > 0 ? weighted / total : peakHz;
}

Audio tunedTo(const Audio& audio, double hz, double rangeCents) {
  const double measured = partialNear(audio, hz, rangeCents);
  if (measured <= 0) return audio;
  return changeSpeed(audio, hz / measured);
}

}  // namespace assetgen::sound
