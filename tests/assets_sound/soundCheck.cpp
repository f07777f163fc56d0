#include "soundCheck.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace soundcheck {

std::optional<Decoded> decode(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames) *
                                 static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  if (got <= 0) return std::nullopt;
  Decoded d;
  d.sampleRate = info.samplerate;
  d.channels = info.channels;
  d.channel.assign(static_cast<std::size_t>(info.channels),
                   std::vector<float>(static_cast<std::size_t>(got)));
  d.mono.assign(static_cast<std::size_t>(got), 0.0f);
  for (std::size_t f = 0; f < static_cast<std::size_t>(got); ++f)
    for (std::size_t c = 0; c < static_cast<std::size_t>(info.channels); ++c) {
      const float v = interleaved[f * static_cast<std::size_t>(info.channels) + c];
      d.channel[c][f] = v;
      d.mono[f] += v / static_cast<float>(info.channels);
    }
  return d;
}

float peakOf(const Decoded& sound) {
  float p = 0;
  for (const auto& ch : sound.channel)
    for (float v : ch) p = std::max(p, std::fabs(v));
  return p;
}

namespace {

std::size_t loudestBlock(const std::vector<float>& x, std::size_t block) {
  std::size_t best = 0;
  double bestEnergy = -1;
  for (std::size_t start = 0; start + block <= x.size(); start += block / 2) {
    double e = 0;
    for (std::size_t i = start; i < start + block; ++i) e += double(x[i]) * x[i];
    if (e > bestEnergy) bestEnergy = e, best = start;
  }
  return best;
}

double rmsDb(const std::vector<float>& x, std::size_t start, std::size_t count) {
  double e = 0;
  for (std::size_t i = start; i < start + count && i < x.size(); ++i) e += double(x[i]) * x[i];
  return 10 * std::log10(std::max(e / static_cast<double>(count), 1e-20));
}

}  // namespace

double loudestBlockDb(const Decoded& sound) {
  const auto block = static_cast<std::size_t>(sound.sampleRate / 20);
  if (sound.mono.size() < block) return rmsDb(sound.mono, 0, sound.mono.size());
  return rmsDb(sound.mono, loudestBlock(sound.mono, block), block);
}

double seamRoughness(const Decoded& sound) {
  double worst = 0;
  for (const auto& x : sound.channel) {
    std::vector<float> steps;
    steps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    const float typical = std::max(steps[steps.size() * 999 / 1000], 1e-4f);
    worst = std::max(worst, static_cast<double>(std::fabs(x.front() - x.back()) / typical));
  }
  return worst;
}

double seamLevelStepDb(const Decoded& sound) {
  const auto block = static_cast<std::size_t>(sound.sampleRate / 20);
  return std::fabs(rmsDb(sound.mono, sound.mono.size() - block, block) - rmsDb(sound.mono, 0, block));
}

double fundamentalHz(const Decoded& sound, double minHz, double maxHz) {
  const auto& x = sound.mono;
  const int tauMin = static_cast<int>(sound.sampleRate / maxHz);
  const int tauMax = static_cast<int>(sound.sampleRate / minHz);
  const std::size_t window = static_cast<std::size_t>(std::max(2048, 3 * tauMax));
  if (x.size() < window + static_cast<std::size_t>(tauMax) + 2) return 0;
  // The loudest stretch, moved a little later so that the attack noise is behind us.
  std::size_t start = loudestBlock(x, window);
  start = std::min(start + window / 4, x.size() - window - static_cast<std::size_t>(tauMax) - 2);
  std::vector<double> d(static_cast<std::size_t>(tauMax) + 2, 0.0);
  for (int tau = 1; tau <= tauMax + 1; ++tau) {
    double s = 0;
    for (std::size_t i = 0; i < window; ++i) {
      const double v = x[start + i] - x[start + i + static_cast<std::size_t>(tau)];
      s += v * v;
    }
    d[static_cast<std::size_t>(tau)] = s;
  }
  // Cumulative mean normalised difference (YIN); the first dip under the threshold wins.
  std::vector<double> cmnd(d.size(), 1.0);
  double running = 0;
  for (std::size_t tau = 1; tau < d.size(); ++tau) {
    running += d[tau];
    cmnd[tau] = running > 0 ? d[tau] * static_cast<double>(tau) / running : 1.0;
  }
  auto refine = [&](std::size_t tau) {
    const double a = cmnd[tau - 1], b = cmnd[tau], c = cmnd[tau + 1];
    const double denom = a - 2 * b + c;
    const double shift = std::fabs(denom) > 1e-12 ? 0.5 * (a - c) / denom : 0.0;
    return sound.sampleRate / (static_cast<double>(tau) + shift);
  };
  for (auto tau = static_cast<std::size_t>(tauMin); tau + 1 < cmnd.size(); ++tau) {
    if (cmnd[tau] < 0.2) {
      while (tau + 2 < cmnd.size() && cmnd[tau + 1] < cmnd[tau]) ++tau;
      return refine(tau);
    }
  }
  return 0;
}

double centroidHz(const Decoded& sound) {
  const std::size_t n = 4096;
  const auto& x = sound.mono;
  if (x.size() < n) return 0;
  const std::size_t start = loudestBlock(x, n);
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k < n / 2; ++k) {
    std::complex<double> acc = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
      acc += w * x[start + i] * std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k * i) / n);
    }
    const double mag = std::abs(acc);
    weighted += mag * static_cast<double>(k) * sound.sampleRate / n;
    total += mag;
  }
  return total > 0 ? weighted / total : 0;
}

}  // namespace soundcheck
