#pragma once
// Held notes as seamless loops: a sustained sound-font note, cut to a whole number of its own
// cycles from its steady middle, with its end cross-faded into its start and both on a rising
// zero crossing. The app loops it for as long as a finger holds the note.

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// A seamless mono loop (about 1.5 s) of `program` holding MIDI key `key`.
Audio sustainedLoop(int program, int key);

/// Evens out the slow swells of a mono loop (circularly, so the seam stays smooth).
Audio steadied(Audio loop);

/// Turns `audio` (mono, steady from `start` on) into a loop of about `seconds`, cycles of `hz`.
Audio loopFrom(const Audio& audio, double start, double seconds, double hz);

}  // namespace assetgen::sound
