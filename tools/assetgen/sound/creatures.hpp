#pragma once
// Friendly animal and character voices, synthesised so that each sings an exact pitch: a harmonic
// source through moving vowel formants (the way a voice shapes "meow", "woof" or "ho").

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// A kitten's "meow" around `hz` (rises a little, then falls as the mouth closes).
Audio meow(double hz);
/// A friendly dog's "woof" around `hz`.
Audio woof(double hz);
/// Santa singing a round, deep "ho!" at `hz`.
Audio hoSung(double hz);

}  // namespace assetgen::sound
