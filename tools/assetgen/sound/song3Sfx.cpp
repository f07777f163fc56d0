// Song 3's effects: a glassy sparkle when a decoration comes out of the box ("select"), a soft
// whoosh with wind chimes when the tree goes outside or back in ("select2"), a two-note marimba
// call for a category tab ("select3") and a wooden click for the box arrows ("click1").

#include "sound/common.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"

namespace assetgen::sound {
namespace {

Audio sparkle() {
  Score s;
  s.program(0, gm::Celesta);
  s.program(1, gm::Glockenspiel);
  const int keys[] = {79, 84, 88};  // G5 C6 E6
  for (int i = 0; i < 3; ++i) {
    s.note(i * 0.045, 0.4, 0, keys[i], 95);
    s.note(i * 0.045 + 0.01, 0.3, 1, keys[i] + 12, 60);
  }
  return render(s, {.tail = 0.6, .reverb = 0.35});
}

Audio outsideInside() {
  Score s;
  s.program(kDrums, 0);
  s.note(0.05, 1.0, kDrums, drum::BellTree, 80);
  s.program(0, gm::Vibraphone);
  s.note(0.0, 0.6, 0, 72, 70);
  s.note(0.12, 0.6, 0, 79, 70);
  Audio chimes = render(s, {.tail = 0.9, .reverb = 0.4});
  const double len = 0.7;
  auto air = filtered(noise(len, envelope(0.25, 0.35, len), 9), Biquad::Kind::BandPass,
                      expGlide(500, 2500, len), 1.1);
  mixInto(chimes, monoOf(scaled(air, 0.12f)), 0);
  return chimes;
}

Audio tabCall() {
  Score s;
  s.program(0, gm::Marimba);
  s.note(0.0, 0.25, 0, 76, 105);  // E5
  s.note(0.11, 0.4, 0, 84, 105);  // C6
  return render(s, {.tail = 0.5, .reverb = 0.25});
}

Audio woodClick() {
  Score s;
  s.program(kDrums, 0);
  s.note(0.0, 0.1, kDrums, drum::HighWoodBlock, 90);
  return render(s, {.tail = 0.25, .reverb = 0.15});
}

void buildSong3Sfx(const Context& context) {
  saveSound(context, "song3/sfx/select.mp3", sparkle(), Loudness::Effect);
  saveSound(context, "song3/sfx/select2.mp3", outsideInside(), Loudness::Effect);
  saveSound(context, "song3/sfx/select3.mp3", tabCall(), Loudness::Effect);
  saveSound(context, "song3/sfx/click1.mp3", woodClick(), Loudness::Effect);
}

ASSETGEN_FAMILY({.name = "sound-song3-sfx",
                 .sources = soundSources({"song3Sfx.cpp"}),
                 .build = buildSong3Sfx});

}  // namespace
}  // namespace assetgen::sound
