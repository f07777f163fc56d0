// The menu's music: "Silent Night" as a gentle music-box lullaby over harp and soft strings, one
// seamless loop (the menu plays it on and on, fading it in and out).

#include "sound/common.hpp"
#include "sound/kit/band.hpp"
#include "sound/kit/fluid.hpp"

namespace assetgen::sound {
namespace {

struct Line {
  const char* tune;
  const char* chords;
};

// Gruber's melody in C, 6/8 counted in quarter beats (a bar is 3), four bars a line.
constexpr Line kSilentNight[] = {
    {"G4q. A4e G4q E4h. G4q. A4e G4q E4h.", "C:3 C:3 C:3 C:3"},
    {"D5h D5q B4h. C5h C5q G4h.", "G:3 G7:3 C:3 C:3"},
    {"A4h A4q C5q. B4e A4q G4q. A4e G4q E4h.", "F:3 F:3 C:3 C:3"},
    {"A4h A4q C5q. B4e A4q G4q. A4e G4q E4h.", "F:3 F:3 C:3 C:3"},
    {"D5h D5q F5q. D5e B4q C5h. E5h.", "G:3 G7:3 C:3 C:3"},
    {"C5q G4q E4q G4q. F4e D4q C4h. r:3", "C:3 G7:3 C:3 C:3"},
};

void buildMenuMusic(const Context& context) {
  std::vector<Section> sections;
  for (const Line& line : kSilentNight) {
    Passage p{parseTune(line.tune), parseChords(line.chords), Role::Sung};
    sections.push_back({{p}, static_cast<int>(p.tune.beats * 600)});
  }
  BandStyle style;
  style.beatsPerBar = 3;
  style.nominalBeatMs = 600;
  style.leadProgram = gm::MusicBox;
  style.leadShift = 12;
  style.leadVelocity = 92;
  style.doubleProgram = gm::Celesta;
  style.doubleShift = 0;
  style.doubleVelocity = 55;
  style.bassProgram = gm::Harp;
  style.bassVelocity = 70;
  style.bassBeats = {0};
  style.compProgram = gm::Harp;
  style.compVelocity = 48;
  style.compBeats = {0.5, 1.0, 1.5, 2.0, 2.5};
  style.compLength = 0.5;
  style.arpeggio = true;
  style.padProgram = gm::SlowStrings;
  style.padVelocity = 38;
  style.loop = true;
  saveLoop(context, "menu/music/main.mp3", playSong(sections, style), Loudness::Music);
}

ASSETGEN_FAMILY({.name = "sound-menu-music",
                 .sources = soundSources({"menuMusic.cpp"}),
                 .build = buildMenuMusic});

}  // namespace
}  // namespace assetgen::sound
