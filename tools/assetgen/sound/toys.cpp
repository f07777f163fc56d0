/*
 * Builds short cartoon effects from scratch by layering pitched tones and filtered noise. Each
 * function shapes a main buffer, mixes quieter layers into it at offsets in seconds with addInto,
 * and wraps the result with monoOf. Pitches and filter centres are functions of time, so one glide
 * can drive several layers. Noise takes explicit seeds, fixed here or passed in by the caller, and
 * the functions share no state.
 */
#include "sound/toys.hpp"

#include <cmath>
#include <numbers>

#include "sound/kit/dsp.hpp"

namespace assetgen::sound {

Audio popSound(double hz) {
  // The glide spans 4.4 times the start pitch in 0.05 s, so 320 Hz climbs to 1408 Hz.
  auto body = tone(0.11, expGlide(hz, hz * 4.4, 0.05), pluck(0.002, 0.03));
  auto click = filtered(
      noise(0.01, pluck(0.0005, 0.002), 3), Biquad::Kind::HighPass, [](double) { return 3000.0; }, 0.7);
  addInto(body, click, 0, 0.3f);
  return monoOf(body);
}

Audio boing(double hz, double seconds) {
  auto spring = tone(
      seconds,
      [=](double t) {
        // Starts 35% sharp and settles towards hz: at 440 Hz the first instant sounds at 594 Hz.
        const double bend = 1.0 + 0.35 * std::exp(-t / 0.08);
        const double wobble = 1.0 + 0.06 * std::sin(2 * std::numbers::pi * 18 * t) * std::exp(-t / 0.2);
        return hz * bend * wobble;
      },
      pluck(0.004, seconds / 3), Wave::Triangle);
  return monoOf(spring);
}

Audio slideWhistle(double fromHz, double toHz, double seconds) {
  auto whistle = tone(
      seconds,
      [=](double t) {
        const double vibrato = 1.0 + 0.01 * std::sin(2 * std::numbers::pi * 6 * t);
        return expGlide(fromHz, toHz, seconds)(t) * vibrato;
      },
      envelope(0.03, 0.08, seconds));
  // The breath's band follows the same glide as the whistle, without the vibrato, so the two
  // layers stay together.
  auto breath = filtered(noise(seconds, envelope(0.03, 0.08, seconds), 21), Biquad::Kind::BandPass,
                         expGlide(fromHz, toHz, seconds), 4.0);
  addInto(whistle, breath, 0, 0.15f);
  return monoOf(whistle);
}

Audio whoosh(double fromHz, double toHz, double seconds, std::uint32_t seed) {
  // Both envelope times scale with the length, so the swell keeps its shape for short and long
  // sounds.
  auto air = noise(seconds, envelope(seconds * 0.35, seconds * 0.5, seconds), seed);
  return monoOf(filtered(air, Biquad::Kind::BandPass, expGlide(fromHz, toHz, seconds), 1.3));
}

Audio snowSteps(int steps, double gap, std::uint32_t seed) {
  std::vector<float> out;
  for (int i = 0; i < steps; ++i) {
    // A crunch is many tiny cracks of packed snow: noise in quick random grains.
    const double len = 0.16;
    auto grains = noise(
        len,
        [=](double t) {
          // The grain rate cycles through 90, 103 and 116 Hz and the phase shifts with i, so
          // neighbouring steps differ.
          const double grain = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (90 + 13 * (i % 3)) * t + i);
          return envelope(0.015, 0.09, len)(t) * (0.4 + 0.6 * grain * grain);
        },
        seed + static_cast<std::uint32_t>(i) * 7u);
    grains = filtered(
        grains, Biquad::Kind::BandPass, [](double) { return 1800.0; }, 0.8);
    auto thump = tone(0.08, expGlide(110, 70, 0.08), pluck(0.003, 0.025));
    addInto(grains, thump, 0, 0.6f);
    addInto(out, grains, i * gap, i % 2 == 0 ? 1.0f : 0.85f);
  }
  return monoOf(out);
}

Audio servo(double fromHz, double toHz, double seconds, std::uint32_t seed) {
  const Curve pitch = expGlide(fromHz, toHz, seconds);
  auto motor = tone(seconds, pitch, envelope(0.08, 0.12, seconds), Wave::Saw);
  // The band rides at six times the gliding pitch, keeping the tone colour steady as the motor
  // changes speed.
  motor = filtered(
      motor, Biquad::Kind::BandPass, [=](double t) { return pitch(t) * 6.0; }, 1.2);
  auto whine = tone(
      seconds, [=](double t) { return pitch(t) * 8.0; }, envelope(0.1, 0.15, seconds));
  addInto(motor, whine, 0, 0.12f);
  // The gears tick faster as the motor speeds up.
  double t = 0.05;
  std::uint32_t s = seed;
  while (t < seconds - 0.1) {
    auto tick = filtered(
        noise(0.006, pluck(0.0005, 0.0015), s++), Biquad::Kind::HighPass, [](double) { return 4000.0; }, 0.7);
    addInto(motor, tick, t, 0.25f);
    // One tick per three motor cycles: 0.02 s apart at 150 Hz. The pitch must stay positive for t
    // to advance.
    t += 3.0 / pitch(t);
  }
  // And it stops with a small clunk.
  auto clunk = tone(0.06, expGlide(300, 180, 0.05), pluck(0.002, 0.015));
  // Ticks end 0.1 s before the motor does, leaving room for this clunk, which runs 0.01 s past the
  // end.
  addInto(motor, clunk, seconds - 0.05, 0.6f);
  return monoOf(motor);
}

Audio thud() {
  auto body = tone(0.35, expGlide(130, 55, 0.2), pluck(0.003, 0.08));
  auto dust = filtered(
      noise(0.25, pluck(0.004, 0.05), 41), Biquad::Kind::LowPass, [](double) { return 900.0; }, 0.7);
  addInto(body, dust, 0, 0.5f);
  return monoOf(body);
}

Audio penguinSqueak(double hz, int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    const double len = 0.16;
    // Each repeat is pitched 8% of hz higher: 1300, 1404, then 1508 Hz.
    const double base = hz * (1.0 + 0.08 * i);
    auto squeak = tone(
        len, [=](double t) { return base * (1.0 + 0.4 * std::sin(std::numbers::pi * t / len)); },
        envelope(0.01, 0.05, len), Wave::Square);
    squeak = filtered(
        squeak, Biquad::Kind::BandPass, [=](double) { return base * 2.2; }, 2.0);
    // Starts 0.19 s apart leave 0.03 s between the 0.16 s squeaks.
    addInto(out, squeak, i * 0.19);
  }
  return monoOf(out);
}

}  // namespace assetgen::sound
