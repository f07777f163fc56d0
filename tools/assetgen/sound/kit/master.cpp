#include "sound/kit/master.hpp"

#include "sound/kit/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace assetgen::sound {

double targetLufs(Loudness loudness) {
  switch (loudness) {
    case Loudness::Effect:
      return -16.0;
    case Loudness::Voice:
      return -16.0;
    case Loudness::Quiet:
      return -20.0;
    case Loudness::Music:
      return -19.0;
  }
  return -16.0;
}

namespace {

// Most gain the limiter may take away; beyond that the sound stays quieter than its target
// rather than being squashed. Drum hits need most of it: their crack is short and loud, their
// body (what the ear weighs) much lower.
constexpr double kMaxReductionDb = 14.0;

// Gain curve that keeps every sample under the ceiling: the required gain, spread by a moving
// minimum over the look-ahead window and smoothed with a box of the same width, so that the
// gain at any frame is no higher than what any frame near it needs.
void limit(Audio& audio, bool circular) {
  const std::size_t n = audio.frames();
  if (n == 0) return;
  const std::size_t window = framesFor(0.003);
  std::vector<float> need(n, 1.0f);
  for (std::size_t f = 0; f < n; ++f) {
    float p = 0;
    for (int c = 0; c < audio.channels; ++c) p = std::max(p, std::fabs(audio.at(f, c)));
    if (p > kPeakCeiling) need[f] = kPeakCeiling / p;
  }
  auto index = [&](long long i) -> std::size_t {
    if (circular) return static_cast<std::size_t>(((i % static_cast<long long>(n)) + n) % n);
    return static_cast<std::size_t>(std::clamp<long long>(i, 0, static_cast<long long>(n) - 1));
  };
  // Moving minimum over [f - window, f + window] (monotonic deque).
  std::vector<float> spread(n);
  std::deque<std::pair<long long, float>> dq;
  const auto w = static_cast<long long>(window);
  long long next = -w;
  for (long long f = 0; f < static_cast<long long>(n); ++f) {
    while (next <= f + w) {
      float v = need[index(next)];
      while (!dq.empty() && dq.back().second >= v) dq.pop_back();
      dq.emplace_back(next, v);
      ++next;
    }
    while (dq.front().first < f - w) dq.pop_front();
    spread[static_cast<std::size_t>(f)] = dq.front().second;
  }
  // Box smoothing of half the width keeps the curve under the needs it was spread from.
  const long long half = std::max<long long>(1, w / 2);
  double sum = 0;
  for (long long i = -half; i <= half; ++i) sum += spread[index(i)];
  for (long long f = 0; f < static_cast<long long>(n); ++f) {
    const float g = static_cast<float>(sum / static_cast<double>(2 * half + 1));
    for (int c = 0; c < audio.channels; ++c) audio.at(static_cast<std::size_t>(f), c) *= g;
    sum += spread[index(f + half + 1)] - spread[index(f - half)];
  }
  // Whatever the smoothing let through is clipped softly at the very end.
  const float top = peak(audio);
  if (top > kPeakCeiling) applyGain(audio, kPeakCeiling / top);
}

// Gain to the target, then the limiter; limiting takes a little loudness with the peaks, so a
// second and third pass make up for it (within the limiter's budget).
void level(Audio& audio, Loudness loudness, bool circular) {
  const double ceilingDb = gainToDb(kPeakCeiling);
  for (int pass = 0; pass < 3; ++pass) {
    const double loud = integratedLufs(audio);
    if (loud < -150) return;
    double gainDb = targetLufs(loudness) - loud;
    if (pass > 0 && std::fabs(gainDb) < 0.2) return;
    const double peakAfterDb = gainToDb(peak(audio)) + gainDb;
    if (peakAfterDb - ceilingDb > kMaxReductionDb) gainDb -= (peakAfterDb - ceilingDb) - kMaxReductionDb;
    if (pass > 0 && gainDb < 0.05) return;
    applyGain(audio, static_cast<float>(dbToGain(gainDb)));
    limit(audio, circular);
  }
}

}  // namespace

void master(Audio& audio, Loudness loudness) {
  level(audio, loudness, false);
  fadeEdges(audio, 0.005, 0.005);
}

void masterLoop(Audio& audio, Loudness loudness) {
  level(audio, loudness, true);
}

void foldTail(Audio& audio, std::size_t loopFrames) {
  const std::size_t n = audio.frames();
  for (std::size_t f = loopFrames; f < n; ++f)
    for (int c = 0; c < audio.channels; ++c) audio.at(f % loopFrames, c) += audio.at(f, c);
  setLength(audio, loopFrames);
}

}  // namespace assetgen::sound
