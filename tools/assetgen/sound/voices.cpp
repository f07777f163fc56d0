#include "sound/voices.hpp"

#include <string>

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

namespace {

// "Ho, ho, ho!" said as one jolly laugh: a comma makes espeak-ng end the phrase, drop the tune and
// pause for a third of a second after each "ho"; a short break inside one phrase keeps the laugh
// bouncing along under one tune.
std::string laughsRunTogether(std::string_view text) {
  std::string out = "<speak>";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 4) == ", ho") {
      out += " <break time=\"120ms\"/>";
      continue;
    }
    out += text[i];
  }
  return out + "</speak>";
}

}  // namespace

Audio santaSays(std::string_view text) {
  // A low male voice with a wide, lively tune, at a brisk pace, deepened a little after synthesis:
  // warm and jolly rather than a slow monotone.
  Voice santa{.name = "en-us+m3", .pitch = 40, .range = 80, .rate = 168, .wordGap = 0, .speed = 0.93};
  Audio out = warmed(speak(laughsRunTogether(text), santa));
  // A little presence, where consonants live, keeps the deep voice clear.
  Biquad presence(Biquad::Kind::Peak, 2800, 1.0, 3.0);
  for (float& v : out.samples) v = presence.process(v);
  return out;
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
