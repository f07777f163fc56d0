#include "sound/voices.hpp"

#include "sound/kit/dsp.hpp"
#include "sound/kit/speech.hpp"

namespace assetgen::sound {

Audio warmed(const Audio& voice) {
  Biquad body(Biquad::Kind::Peak, 220, 0.8, 4.0);
  Biquad soft(Biquad::Kind::LowPass, 6000, 0.7);
  Biquad rumble(Biquad::Kind::HighPass, 70, 0.7);
  Audio out = toMono(voice);
  for (float& v : out.samples) v = soft.process(body.process(rumble.process(v)));
  trimSilence(out, 0.003f, 0.02);
  return out;
}

Audio santaSays(std::string_view text) {
  // A low male variant, slowed a little after synthesis: deeper and rounder, not robotic.
  Voice santa{.name = "en-us+m3", .pitch = 42, .range = 45, .rate = 135, .wordGap = 1, .speed = 0.92};
  return warmed(speak(text, santa));
}

Audio snowmanSays(std::string_view text) {
  Voice snowman{.name = "en-us+m2", .pitch = 62, .range = 85, .rate = 150, .wordGap = 0, .speed = 1.04};
  return warmed(speak(text, snowman));
}

Audio promptSays(std::string_view text) {
  Voice bright{.name = "en-us+f3", .pitch = 70, .range = 80, .rate = 150, .wordGap = 0, .speed = 1.0};
  return warmed(speak(text, bright));
}

}  // namespace assetgen::sound
