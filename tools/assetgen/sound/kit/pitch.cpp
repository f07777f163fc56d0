#include "sound/kit/pitch.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    for (std::size_t s = 0; s + kWindow <= x.size(); s += kWindow / 8) {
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
  auto hzAt = [&](double cents) { return expectedHz * std::pow(2.0, cents / 1200.0); };
  // Coarse steps of 5 cents find the peak, 1-cent steps around it place it.
  double bestCents = 0, bestMag = -1;
  for (double cents = -rangeCents; cents <= rangeCents; cents += 5) {
    const double m = magnitudeAt(x, hzAt(cents));
    if (m > bestMag) bestMag = m, bestCents = cents;
  }
  if (bestMag <= 1e-9) return 0;
  // The power-weighted centre of the peak's lobe (40 cents either side, 1-cent steps): a steady
  // tone's own pitch, and the middle of a vibrato, which dwells at its turns.
  double weighted = 0, total = 0;
  for (double cents = bestCents - 40; cents <= bestCents + 40; cents += 1) {
    const double m = magnitudeAt(x, hzAt(cents));
    weighted += m * m * cents;
    total += m * m;
  }
  return hzAt(total > 0 ? weighted / total : bestCents);
}

Audio tunedTo(const Audio& audio, double hz, double rangeCents) {
  const double measured = partialNear(audio, hz, rangeCents);
  if (measured <= 0) return audio;
  return changeSpeed(audio, hz / measured);
}

}  // namespace assetgen::sound
