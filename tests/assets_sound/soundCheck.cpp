/*
 * Turns a sound file into float samples and measures loudness, loop seams, pitch and note starts
 * from them. `decode` comes first: its result holds the separate channels and their average, and
 * the measuring functions read it without changing it. Pitch goes through `spectrum`, which finds
 * the loudest stretch, windows it and runs `fft`; `partialNear` and `centroidHz` then read the
 * magnitudes. `onsetStrength` runs many short frames through the same `fft`. The state kept
 * between calls is the window cache in `hann`, one per thread.
 */
#include "soundCheck.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace soundcheck {

// Returns nothing when the file cannot be opened or yields no frames, so a result holds at least
// one frame.
std::optional<Decoded> decode(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  // libsndfile counts in frames and writes one float per channel for each, so the buffer needs
  // frames times channels.
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames) *
                                 static_cast<std::size_t>(info.channels));
  // May be fewer than the header promised. The vectors below are sized by `got`, so an unread tail
  // does not turn into silence at the end.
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
      // The average of the channels: 0.5 and 0.3 give 0.4, while equal and opposite samples cancel
      // to 0.
      d.mono[f] += v / static_cast<float>(info.channels);
    }
  return d;
}

// Reads the channels, not the average, which can hide a peak: 1.0 beside 0.0 averages to 0.5.
float peakOf(const Decoded& sound) {
  float p = 0;
  for (const auto& ch : sound.channel)
    for (float v : ch) p = std::max(p, std::fabs(v));
  return p;
}

namespace {

// Start of the block with the most energy, trying starts half a block apart, so `block` has to be
// at least 2 for the search to advance. A sound shorter than the block gives 0.
std::size_t loudestBlock(const std::vector<float>& x, std::size_t block) {
  std::size_t best = 0;
  // Below any real energy, so even silence sets a start; on a tie the earlier block stays.
  double bestEnergy = -1;
  for (std::size_t start = 0; start + block <= x.size(); start += block / 2) {
    double e = 0;
    for (std::size_t i = start; i < start + block; ++i) e += double(x[i]) * x[i];
    if (e > bestEnergy) bestEnergy = e, best = start;
  }
  return best;
}

// Divides by `count` even when the sound ends sooner, so the missing samples count as silence. The
// floor of 1e-20 makes digital silence -200 dB; a constant 0.5 gives about -6 dB.
double rmsDb(const std::vector<float>& x, std::size_t start, std::size_t count) {
  double e = 0;
  for (std::size_t i = start; i < start + count && i < x.size(); ++i) e += double(x[i]) * x[i];
  return 10 * std::log10(std::max(e / static_cast<double>(count), 1e-20));
}

}  // namespace

double loudnessDb(const Decoded& sound) {
  const auto& x = sound.mono;
  // 0.4 s, or the whole sound if it is shorter: 17640 samples at 44100 Hz.
  const std::size_t window = std::min(x.size(), static_cast<std::size_t>(sound.sampleRate * 2 / 5));
  if (window == 0) return -200;
  return rmsDb(x, loudestBlock(x, window), window);
}

namespace {

// A biquad in direct form I, coefficients normalised by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // The state carries over from call to call, so samples must come in order and each channel needs
  // its own filter.
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values are shifted before the newer ones are overwritten; the other way round,
    // both delays would hold the same sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two stages of K-weighting for any sample rate, from their analogue definitions.
std::pair<Biquad, Biquad> kWeighting(double rate) {
  const double pi = std::numbers::pi;
  // Stage 1: a high shelf of +4 dB above about 1.7 kHz (the head's effect on what the ear hears).
  double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  // The tangent corrects the frequency warping of the bilinear transform, so the corner stays at
  // `f0` for any sample rate.
  double k = std::tan(pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  // The gain is 1 at the lowest frequencies and `vh`, about 1.585, at the highest.
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  // Stage 2: a second-order high pass at about 38 Hz.
  f0 = 38.13547087602444, q = 0.5003270373238773;
  // `k` and `a0` depend on `f0` and `q`, so both are worked out again for the second stage.
  k = std::tan(pi * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  // The coefficients 1, -2, 1 add up to zero, so a constant offset in the sound is removed.
  Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  return {shelf, highPass};
}

}  // namespace

double integratedLufs(const Decoded& sound) {
  if (sound.mono.empty() || sound.sampleRate <= 0) return -200;
  // Weighted power per frame, summed over channels.
  std::vector<double> power(sound.mono.size(), 0.0);
  for (const auto& ch : sound.channel) {
    // Fresh filters for each channel, so that none starts with the state another left behind.
    auto [shelf, highPass] = kWeighting(sound.sampleRate);
    for (std::size_t i = 0; i < ch.size(); ++i) {
      const double y = highPass.run(shelf.run(ch[i]));
      power[i] += y * y;
    }
  }
  // Blocks of 0.4 s that start a quarter block apart: at 48000 Hz, 19200 samples every 4800. A
  // shorter sound is one block, and the hop is kept at 1 or more so that the loop moves on.
  const std::size_t block = std::min(power.size(), static_cast<std::size_t>(sound.sampleRate * 0.4));
  const std::size_t hop = std::max<std::size_t>(1, block / 4);
  std::vector<double> blocks;
  for (std::size_t start = 0; start + block <= power.size(); start += hop) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += power[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30)); };
  // Mean power of the blocks louder than the gate, or 0 when there are none. The mean is taken on
  // power, not on decibels.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double b : blocks)
      if (lufs(b) > gate) sum += b, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  // Two gates in this order: the first drops near silence, and the second is set 10 below the mean
  // of what is left. If that mean is -20, blocks at -30 or lower are dropped, so pauses do not
  // pull the result down.
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -200;
  const double relative = gatedMean(lufs(absolute) - 10.0);
  return relative > 0 ? lufs(relative) : lufs(absolute);
}

double seamLevelDeviationDb(const Decoded& sound) {
  const auto& x = sound.mono;
  // Windows of 150 ms, one every 10 ms: 6615 and 441 samples at 44100 Hz.
  const auto window = static_cast<std::size_t>(sound.sampleRate * 15 / 100);
  const auto hop = static_cast<std::size_t>(sound.sampleRate / 100);
  // Under four windows there is too little to compare and the answer is 0. The check also keeps
  // the unsigned `x.size() - 2 * window` below from wrapping round.
  if (x.size() < 4 * window) return 0;
  auto levelAt = [&](std::size_t start) {
    double e = 0;
    for (std::size_t i = start; i < start + window; ++i) e += double(x[i]) * x[i];
    return 10 * std::log10(std::max(e / static_cast<double>(window), 1e-20));
  };
  std::vector<double> all;
  for (std::size_t start = 0; start + window <= x.size(); start += hop) all.push_back(levelAt(start));
  // The median is the typical level, so a few loud or silent windows hardly move it. `nth_element`
  // puts just this one position in its sorted place, which is all that is read.
  std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
  const double typical = all[all.size() / 2];
  // The two windows before the seam (where a cross-fade lies) and the one after it.
  double worst = 0;
  for (std::size_t start : {x.size() - 2 * window, x.size() - window, std::size_t{0}})
    worst = std::max(worst, std::fabs(levelAt(start) - typical));
  return worst;
}

// Compares the jump from the last sample back to the first with the largest steps usual inside the
// sound. A jump of 0.02 where those are 0.01 gives 2; the worst channel counts. Each channel needs
// at least two samples to have a step.
double seamRoughness(const Decoded& sound) {
  double worst = 0;
  for (const auto& x : sound.channel) {
    std::vector<float> steps;
    steps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    // The step that 99.9 percent do not exceed: index 99900 of 100000. The single largest step
    // could be one click that would hide a bad seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    // The floor avoids a division by zero in silence.
    const float typical = std::max(steps[steps.size() * 999 / 1000], 1e-4f);
    worst = std::max(worst, static_cast<double>(std::fabs(x.front() - x.back()) / typical));
  }
  return worst;
}

// Levels of 50 ms blocks without overlap: first the largest change between neighbours inside the
// sound, then the change from its last block to its first. The sound must be at least one block
// long.
std::pair<double, double> levelSteps(const Decoded& sound) {
  const auto block = static_cast<std::size_t>(sound.sampleRate / 20);
  std::vector<double> levels;
  for (std::size_t start = 0; start + block <= sound.mono.size(); start += block)
    levels.push_back(rmsDb(sound.mono, start, block));
  double inside = 0;
  for (std::size_t i = 1; i < levels.size(); ++i)
    inside = std::max(inside, std::fabs(levels[i] - levels[i - 1]));
  // The last block is counted back from the end, so it need not line up with the blocks measured
  // above.
  const double seam =
      std::fabs(rmsDb(sound.mono, sound.mono.size() - block, block) - rmsDb(sound.mono, 0, block));
  return {inside, seam};
}

namespace {

// Hann window of `n` points, made once per size.
const std::vector<double>& hann(std::size_t n) {
  // The returned reference points into this cache and holds until a call with a new size adds an
  // entry, which can move the others.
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
  // Puts the samples in bit-reversed order, as the butterflies expect; j is i with its bits
  // reversed. For n = 8, entries 1 and 4 change places, and so do 3 and 6. The test i < j swaps a
  // pair once, not back again.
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
    // The factor for k is worked out once per stage and used in every block of that stage.
    for (std::size_t k = 0; k < len / 2; ++k) {
      const double wr = std::cos(angle * static_cast<double>(k)),
                   wi = std::sin(angle * static_cast<double>(k));
      for (std::size_t i = 0; i < n; i += len) {
        auto& p = a[i + k];
        auto& q = a[i + k + len / 2];
        // The product is taken before `q` is overwritten, and `q` is written before `p` because it
        // needs the old `p`.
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
  // With less than a quarter of `n` samples the spectrum is all zeros but has the usual size, so
  // callers find no peak.
  if (x.size() < n / 4) return std::vector<double>(n / 2, 0.0);
  std::size_t start = x.size() > n ? loudestBlock(x, n) : 0;
  // Moves n / 8 past the start, but no further than where a full `n` samples remain. A sound
  // shorter than `n` starts at 0 and is filled up with zeros.
  start = std::min(start + n / 8, x.size() > n ? x.size() - n : 0);
  for (std::size_t i = 0; i < n && start + i < x.size(); ++i)
    a[i] = x[start + i] *
           (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
  fft(a);
  // For real samples the upper half mirrors the lower, so half the bins are enough.
  std::vector<double> mag(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
  return mag;
}

}  // namespace

Partial partialNear(const Decoded& sound, double expectedHz, double rangeCents) {
  const std::size_t n = 16384;  // 2.7 Hz bins: a few cents even for the low notes
  const auto mag = spectrum(sound, n);
  const double binHz = static_cast<double>(sound.sampleRate) / static_cast<double>(n);
  double strongest = 0;
  // Taken over the whole spectrum, not just the range asked for, so the result tells how far the
  // note lies under the loudest overtone. Bins 0 and 1 are left out because the window spreads a
  // constant offset into them.
  for (std::size_t k = 2; k + 1 < mag.size(); ++k) strongest = std::max(strongest, mag[k]);
  // Cents to a frequency ratio: 300 cents around 440 Hz gives about 370 to 523 Hz.
  const double lo = expectedHz * std::pow(2.0, -rangeCents / 1200.0),
               hi = expectedHz * std::pow(2.0, rangeCents / 1200.0);
  std::size_t best = 0;
  for (std::size_t k = 2; k + 1 < mag.size(); ++k) {
    const double hz = static_cast<double>(k) * binHz;
    if (hz < lo || hz > hi) continue;
    // A peak must rise above its left neighbour and not fall below its right one, so two equal
    // bins side by side count once. `best` can use 0 for "none yet" because the search starts at
    // 2.
    if (mag[k] > mag[k - 1] && mag[k] >= mag[k + 1] && (best == 0 || mag[k] > mag[best])) best = k;
  }
  if (best == 0 || strongest <= 0) return {};
  // The partial's pitch is the power-weighted centre of its lobe (bins within 60 cents of the
  // peak): a steady tone's own frequency, and the middle of a vibrato, which dwells at its turns.
  const double peakHz = static_cast<double>(best) * binHz;
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k + 1 < mag.size(); ++k) {
    const double hz = static_cast<double>(k) * binHz;
    // Starts at bin 1 since the logarithm of 0 Hz has no value. The peak bin itself is 0 cents
    // away, so `total` is above zero.
    if (std::fabs(1200 * std::log2(hz / peakHz)) > 60) continue;
    const double p = mag[k] * mag[k];
    weighted += p * hz;
    total += p;
  }
  // Half the loudest magnitude gives about -6 dB; 0 dB means that this partial is the loudest.
  return {weighted / total, 20 * std::log10(mag[best] / strongest)};
}

// Mean frequency weighted by magnitude, with bin 0 left out; silence gives 0.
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
  // A hop of 441 samples is 10 ms at 44100 Hz.
  const std::size_t n = 1024, hop = 441;
  const auto& x = sound.mono;
  std::vector<double> flux;
  // Starts at zero, so the first frame's rise is its whole spectrum.
  std::vector<double> previous(n / 2, 0.0);
  const auto& window = hann(n);
  std::vector<std::complex<double>> a(n);
  for (std::size_t start = 0; start + n <= x.size(); start += hop) {
    for (std::size_t i = 0; i < n; ++i) a[i] = x[start + i] * window[i];
    fft(a);
    double rise = 0;
    for (std::size_t k = 1; k < n / 2; ++k) {
      // The logarithm lets quiet notes count beside loud ones: a magnitude of 0.001 gives about
      // 0.69 and one of 1 about 6.9.
      const double mag =
          std::log1p(1000.0 * std::sqrt(a[k].real() * a[k].real() + a[k].imag() * a[k].imag()));
      // Bins that grow are added and fading ones ignored, so the end of a note does not cancel the
      // start of another.
      rise += std::max(0.0, mag - previous[k]);
      previous[k] = mag;
    }
    flux.push_back(rise);
  }
  const double rate = static_cast<double>(sound.sampleRate);
  // Seconds from one value to the next, then half a frame, so that times refer to the frame's
  // middle: about 0.01 and 0.0116 at 44100 Hz.
  return Onsets{std::move(flux), static_cast<double>(hop) / rate, static_cast<double>(n) / 2.0 / rate};
}

}  // namespace soundcheck
