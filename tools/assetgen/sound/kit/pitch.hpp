#pragma once
// Pitch read from a sound itself, and notes put on it: a sound-font sample, a drum played faster
// or a choir's vibrato can sit a little beside the key it was asked for; `tunedTo` measures where
// it really is and resamples it onto the note.

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// The strongest spectral peak within `rangeCents` of `expectedHz`, read over the loudest 370 ms
/// after its attack (Hann window), at the power-weighted centre of its lobe (60 cents either side,
/// so that a vibrato reads as its middle); 0 when the sound is silent there.
double partialNear(const Audio& audio, double expectedHz, double rangeCents = 300);

/// `audio` resampled so that its strongest partial within `rangeCents` of `hz` sounds exactly at
/// `hz`. The default range corrects what a sample or a voice may be off by, without ever taking
/// a neighbouring partial for the note.
Audio tunedTo(const Audio& audio, double hz, double rangeCents = 60);

}  // namespace assetgen::sound
