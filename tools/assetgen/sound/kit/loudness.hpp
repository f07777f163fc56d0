#pragma once
// Loudness as the ear hears it, for levelling sounds against each other: the K-weighted mean square
// (a high shelf of +4 dB above about 1.7 kHz for the head, a low cut under about 38 Hz), over
// 400 ms blocks overlapping by 75%, integrated over the loud part only: blocks above −70 LUFS and
// within 10 LU of their own level. Bright chimes and dull drums of the same RMS differ by several
// dB here, as they do to a listener.

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// Integrated loudness in LUFS (channels summed); a sound shorter than 400 ms is one block.
/// −200 for silence.
double integratedLufs(const Audio& audio);

}  // namespace assetgen::sound
