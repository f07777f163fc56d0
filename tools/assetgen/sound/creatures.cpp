#include "sound/creatures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "sound/kit/dsp.hpp"

namespace assetgen::sound {
namespace {

// A vowel as three formants (centre Hz, bandwidth Hz, gain).
struct Vowel {
  std::array<double, 3> hz, width, gain;
};

Vowel mix(const Vowel& a, const Vowel& b, double t) {
  Vowel v;
  for (int i = 0; i < 3; ++i) {
    v.hz[i] = a.hz[i] + (b.hz[i] - a.hz[i]) * t;
    v.width[i] = a.width[i] + (b.width[i] - a.width[i]) * t;
    v.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * t;
  }
  return v;
}

// Keyframes of a vowel path: (time as a fraction of the sound, vowel).
using VowelPath = std::vector<std::pair<double, Vowel>>;

Vowel vowelAt(const VowelPath& path, double u) {
  if (u <= path.front().first) return path.front().second;
  for (std::size_t i = 1; i < path.size(); ++i)
    if (u <= path[i].first) {
      const double span = path[i].first - path[i - 1].first;
      return mix(path[i - 1].second, path[i].second, span > 0 ? (u - path[i - 1].first) / span : 1.0);
    }
  return path.back().second;
}

struct VoiceSpec {
  double seconds;
  Curve hz;      // fundamental over time
  Curve amp;     // loudness over time
  Curve breath;  // share of noise in the source over time
  VowelPath vowels;
  double tilt;  // harmonic roll-off exponent (higher = softer, rounder)
};

// Additive harmonic source (band-limited to 9 kHz) plus breath noise, shaped by the formants.
Audio voiced(const VoiceSpec& v, std::uint32_t seed) {
  const std::size_t n = framesFor(v.seconds);
  std::vector<float> source(n), breathy(n);
  std::vector<double> phases(64, 0.0);
  auto air = noise(
      v.seconds, [](double) { return 1.0; }, seed);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f0 = v.hz(t);
    const int harmonics = std::clamp(static_cast<int>(9000.0 / f0), 1, 64);
    double s = 0;
    for (int h = 1; h <= harmonics; ++h) {
      phases[static_cast<std::size_t>(h - 1)] += h * f0 / kSampleRate;
      s += std::sin(2 * std::numbers::pi * phases[static_cast<std::size_t>(h - 1)]) / std::pow(h, v.tilt);
    }
    const double b = v.breath(t);
    source[i] = static_cast<float>(v.amp(t) * (1 - b) * s);
    breathy[i] = static_cast<float>(v.amp(t) * b * air[i]);
  }
  std::vector<float> out(n, 0.0f);
  for (int f = 0; f < 3; ++f) {
    Biquad band(Biquad::Kind::BandPass, 500, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(n);
      const Vowel vw = vowelAt(v.vowels, u);
      if (i % 32 == 0) band.tune(vw.hz[f], vw.hz[f] / vw.width[f]);
      out[i] += static_cast<float>(vw.gain[f]) * band.process(source[i] + 3.0f * breathy[i]);
    }
  }
  // A little of the raw source keeps the fundamental clear under the formants.
  for (std::size_t i = 0; i < n; ++i) out[i] += 0.2f * source[i];
  return monoOf(out);
}

}  // namespace

Audio meow(double hz) {
  // "m-ee-a-ow": closed lips, then the mouth opens wide and closes again.
  const Vowel mm{{280, 1200, 2600}, {60, 200, 300}, {0.6, 0.1, 0.05}};
  const Vowel ee{{380, 2200, 3100}, {80, 200, 300}, {1.0, 0.6, 0.3}};
  const Vowel ah{{850, 1500, 2900}, {120, 180, 300}, {1.0, 0.75, 0.35}};
  const Vowel oo{{420, 800, 2700}, {80, 120, 300}, {1.0, 0.45, 0.2}};
  const double len = 0.7;
  VoiceSpec v{len,
              [=](double t) {
                // Scoops up from under the note, lingers on it with a little vibrato, then falls
                // away as the mouth closes: the rise and fall that makes it a meow.
                const double u = t / len;
                if (u < 0.2) return hz * (0.8 + 0.2 * std::sin(u / 0.2 * std::numbers::pi / 2));
                if (u < 0.68) return hz * (1.0 + 0.006 * std::sin(2 * std::numbers::pi * 5.5 * t));
                return hz * (1.0 - 0.25 * std::pow((u - 0.68) / 0.32, 1.3));
              },
              [=](double t) {
                const double u = t / len;
                return envelope(0.05, 0.12, len)(t) * (u < 0.1 ? 0.5 + 5 * u : 1.0) *
                       (u < 0.7 ? 1.0 : 1.0 - 0.6 * (u - 0.7) / 0.3);
              },
              // Breathy at the start and as it fades: a real kitten's meow is half air.
              [=](double t) { return t < 0.06 ? 0.35 : (t > len - 0.2 ? 0.25 : 0.15); },
              {{0.0, mm}, {0.12, ee}, {0.35, ah}, {0.68, ah}, {1.0, oo}},
              1.2};
  return voiced(v, 31);
}

Audio woof(double hz) {
  // "w-OO-f": a chesty bark that starts with a huff, opens, and drops as it is pushed out.
  const Vowel wu{{350, 750, 2400}, {100, 130, 300}, {1.0, 0.6, 0.2}};
  const Vowel uh{{600, 1050, 2500}, {140, 180, 300}, {1.0, 0.9, 0.3}};
  const Vowel oo{{380, 700, 2300}, {100, 120, 300}, {1.0, 0.5, 0.2}};
  const double len = 0.3;
  VoiceSpec v{len,
              [=](double t) {
                // Bursts in a little above the note, sits on it while loud, then drops.
                const double u = t / len;
                if (u < 0.08) return hz * (1.12 - 0.12 * (u / 0.08));
                if (u < 0.55) return hz;
                return hz * (1.0 - 0.2 * ((u - 0.55) / 0.45));
              },
              [=](double t) {
                // Hits at once, then dies away fast.
                return t < 0.008 ? t / 0.008 : std::exp(-(t - 0.008) / 0.09);
              },
              // The huff of air that a bark starts with.
              [](double t) { return t < 0.035 ? 0.55 : 0.14; },
              {{0.0, wu}, {0.18, uh}, {0.6, uh}, {1.0, oo}},
              0.8};
  return voiced(v, 57);
}

Audio hoSung(double hz) {
  const Vowel h{{500, 850, 2500}, {200, 220, 350}, {1.0, 0.6, 0.2}};
  const Vowel oh{{430, 780, 2450}, {70, 90, 200}, {1.0, 0.55, 0.18}};
  const Vowel oo{{330, 700, 2300}, {60, 80, 200}, {1.0, 0.45, 0.12}};
  const double len = 0.75;
  VoiceSpec v{len,
              [=](double t) {
                // steady, with a gentle vibrato once the note has settled
                const double depth = t > 0.2 ? 0.012 : 0.0;
                return hz * (1.0 + depth * std::sin(2 * std::numbers::pi * 5.0 * t));
              },
              [=](double t) {
                // the breathy "h" swells into the vowel, which fades at the end
                const double in = t < 0.07 ? 0.4 * t / 0.07 : std::min(1.0, 0.4 + (t - 0.07) / 0.06 * 0.6);
                const double out = t > len - 0.25 ? (len - t) / 0.25 : 1.0;
                return in * std::max(0.0, out);
              },
              [](double t) { return t < 0.06 ? 0.9 : 0.05; },
              {{0.0, h}, {0.1, oh}, {0.7, oh}, {1.0, oo}},
              1.3};
  return voiced(v, 77);
}

}  // namespace assetgen::sound
