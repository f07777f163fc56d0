#pragma once
// Friendly animal and character voices, synthesised so that each sings an exact pitch: a harmonic
// source through moving vowel formants (the way a voice shapes "meow", "woof" or "ho").

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// A cat's "meow" on `hz`: scoops up to the note, lingers on it, falls as the mouth closes; breathy.
Audio meow(double hz);
/// A friendly dog's "woof" on `hz`: a huff, a short chesty bark on the note, dropping at its end.
Audio woof(double hz);
/// Santa singing a round, deep "ho!" at `hz`.
Audio hoSung(double hz);

}  // namespace assetgen::sound
