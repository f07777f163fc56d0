#pragma once
// Cartoon effect sounds shared by the scenes: springs, slide whistles, whooshes, pops, footsteps
// in snow, little machines and thuds. All mono and synthesised.

#include <cstdint>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// A bubble pop: a quick chirp up from `hz`.
Audio popSound(double hz);
/// A spring: a tone at `hz` bending and wobbling as it dies away over `seconds`.
Audio boing(double hz, double seconds);
/// A slide whistle from `fromHz` to `toHz` over `seconds`.
Audio slideWhistle(double fromHz, double toHz, double seconds);
/// Air rushing past: band-passed noise sweeping from `fromHz` to `toHz` over `seconds`.
Audio whoosh(double fromHz, double toHz, double seconds, std::uint32_t seed);
/// Steps on fresh snow: `steps` crunches `gap` seconds apart.
Audio snowSteps(int steps, double gap, std::uint32_t seed);
/// A small servo motor running for `seconds`, its pitch gliding from `fromHz` to `toHz`.
Audio servo(double fromHz, double toHz, double seconds, std::uint32_t seed);
/// A soft landing thump.
Audio thud();
/// A penguin's squeak: a nasal chirp around `hz`, `count` times.
Audio penguinSqueak(double hz, int count);

}  // namespace assetgen::sound
