// The menu's effects: one sign sound per song (a little motif of that song's tune on that song's
// instrument), the signs falling away, the hold gate's ding, the button press and release, and
// the scene change.

#include <cmath>

#include "sound/common.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/kit/tune.hpp"

namespace assetgen::sound {
namespace {

// Plays a tune line on `program` at `beatSeconds` a beat, with an optional drum key on every note.
Audio motif(int program, const char* tune, double beatSeconds, int velocity, int drumKey = -1) {
  Score s;
  s.program(0, program);
  s.program(kDrums, 0);
  for (const TuneNote& n : parseTune(tune).notes) {
    if (n.key < 0) continue;
    s.note(n.beat * beatSeconds, n.beats * beatSeconds * 1.2, 0, n.key, velocity);
    if (drumKey >= 0) s.note(n.beat * beatSeconds, 0.2, kDrums, drumKey, velocity - 25);
  }
  return render(s, {.tail = 0.9, .reverb = 0.3});
}

Audio signSound(int sign) {
  switch (sign) {
    case 1:  // snowman: the mulberry-bush opening, twinkling on the glockenspiel
      return motif(gm::Glockenspiel, "G5e G5e G5e G5q B5e D6q.", 0.16, 100);
    case 2:  // band: "jingle bells" with the sleigh bells
      return motif(gm::Xylophone, "E5e E5e E5q E5e E5e E5q", 0.17, 105, drum::JingleBell);
    case 3:  // tree: "deck the hall" on the celesta
      return motif(gm::Celesta, "G5e. F5s E5e D5e C5q", 0.2, 105);
    default:  // gifts: "up on the housetop" on the music box
      return motif(gm::MusicBox, "G5e G5s A5s G5e E5e C5e E5e G5q", 0.2, 110);
  }
}

// Signs dropping away: a soft airy whoosh falling in pitch, with a gentle slide-whistle dip.
Audio fall() {
  const double len = 1.0;
  auto air = noise(len, envelope(0.08, 0.5, len), 17);
  air = filtered(air, Biquad::Kind::BandPass, expGlide(2400, 380, len), 1.2);
  auto whistle =
      tone(len, expGlide(1400, 330, 0.9), [](double t) { return 0.25 * envelope(0.05, 0.4, 1.0)(t); });
  addInto(air, whistle);
  return monoOf(air);
}

// The hold gate is full: one bright bell.
Audio ding() {
  Score s;
  s.program(0, gm::Glockenspiel);
  s.program(1, gm::TubularBells);
  s.note(0, 1.2, 0, 88, 110);  // E6
  s.note(0, 1.2, 1, 76, 80);   // E5
  s.note(0.0, 0.4, kDrums, drum::OpenTriangle, 70);
  s.program(kDrums, 0);
  return render(s, {.tail = 1.0, .reverb = 0.3});
}

// A soft rounded "tock": a short pitched knock with a tiny noise edge.
Audio knock(double hz, double length, std::uint32_t seed) {
  auto body = tone(length, expGlide(hz * 1.15, hz, 0.02), pluck(0.001, length / 4));
  auto edge = filtered(
      noise(0.012, pluck(0.0005, 0.003), seed), Biquad::Kind::HighPass, [](double) { return 2500.0; }, 0.7);
  addInto(body, edge, 0, 0.4f);
  return monoOf(body);
}

// The scene change: a quick rising harp sweep over an airy swish.
Audio sceneChange() {
  Score s;
  s.program(0, gm::Harp);
  const int scale[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 11; ++i) s.note(i * 0.035, 0.5, 0, scale[i], 70 + i * 3);
  Audio harp = render(s, {.tail = 0.7, .reverb = 0.35});
  const double len = 0.6;
  auto air = filtered(noise(len, envelope(0.2, 0.35, len), 5), Biquad::Kind::BandPass,
                      expGlide(600, 3000, len), 1.0);
  mixInto(harp, monoOf(scaled(air, 0.05f)), 0);
  return harp;
}

void buildMenuSfx(const Context& context) {
  for (int sign = 1; sign <= 4; ++sign)
    saveSound(context, "menu/sfx/" + std::to_string(sign) + ".mp3", signSound(sign), Loudness::Effect);
  saveSound(context, "menu/sfx/fall.mp3", fall(), Loudness::Effect);
  saveSound(context, "menu/sfx/ding.mp3", ding(), Loudness::Effect);
  saveSound(context, "menu/sfx/button-press.mp3", knock(520, 0.09, 3), Loudness::Quiet);
  saveSound(context, "menu/sfx/button-release.mp3", knock(780, 0.07, 4), Loudness::Quiet);
  saveSound(context, "menu/sfx/start.mp3", sceneChange(), Loudness::Effect);
}

ASSETGEN_FAMILY({.name = "sound-menu-sfx", .sources = soundSources({"menuSfx.cpp"}), .build = buildMenuSfx});

}  // namespace
}  // namespace assetgen::sound
