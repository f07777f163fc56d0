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

double loudnessDb(const Decoded& sound) {
  const auto& x = sound.mono;
  const std::size_t window = std::min(x.size(), static_cast<std::size_t>(sound.sampleRate * 2 / 5));
  if (window == 0) return -200;
  return rmsDb(x, loudestBlock(x, window), window);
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

std::pair<double, double> levelSteps(const Decoded& sound) {
  const auto block = static_cast<std::size_t>(sound.sampleRate / 20);
  std::vector<double> levels;
  for (std::size_t start = 0; start + block <= sound.mono.size(); start += block)
    levels.push_back(rmsDb(sound.mono, start, block));
  double inside = 0;
  for (std::size_t i = 1; i < levels.size(); ++i)
    inside = std::max(inside, std::fabs(levels[i] - levels[i - 1]));
  const double seam =
      std::fabs(rmsDb(sound.mono, sound.mono.size() - block, block) - rmsDb(sound.mono, 0, block));
  return {inside, seam};
}

namespace {

// Hann window of `n` points, made once per size.
const std::vector<double>& hann(std::size_t n) {
  static thread_local std::vector<std::vector<double>> cache;
  for (const auto& w : cache)
    if (w.size() == n) return w;
  std::vector<double> w(n);
  for (std::size_t i = 0; i < n; ++i)
    w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
  cache.push_back(std::move(w));
  return cache.back();
}

// In-place radix-2 FFT (size a power of two).
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Butterflies written out in real arithmetic: std::complex multiplication goes through a slow
  // library call for infinities unless the compiler may ignore them.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    for (std::size_t k = 0; k < len / 2; ++k) {
      const double wr = std::cos(angle * static_cast<double>(k)),
                   wi = std::sin(angle * static_cast<double>(k));
      for (std::size_t i = 0; i < n; i += len) {
        auto& p = a[i + k];
        auto& q = a[i + k + len / 2];
        const double vr = q.real() * wr - q.imag() * wi, vi = q.real() * wi + q.imag() * wr;
        q = {p.real() - vr, p.imag() - vi};
        p = {p.real() + vr, p.imag() + vi};
      }
    }
  }
}

// Magnitude spectrum (Hann window) of the loudest stretch of `n` samples, taken a little after its
// start so that the attack is behind it.
std::vector<double> spectrum(const Decoded& sound, std::size_t n) {
  const auto& x = sound.mono;
  std::vector<std::complex<double>> a(n, 0.0);
  if (x.size() < n / 4) return std::vector<double>(n / 2, 0.0);
  std::size_t start = x.size() > n ? loudestBlock(x, n) : 0;
  start = std::min(start + n / 8, x.size() > n ? x.size() - n : 0);
  for (std::size_t i = 0; i < n && start + i < x.size(); ++i)
    a[i] = x[start + i] *
           (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
  fft(a);
  std::vector<double> mag(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
  return mag;
}

}  // namespace

double fundamentalHz(const Decoded& sound, double minHz, double maxHz) {
  const std::size_t n = 8192;
  const auto mag = spectrum(sound, n);
  const double binHz = static_cast<double>(sound.sampleRate) / static_cast<double>(n);
  double strongest = 0;
  for (std::size_t k = 2; k + 1 < mag.size(); ++k) strongest = std::max(strongest, mag[k]);
  if (strongest <= 0) return 0;
  // The lowest clear spectral peak: struck bars and bells carry loud upper partials, but their
  // fundamental still stands out of the floor.
  const double floor = strongest * std::pow(10.0, -26.0 / 20.0);
  for (std::size_t k = 2; k + 1 < mag.size(); ++k) {
    const double hz = static_cast<double>(k) * binHz;
    if (hz < minHz || hz > maxHz) continue;
    if (mag[k] >= floor && mag[k] > mag[k - 1] && mag[k] >= mag[k + 1]) {
      const double a = std::log(mag[k - 1] + 1e-12), b = std::log(mag[k]), c = std::log(mag[k + 1] + 1e-12);
      const double denom = a - 2 * b + c;
      const double shift = std::fabs(denom) > 1e-12 ? 0.5 * (a - c) / denom : 0.0;
      return (static_cast<double>(k) + shift) * binHz;
    }
  }
  return 0;
}

double centroidHz(const Decoded& sound) {
  const std::size_t n = 4096;
  const auto mag = spectrum(sound, n);
  const double binHz = static_cast<double>(sound.sampleRate) / static_cast<double>(n);
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k < mag.size(); ++k) {
    weighted += mag[k] * static_cast<double>(k) * binHz;
    total += mag[k];
  }
  return total > 0 ? weighted / total : 0;
}

Onsets onsetStrength(const Decoded& sound) {
  const std::size_t n = 1024, hop = 441;
  const auto& x = sound.mono;
  std::vector<double> flux;
  std::vector<double> previous(n / 2, 0.0);
  const auto& window = hann(n);
  std::vector<std::complex<double>> a(n);
  for (std::size_t start = 0; start + n <= x.size(); start += hop) {
    for (std::size_t i = 0; i < n; ++i) a[i] = x[start + i] * window[i];
    fft(a);
    double rise = 0;
    for (std::size_t k = 1; k < n / 2; ++k) {
      const double mag =
          std::log1p(1000.0 * std::sqrt(a[k].real() * a[k].real() + a[k].imag() * a[k].imag()));
      rise += std::max(0.0, mag - previous[k]);
      previous[k] = mag;
    }
    flux.push_back(rise);
  }
  const double rate = static_cast<double>(sound.sampleRate);
  return Onsets{std::move(flux), static_cast<double>(hop) / rate, static_cast<double>(n) / 2.0 / rate};
}

}  // namespace soundcheck
