// Song 1's effects: the picker's pop and clicks, one sound for each of the snowman's twelve tap
// actions, the rising and falling zoom tones (held while a zoom button is held, faded on release)
// and the spoken "Press here!".
//
// The actions, by number, and the motion each sound suits:
//   1 a jump (spring)            5 a slide down (whistle down)   9 clapping (three claps)
//   2 a spin (whoosh round)      6 a ta-da (roll and cymbal)     10 singing ("La la la!")
//   3 a giggle (xylophone)       7 a wobble (jelly wobble)       11 a shake (sleigh bells)
//   4 a stretch up (whistle up)  8 a sneeze ("Ah-choo!")         12 a bow (little fanfare)

#include <cmath>
#include <numbers>
#include <string>

#include "sound/common.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/kit/tune.hpp"
#include "sound/toys.hpp"
#include "sound/voices.hpp"

namespace assetgen::sound {
namespace {

// A few sound-font notes: (start, length, program or drum key, key, velocity); drums on channel 9.
struct Hit {
  double start, length;
  bool drum;
  int program, key, velocity;
};

Audio play(std::initializer_list<Hit> hits, double tail = 0.6) {
  Score s;
  int channel = 0;
  s.program(kDrums, 0);
  for (const Hit& h : hits) {
    if (h.drum) {
      s.note(h.start, h.length, kDrums, h.key, h.velocity);
    } else {
      const int ch = channel++ % 8;
      s.program(ch, h.program);
      s.note(h.start, h.length, ch, h.key, h.velocity);
    }
  }
  return render(s, {.tail = tail, .reverb = 0.3});
}

Audio spin() {
  Audio out = whoosh(500, 2800, 0.35, 5);
  append(out, whoosh(2800, 600, 0.35, 6));
  return out;
}

Audio wobble() {
  auto jelly = tone(
      0.7,
      [](double t) {
        return 260.0 * (1.0 + 0.12 * std::sin(2 * std::numbers::pi * 9 * t) * std::exp(-t / 0.5));
      },
      envelope(0.02, 0.2, 0.7), Wave::Triangle);
  return monoOf(jelly);
}

Audio taDa() {
  Score s;
  s.program(kDrums, 0);
  for (int i = 0; i < 12; ++i) s.note(i * 0.045, 0.05, kDrums, drum::Snare, 50 + i * 4);
  s.note(0.56, 1.0, kDrums, drum::Crash, 100);
  s.program(0, gm::Glockenspiel);
  s.note(0.56, 0.6, 0, 79, 100);
  s.note(0.56, 0.6, 0, 84, 100);
  return render(s, {.tail = 1.0, .reverb = 0.3});
}

Audio tone12(double hzFrom, double hzTo) {
  // The zoom tones: a soft organ-like glide with a shimmer, long enough to hold a zoom button
  // from the smallest to the largest snowman; the scene fades it out on release.
  const double len = 4.5;
  const Curve pitch = expGlide(hzFrom, hzTo, len);
  auto body = tone(len, pitch, envelope(0.05, 0.3, len), Wave::Triangle);
  auto shimmer = tone(
      len, [=](double t) { return pitch(t) * 2.0; },
      [=](double t) {
        return 0.25 * envelope(0.05, 0.3, len)(t) * (0.6 + 0.4 * std::sin(2 * std::numbers::pi * 7 * t));
      });
  addInto(body, shimmer);
  return monoOf(body);
}

void buildSong1Sfx(const Context& context) {
  const std::string dir = "song1/sfx/";
  saveSound(context, dir + "pop1.mp3", popSound(380), Loudness::Effect);
  saveSound(context, dir + "click1.mp3", play({{0, 0.1, true, 0, drum::HighWoodBlock, 90}}, 0.3),
            Loudness::Effect);
  saveSound(context, dir + "click2.mp3",
            play({{0, 0.3, false, gm::Marimba, 79, 100}, {0.09, 0.4, false, gm::Marimba, 86, 100}}),
            Loudness::Effect);
  saveSound(context, dir + "click3.mp3",
            play({{0, 0.3, false, gm::Glockenspiel, 79, 95},
                  {0.08, 0.3, false, gm::Glockenspiel, 83, 95},
                  {0.16, 0.5, false, gm::Glockenspiel, 86, 100},
                  {0.24, 0.7, false, gm::Glockenspiel, 91, 105}},
                 0.8),
            Loudness::Effect);
  saveSound(context, dir + "click4.mp3",
            play({{0, 0.6, false, gm::Vibraphone, 72, 100}, {0, 0.6, false, gm::Vibraphone, 79, 80}}, 0.8),
            Loudness::Effect);

  const Audio actions[12] = {
      boing(330, 0.55),
      spin(),
      play({{0, 0.1, false, gm::Xylophone, 91, 100},
            {0.08, 0.1, false, gm::Xylophone, 88, 100},
            {0.16, 0.1, false, gm::Xylophone, 91, 100},
            {0.24, 0.1, false, gm::Xylophone, 88, 100},
            {0.32, 0.3, false, gm::Xylophone, 84, 100}}),
      slideWhistle(400, 1400, 0.7),
      slideWhistle(1300, 350, 0.7),
      taDa(),
      wobble(),
      snowmanSays("Ah... ah... choo!"),
      play({{0, 0.1, true, 0, drum::Clap, 100},
            {0.22, 0.1, true, 0, drum::Clap, 100},
            {0.44, 0.1, true, 0, drum::Clap, 110}},
           0.4),
      snowmanSays("<speak><prosody pitch=\"+20%\" rate=\"90%\">La la la!</prosody></speak>"),
      play({{0, 0.1, true, 0, drum::JingleBell, 90},
            {0.12, 0.1, true, 0, drum::JingleBell, 100},
            {0.24, 0.1, true, 0, drum::JingleBell, 90},
            {0.36, 0.1, true, 0, drum::JingleBell, 110}},
           0.7),
      play({{0, 0.15, false, gm::Trumpet, 67, 100},
            {0.17, 0.15, false, gm::Trumpet, 67, 100},
            {0.34, 0.7, false, gm::Trumpet, 72, 110}},
           0.7),
  };
  for (int i = 0; i < 12; ++i)
    saveSound(context, dir + std::to_string(i + 1) + ".mp3", actions[i], Loudness::Effect);

  saveSound(context, dir + "increase.mp3", tone12(300, 1200), Loudness::Effect);
  saveSound(context, dir + "decrease.mp3", tone12(1200, 300), Loudness::Effect);
  saveSound(context, dir + "presshere.mp3", promptSays("Press here!"), Loudness::Voice);
}

ASSETGEN_FAMILY({.name = "sound-song1-sfx",
                 .sources = soundSources({"song1Sfx.cpp", "toys.hpp", "toys.cpp", "voices.hpp",
                                          "voices.cpp"}),
                 .build = buildSong1Sfx});

}  // namespace
}  // namespace assetgen::sound
