// Song 4's 27 effects: the robot crane's servos, Santa walking in and out through the snow, his
// five gift lines, the penguins' squeaks, the sleigh taking off with its bells, the parachute,
// the slide down the chimney and the landing, the house bell, and the three spoken prompts.

#include <cmath>
#include <numbers>
#include <string>

#include "sound/common.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/toys.hpp"
#include "sound/voices.hpp"

namespace assetgen::sound {
namespace {

// Sleigh bells shaken in a rising run with a whoosh: the sleigh lifting off (three variants).
Audio takeOff(int variant) {
  Score s;
  s.program(kDrums, 0);
  const int shakes = 10 + 2 * variant;
  for (int i = 0; i < shakes; ++i) s.note(i * 0.09, 0.1, kDrums, drum::JingleBell, 70 + (i * 37) % 40);
  s.program(0, gm::Glockenspiel);
  const int run[3][4] = {{72, 76, 79, 84}, {74, 79, 83, 86}, {76, 79, 84, 88}};
  for (int i = 0; i < 4; ++i) s.note(0.25 + i * 0.12, 0.4, 0, run[variant][i], 90);
  Audio out = render(s, {.tail = 0.9, .reverb = 0.35});
  mixInto(out, whoosh(400, 2600 + 300 * variant, 1.4, 60u + static_cast<unsigned>(variant)), 0.1, 0.35f);
  return out;
}

// The gift sliding down the chimney: a soft whistle falling over a brick rumble.
Audio chimneySlide(int variant) {
  const double len = 0.8 + 0.15 * variant;
  Audio out = slideWhistle(900 + 150 * variant, 260, len);
  auto rumble = filtered(
      noise(len, envelope(0.05, 0.2, len), 70u + static_cast<unsigned>(variant)), Biquad::Kind::LowPass,
      [](double) { return 500.0; }, 0.7);
  mixInto(out, monoOf(rumble), 0, 0.6f);
  return out;
}

// The parachute: a cloth "fwump" as it opens, then a gentle flutter as it floats.
Audio parachute() {
  Audio out = whoosh(300, 1200, 0.25, 81);
  auto flutter = noise(
      1.6,
      [](double t) {
        return 0.35 * envelope(0.2, 0.8, 1.6)(t) * (0.6 + 0.4 * std::sin(2 * std::numbers::pi * 11 * t));
      },
      83);
  flutter = filtered(
      flutter, Biquad::Kind::BandPass, [](double) { return 700.0; }, 0.9);
  mixInto(out, monoOf(flutter), 0.15);
  return out;
}

// Pressing a house: a warm little bell, as its window lights up.
Audio houseBell() {
  Score s;
  s.program(0, gm::Vibraphone);
  s.program(1, gm::Celesta);
  s.note(0, 0.5, 0, 76, 100);
  s.note(0.06, 0.5, 1, 88, 80);
  return render(s, {.tail = 0.8, .reverb = 0.3});
}

Audio selectClick() {
  return popSound(450);
}

void buildSong4Sfx(const Context& context) {
  const std::string dir = "song4/sfx/";
  auto effect = [&](const std::string& name, Audio a) {
    saveSound(context, dir + name + ".mp3", a, Loudness::Effect);
  };
  auto voice = [&](const std::string& name, Audio a) {
    saveSound(context, dir + name + ".mp3", a, Loudness::Voice);
  };

  effect("test", houseBell());
  voice("choosehouse", promptSays("Choose a house!"));
  voice("pressherecreateanothergift", promptSays("Press here, and make another gift!"));
  const char* giftLines[] = {"Ho, ho, ho! What a wonderful gift!",
                             "Ho, ho! Is this present for me to deliver?", "What a lovely present!",
                             "Ho, ho, ho! Wrap it up nicely!", "Thank you, little helper!"};
  for (int i = 0; i < 5; ++i) voice("santagift" + std::to_string(i + 1), santaSays(giftLines[i]));
  effect("select", selectClick());
  const double squeakHz[] = {900, 1150, 760, 1300};
  const int squeakCount[] = {1, 2, 2, 3};
  for (int i = 0; i < 4; ++i)
    effect("squeak" + std::to_string(i + 1), penguinSqueak(squeakHz[i], squeakCount[i]));
  effect("walkin", snowSteps(8, 0.48, 101));   // the list Santa walks in over four seconds
  effect("walkout", snowSteps(5, 0.42, 131));  // and out again before the sleigh leaves
  effect("robot1", servo(90, 150, 1.6, 11));   // the empty box and the hand come down
  effect("robot2", servo(150, 95, 2.0, 12));   // the lid is lowered
  effect("robot3", servo(100, 190, 2.2, 13));  // the finished gift is lifted
  for (int i = 0; i < 3; ++i) effect("takeoff" + std::to_string(i + 1), takeOff(i));
  voice("presshere", promptSays("Press here!"));
  effect("parachute", parachute());
  for (int i = 0; i < 3; ++i) effect("chimney" + std::to_string(i + 1), chimneySlide(i));
  effect("thud", thud());
}

ASSETGEN_FAMILY({.name = "sound-song4-sfx",
                 .sources = soundSources({"song4Sfx.cpp", "toys.hpp", "toys.cpp", "voices.hpp",
                                          "voices.cpp"}),
                 .build = buildSong4Sfx});

}  // namespace
}  // namespace assetgen::sound
