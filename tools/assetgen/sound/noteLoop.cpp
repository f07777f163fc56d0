#include "sound/noteLoop.hpp"

#include <cmath>

#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/kit/pitch.hpp"

namespace assetgen::sound {

Audio steadied(Audio loop) {
  // Level over 80 ms around each frame, measured round the loop so that the seam is included.
  const std::size_t n = loop.frames();
  const std::size_t half = std::min(n / 2, framesFor(0.04));
  std::vector<double> energy(n);
  for (std::size_t f = 0; f < n; ++f) energy[f] = double(loop.samples[f]) * loop.samples[f];
  double sum = 0;
  for (std::size_t i = 0; i <= 2 * half; ++i) sum += energy[(n - half + i) % n];
  double mean = 0;
  for (double e : energy) mean += e;
  mean /= static_cast<double>(n);
  std::vector<float> gain(n);
  for (std::size_t f = 0; f < n; ++f) {
    const double local = sum / static_cast<double>(2 * half + 1);
    // Nine tenths of the way to an even level: the note keeps a little of its life, and a held
    // choir does not swell at the seam.
    gain[f] = static_cast<float>(std::pow(mean / std::max(local, 1e-12), 0.45));
    sum += energy[(f + half + 1) % n] - energy[(f + n - half) % n];
  }
  for (std::size_t f = 0; f < n; ++f) loop.samples[f] *= gain[f];
  return loop;
}

namespace {

// Normalised correlation of `length` samples from `a` and from `b`.
double correlation(const std::vector<float>& x, std::size_t a, std::size_t b, std::size_t length) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < length; ++i) {
    ab += double(x[a + i]) * x[b + i];
    aa += double(x[a + i]) * x[a + i];
    bb += double(x[b + i]) * x[b + i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

Audio loopFrom(const Audio& audio, double start, double seconds, double hz) {
  const std::vector<float>& x = audio.samples;
  // Start on a rising zero crossing near `start`.
  auto a = static_cast<std::size_t>(start * kSampleRate);
  while (a + 1 < x.size() && !(x[a] <= 0.0f && x[a + 1] > 0.0f)) ++a;
  ++a;
  const std::size_t fade = framesFor(0.3);
  // A whole number of cycles near `seconds`; of those, the length whose last stretch best matches
  // the stretch just before the start (which leads into it), so the two cross-fade in phase.
  const double nominal = std::round(seconds * hz);
  std::size_t length = 0;
  double rho = -2;
  for (double cycles = nominal - 12; cycles <= nominal + 12; cycles += 1) {
    const auto candidate = static_cast<std::size_t>(std::llround(cycles * kSampleRate / hz));
    if (candidate <= fade || a < fade || a + candidate > x.size()) continue;
    const double r = correlation(x, a + candidate - fade, a - fade, fade);
    if (r > rho) rho = r, length = candidate;
  }
  std::vector<float> loop(length);
  for (std::size_t i = 0; i < length; ++i) {
    double v = x[a + i];
    if (i + fade >= length) {
      // Blend towards the samples just before the loop's start, which lead into its first one.
      // The weights keep the power even for how alike the two are (rho): a plain linear fade of
      // two partly different sounds dips in the middle, an equal-power one of two alike swells.
      const double w = static_cast<double>(i + fade - length + 1) / static_cast<double>(fade);
      const double g = 1.0 / std::sqrt((1 - w) * (1 - w) + w * w + 2 * rho * w * (1 - w));
      v = g * ((1 - w) * v + w * x[a + i - length]);
    }
    loop[i] = static_cast<float>(v);
  }
  return steadied(monoOf(std::move(loop)));
}

Audio sustainedLoop(int program, int key) {
  Score s;
  s.program(0, program);
  s.note(0, 4.0, 0, key, 100);
  // One side of the stereo render: the sound font layers some instruments from two samples a few
  // cents apart, one each side, whose mix beats and wavers in pitch.
  const Audio stereo = render(s, {.tail = 0.1, .reverb = 0.15});
  Audio held;
  for (std::size_t f = 0; f < stereo.frames(); ++f) held.samples.push_back(stereo.at(f, 0));
  // Tuned by the loop itself: a choir's or a bow's sample can sit a little beside its key and
  // drift while it is held, so the held note is resampled until the loop cut from it is on pitch.
  constexpr double kFrom = 1.2, kSeconds = 1.5, kTuneRangeCents = 60;
  Audio loop = loopFrom(held, kFrom, kSeconds, keyHz(key));
  for (int pass = 0; pass < 3; ++pass) {
    const double measured = partialNear(loop, keyHz(key), kTuneRangeCents);
    if (measured <= 0 || std::fabs(1200 * std::log2(measured / keyHz(key))) < 2) break;
    held = changeSpeed(held, keyHz(key) / measured);
    loop = loopFrom(held, kFrom, kSeconds, keyHz(key));
  }
  return loop;
}

}  // namespace assetgen::sound
