#include "sound/noteLoop.hpp"

#include <cmath>

#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"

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
    // Three quarters of the way to an even level: the note keeps a little of its life.
    gain[f] = static_cast<float>(std::pow(mean / std::max(local, 1e-12), 0.375));
    sum += energy[(f + half + 1) % n] - energy[(f + n - half) % n];
  }
  for (std::size_t f = 0; f < n; ++f) loop.samples[f] *= gain[f];
  return loop;
}

Audio loopFrom(const Audio& audio, double start, double seconds, double hz) {
  const std::vector<float>& x = audio.samples;
  // Start on a rising zero crossing near `start`.
  auto a = static_cast<std::size_t>(start * kSampleRate);
  while (a + 1 < x.size() && !(x[a] <= 0.0f && x[a + 1] > 0.0f)) ++a;
  ++a;
  // A whole number of cycles, so that the cross-faded parts are in phase.
  const double cycles = std::round(seconds * hz);
  const auto length = static_cast<std::size_t>(std::llround(cycles * kSampleRate / hz));
  const std::size_t fade = framesFor(0.3);
  std::vector<float> loop(length);
  for (std::size_t i = 0; i < length; ++i) {
    float v = x[a + i];
    if (i + fade >= length) {
      // Blend towards the samples just before the loop's start, which lead into its first one.
      const double w = static_cast<double>(i + fade - length + 1) / static_cast<double>(fade);
      v = static_cast<float>((1 - w) * v + w * x[a + i - length]);
    }
    loop[i] = v;
  }
  return steadied(monoOf(std::move(loop)));
}

Audio sustainedLoop(int program, int key) {
  Score s;
  s.program(0, program);
  s.note(0, 4.0, 0, key, 100);
  Audio held = toMono(render(s, {.tail = 0.1, .reverb = 0.15}));
  return loopFrom(held, 1.2, 1.5, keyHz(key));
}

}  // namespace assetgen::sound
