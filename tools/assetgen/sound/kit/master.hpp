#pragma once
// The last step of every sound: one loudness per kind of sound, peaks kept under the ceiling by
// a look-ahead limiter, and short fades so that nothing clicks. Loops get a seam instead of fades.

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// How loud a kind of sound plays, as its integrated K-weighted loudness (LUFS, kit/loudness.hpp).
enum class Loudness {
  Effect,  ///< effects and note sounds: the reference level
  Voice,   ///< spoken and sung clips: the same level as effects
  Quiet,   ///< soft interface ticks (button presses): a little under the effects
  Music,   ///< songs and the menu music: a little under the effects
};

/// Target loudness in LUFS of a loudness class.
double targetLufs(Loudness loudness);

/// Highest sample any written file may hold: −1 dBFS less a margin for MP3 coding overshoot.
inline constexpr float kPeakCeiling = 0.80f;

/// Brings `audio` to its class's loudness, limits peaks to kPeakCeiling and fades its edges by 5 ms.
void master(Audio& audio, Loudness loudness);

/// Like master, but for a seamless loop: no fades; the limiter treats the buffer as circular.
void masterLoop(Audio& audio, Loudness loudness);

/// Makes `audio` loop seamlessly by folding everything after `loopFrames` back onto its start,
/// then cutting it to `loopFrames` (a render's tail rings on into the next pass of the loop).
void foldTail(Audio& audio, std::size_t loopFrames);

}  // namespace assetgen::sound
