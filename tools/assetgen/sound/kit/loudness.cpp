/*
 * Measures the loudness of a whole sound: each channel runs through a shelf filter and then a low
 * cut, and the squared outputs are added up per frame. A sliding sum turns that power into
 * overlapping block means, and two gating rounds drop quiet blocks before the rest is averaged and
 * converted to LUFS. Filter state lives in local objects, so calls share nothing.
 */
#include "sound/kit/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

namespace {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slot of each pair must be filled before the newer one is overwritten, or a sample
    // of history is lost.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two K-weighting stages at the studio's rate, from their analogue definitions.
Biquad shelfStage() {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // Dividing everything by a0 here lets run() work without an a0 term.
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCutStage() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare) {
  // The floor keeps the logarithm finite, so a silent block reads about -300.7 and fails every
  // gate.
  return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30));
}

}  // namespace

double integratedLufs(const Audio& audio) {
  const std::size_t n = audio.frames();
  if (n == 0) return -200;
  std::vector<double> power(n, 0.0);
  for (int ch = 0; ch < audio.channels; ++ch) {
    // Each channel starts with fresh filters, so no history leaks from the previous one.
    Biquad shelf = shelfStage(), lowCut = lowCutStage();
    for (std::size_t f = 0; f < n; ++f) {
      const double y = lowCut.run(shelf.run(audio.at(f, ch)));
      power[f] += y * y;
    }
  }
  const std::size_t block = std::min(n, framesFor(0.4));
  const std::size_t hop = std::max<std::size_t>(1, block / 4);
  std::vector<double> blocks;
  double sum = 0;
  for (std::size_t i = 0; i < block; ++i) sum += power[i];
  for (std::size_t start = 0;; start += hop) {
    blocks.push_back(sum / static_cast<double>(block));
    // Only whole blocks count: with n = 44100, a block of 17640 and a hop of 4410, the last start
    // is 26460, giving seven blocks.
    if (start + hop + block > n) break;
    for (std::size_t i = start; i < start + hop; ++i) sum += power[i + block] - power[i];
  }
  auto gatedMean = [&](double gate) {
    double total = 0;
    std::size_t count = 0;
    for (double b : blocks)
      if (lufsOf(b) > gate) total += b, ++count;
    return count ? total / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -200;
  const double relative = gatedMean(lufsOf(absolute) - 10.0);
  return lufsOf(relative > 0 ? relative : absolute);
}

}  // namespace assetgen::sound
