#pragma once
// Spoken clips from espeak-ng (synchronous mode), resampled to the studio's rate. espeak-ng keeps
// global state, so calls are serialised: families may call it from any thread.

#include <string>
#include <string_view>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// How espeak-ng speaks a line.
struct Voice {
  std::string name = "en-us+m3";  ///< espeak-ng voice and variant ("language+variant")
  int pitch = 50;                 ///< base pitch 0..99
  int range = 50;                 ///< pitch range 0..99 (0 = monotone)
  int rate = 150;                 ///< words per minute
  int wordGap = 0;                ///< extra pause between words, in units of 10 ms
  double speed = 1.0;             ///< playback speed applied afterwards (< 1 deepens and slows)
};

/// Speaks `text` (plain text, or SSML when it starts with '<') and returns mono audio.
Audio speak(std::string_view text, const Voice& voice);

}  // namespace assetgen::sound
