// Song 2's effects: the "pop" of a touched character, the snowmen's four little lines, the
// rabbits' six squeaks and boings, and the "select" of a new instrument.

#include <cmath>
#include <numbers>

#include "sound/common.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/toys.hpp"
#include "sound/voices.hpp"

namespace assetgen::sound {
namespace {

// Little chirps: `count` quick rising squeaks from `hz`.
Audio squeaks(double hz, int count, double gap) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    auto chirp = tone(0.07, expGlide(hz, hz * 1.5, 0.07), envelope(0.01, 0.03, 0.07));
    addInto(out, chirp, i * gap, 1.0f - 0.15f * static_cast<float>(i));
  }
  return monoOf(out);
}

// A sniff: two short puffs of airy noise.
Audio sniff() {
  std::vector<float> out;
  for (int i = 0; i < 2; ++i) {
    auto puff = filtered(
        noise(0.09, envelope(0.02, 0.05, 0.09), 11u + static_cast<unsigned>(i)), Biquad::Kind::BandPass,
        [](double) { return 2600.0; }, 1.5);
    addInto(out, puff, i * 0.14);
  }
  return monoOf(out);
}

// A hop: a soft thump on the snow and a small spring.
Audio hop() {
  Audio out = boing(520, 0.35);
  auto thump = tone(0.12, expGlide(140, 70, 0.1), pluck(0.002, 0.04));
  mixInto(out, monoOf(thump), 0, 0.8f);
  return out;
}

Audio select() {
  Score s;
  s.program(0, gm::Glockenspiel);
  s.program(kDrums, 0);
  s.note(0.0, 0.3, 0, 84, 100);
  s.note(0.08, 0.5, 0, 91, 100);
  s.note(0.0, 0.6, kDrums, drum::BellTree, 55);
  return render(s, {.tail = 0.7, .reverb = 0.3});
}

void buildSong2Sfx(const Context& context) {
  saveSound(context, "song2/sfx/pop.mp3", popSound(320), Loudness::Effect);
  const char* snowmanLines[] = {"Hello there!", "Brrr! So chilly!", "Hee hee hee!", "Wheee!"};
  for (int i = 0; i < 4; ++i)
    saveSound(context, "song2/sfx/snowman" + std::to_string(i + 1) + ".mp3", snowmanSays(snowmanLines[i]),
              Loudness::Voice);
  const Audio rabbits[] = {boing(440, 0.45),       squeaks(1800, 2, 0.1), sniff(), hop(),
                           squeaks(2300, 3, 0.08), boing(660, 0.35)};
  for (int i = 0; i < 6; ++i)
    saveSound(context, "song2/sfx/rabbit" + std::to_string(i + 1) + ".mp3", rabbits[i], Loudness::Effect);
  saveSound(context, "song2/sfx/select.mp3", select(), Loudness::Effect);
}

ASSETGEN_FAMILY({.name = "sound-song2-sfx",
                 .sources = soundSources({"song2Sfx.cpp", "voices.hpp", "voices.cpp", "toys.hpp",
                                          "toys.cpp"}),
                 .build = buildSong2Sfx});

}  // namespace
}  // namespace assetgen::sound
