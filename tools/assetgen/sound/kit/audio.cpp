/*
 * Edits, resamples and measures interleaved float buffers. Times in seconds become frame counts
 * through framesFor, so mixing, fading and measuring all round in the same way. The editing
 * functions change the buffer they are given, while the channel conversions and changeSpeed return
 * a new one. The two loudness measures work on mean energy per sample and take the logarithm last,
 * with -200 dB standing for silence or an empty buffer.
 */
#include "sound/kit/audio.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

Audio silence(int channels, double seconds) {
  Audio a;
  a.channels = channels;
  a.samples.assign(framesFor(seconds) * static_cast<std::size_t>(channels), 0.0f);
  return a;
}

Audio monoOf(std::vector<float> values) {
  Audio a;
  a.channels = 1;
  a.samples = std::move(values);
  return a;
}

std::size_t framesFor(double seconds) {
  // The factor 1.0 turns llround's integer into a double so that both arguments of std::max have
  // one type. Negative times give 0 frames; 0.05 s gives 2205.
  return static_cast<std::size_t>(std::max(0.0, std::llround(seconds * kSampleRate) * 1.0));
}

void mixInto(Audio& target, const Audio& source, double atSeconds, float gain) {
  const std::size_t start = framesFor(atSeconds);
  const std::size_t needed = start + source.frames();
  // The target must grow before the loop because at() checks no bounds. New frames are zero, so
  // adding to them simply places the source there; a target that is already long enough keeps its
  // length.
  if (target.frames() < needed) setLength(target, needed);
  for (std::size_t f = 0; f < source.frames(); ++f) {
    for (int c = 0; c < target.channels; ++c) {
      // A mono source is read from channel 0 for every target channel. The opposite case, stereo
      // into mono, is replaced by the average of both sides two lines below.
      const int sc = source.channels == 1 ? 0 : std::min(c, source.channels - 1);
      float v = source.at(f, sc);
      if (target.channels == 1 && source.channels == 2) v = 0.5f * (source.at(f, 0) + source.at(f, 1));
      target.at(start + f, c) += gain * v;
    }
  }
}

void append(Audio& target, const Audio& source) {
  // The length goes to seconds and back to frames; rounding to the nearest frame recovers the same
  // count, so the join has no gap or overlap.
  mixInto(target, source, target.seconds(), 1.0f);
}

void applyGain(Audio& audio, float gain) {
  for (float& v : audio.samples) v *= gain;
}

Audio toMono(const Audio& audio) {
  if (audio.channels == 1) return audio;
  Audio out = silence(1, 0);
  out.samples.resize(audio.frames());
  for (std::size_t f = 0; f < audio.frames(); ++f) {
    float sum = 0;
    for (int c = 0; c < audio.channels; ++c) sum += audio.at(f, c);
    out.samples[f] = sum / static_cast<float>(audio.channels);
  }
  return out;
}

Audio toStereo(const Audio& audio) {
  if (audio.channels == 2) return audio;
  Audio out;
  out.channels = 2;
  out.samples.resize(audio.frames() * 2);
  for (std::size_t f = 0; f < audio.frames(); ++f)
    out.samples[2 * f] = out.samples[2 * f + 1] = audio.at(f, 0);
  return out;
}

void setLength(Audio& audio, std::size_t frames) {
  audio.samples.resize(frames * static_cast<std::size_t>(audio.channels), 0.0f);
}

void trimSilence(Audio& audio, float threshold, double marginSeconds) {
  const std::size_t n = audio.frames();
  auto loud = [&](std::size_t f) {
    for (int c = 0; c < audio.channels; ++c)
      if (std::fabs(audio.at(f, c)) > threshold) return true;
    return false;
  };
  // `last` is one past the final kept frame. In a buffer that is quiet throughout, `first` runs to
  // n and `last` stays there, so only the closing margin survives (441 frames for 0.01 s).
  std::size_t first = 0, last = n;
  while (first < n && !loud(first)) ++first;
  while (last > first && !loud(last - 1)) --last;
  const std::size_t margin = framesFor(marginSeconds);
  // Compared before subtracting, because an unsigned difference below zero would wrap to a huge
  // index.
  first = first > margin ? first - margin : 0;
  last = std::min(n, last + margin);
  const auto ch = static_cast<std::size_t>(audio.channels);
  std::vector<float> kept(audio.samples.begin() + static_cast<std::ptrdiff_t>(first * ch),
                          audio.samples.begin() + static_cast<std::ptrdiff_t>(last * ch));
  audio.samples = std::move(kept);
}

void fadeEdges(Audio& audio, double inSeconds, double outSeconds) {
  const std::size_t n = audio.frames();
  // Each fade is limited to the buffer's length. If the two overlap in a short sound, their gains
  // multiply. A fade of zero frames skips its loop, so nothing is divided by zero.
  const std::size_t fin = std::min(n, framesFor(inSeconds));
  const std::size_t fout = std::min(n, framesFor(outSeconds));
  for (std::size_t f = 0; f < fin; ++f)
    for (int c = 0; c < audio.channels; ++c)
      audio.at(f, c) *= static_cast<float>(f) / static_cast<float>(fin);
  for (std::size_t i = 0; i < fout; ++i) {
    // Counts back from the end, so the very last frame gets gain 0.
    const std::size_t f = n - 1 - i;
    for (int c = 0; c < audio.channels; ++c)
      audio.at(f, c) *= static_cast<float>(i) / static_cast<float>(fout);
  }
}

namespace {

// Windowed sinc (Blackman) with 24 zero crossings each side: clean enough for pitch changes of
// a few octaves, and fast enough for the clips it is used on.
double sincKernel(double x, double cutoff, int halfWidth) {
  // The window itself reaches zero here (0.42 - 0.5 + 0.08), so cutting the kernel off leaves no
  // step.
  if (std::fabs(x) >= halfWidth) return 0.0;
  const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * x / halfWidth) +
                   0.08 * std::cos(2 * std::numbers::pi * x / halfWidth);
  const double arg = std::numbers::pi * x * cutoff;
  // sin(x)/x tends to 1 at zero, where the division itself would fail.
  const double s = std::fabs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
  return cutoff * s * w;
}

}  // namespace

Audio changeSpeed(const Audio& audio, double speed) {
  const int halfWidth = 24;
  // Speeding up squeezes frequencies upwards, so whatever would pass half the sample rate is
  // filtered out first. Speed 2 gives a cutoff of 0.485 and a span of about 49.5 input frames each
  // side; speed 0.5 gives 0.97 and about 24.7. `speed` must be above zero.
  const double cutoff = std::min(1.0, 1.0 / speed) * 0.97;
  const double span = halfWidth / cutoff;
  const std::size_t inFrames = audio.frames();
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / speed));
  Audio out;
  out.channels = audio.channels;
  out.samples.assign(outFrames * static_cast<std::size_t>(audio.channels), 0.0f);
  for (std::size_t o = 0; o < outFrames; ++o) {
    const double pos = static_cast<double>(o) * speed;
    // Signed, since the kernel reaches before frame 0 near the start. Input beyond either end
    // counts as silence.
    const auto lo = static_cast<long long>(std::ceil(pos - span));
    const auto hi = static_cast<long long>(std::floor(pos + span));
    for (int c = 0; c < audio.channels; ++c) {
      double acc = 0;
      // The distance is already scaled by the cutoff, so the kernel is called with 1.0; the outer
      // factor `cutoff` offsets its greater width and keeps the level unchanged.
      for (long long i = std::max(0LL, lo); i <= hi && i < static_cast<long long>(inFrames); ++i)
        acc += audio.at(static_cast<std::size_t>(i), c) *
               sincKernel((pos - static_cast<double>(i)) * cutoff, 1.0, halfWidth) * cutoff;
      out.at(o, c) = static_cast<float>(acc);
    }
  }
  return out;
}

float peak(const Audio& audio) {
  float p = 0;
  for (float v : audio.samples) p = std::max(p, std::fabs(v));
  return p;
}

double activeRmsDb(const Audio& audio) {
  const std::size_t block = framesFor(0.05);
  std::vector<double> energies;
  for (std::size_t start = 0; start < audio.frames(); start += block) {
    const std::size_t end = std::min(audio.frames(), start + block);
    double e = 0;
    for (std::size_t f = start; f < end; ++f)
      for (int c = 0; c < audio.channels; ++c) e += double(audio.at(f, c)) * audio.at(f, c);
    // Divides by the block's real size, so a short last block is not measured as too quiet.
    energies.push_back(e / static_cast<double>((end - start) * static_cast<std::size_t>(audio.channels)));
  }
  if (energies.empty()) return -200.0;
  const double loudest = *std::max_element(energies.begin(), energies.end());
  if (loudest <= 0) return -200.0;
  double sum = 0;
  int count = 0;
  // Energies are compared, so a factor of 0.01 means 20 dB. Pauses and faint tails thus don't pull
  // the average down.
  for (double e : energies)
    if (e >= loudest * 0.01) {
      sum += e;
      ++count;
    }
  return 10.0 * std::log10(sum / count);
}

double momentaryDb(const Audio& audio) {
  const std::size_t n = audio.frames();
  if (n == 0) return -200.0;
  const std::size_t window = std::min(n, framesFor(0.4));
  const std::size_t hop = framesFor(0.025);
  std::vector<double> energy(n);
  for (std::size_t f = 0; f < n; ++f) {
    double e = 0;
    for (int c = 0; c < audio.channels; ++c) e += double(audio.at(f, c)) * audio.at(f, c);
    energy[f] = e / audio.channels;
  }
  // Running sums make each window's energy one subtraction: prefix[b] - prefix[a] covers frames a
  // up to, but not including, b.
  std::vector<double> prefix(n + 1, 0.0);
  for (std::size_t f = 0; f < n; ++f) prefix[f + 1] = prefix[f] + energy[f];
  double best = 0;
  for (std::size_t start = 0; start + window <= n; start += hop)
    best = std::max(best, prefix[start + window] - prefix[start]);
  // The hop can step past the end, so the window flush with the last frame is measured too. With
  // 18000 frames and a window of 17640, the loop tries only start 0 and this adds start 360.
  best = std::max(best, prefix[n] - prefix[n - window]);
  return best > 0 ? 10.0 * std::log10(best / static_cast<double>(window)) : -200.0;
}

double dbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}
double gainToDb(double gain) {
  // The floor keeps the logarithm finite: a gain of 0 gives -240 dB.
  return 20.0 * std::log10(std::max(gain, 1e-12));
}

}  // namespace assetgen::sound
