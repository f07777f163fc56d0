// Song 3's music: "Deck the Hall" in D for the tree, a piano melody with a celesta above it,
// harp and strings under it, and sleigh bells on the beat.

#include "sound/common.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/songPlan.hpp"

namespace assetgen::sound {
namespace {

// The Welsh melody, written in C (quarter-note beats, two bars a line).
constexpr TuneText kDeck = {"G4q. F4e E4q D4q C4q D4q E4q C4q", "C:2 G7:2 C:2 C:2"};
constexpr TuneText kFaLa = {"D4e E4e F4e D4e E4q. D4e C4q B3q C4h", "G7:2 C:2 G7:2 C:2"};
constexpr TuneText kDon = {"D4q. E4e F4q D4q E4q. F#4e G4q D4q", "G:2 G7:2 D7:2 G:2"};
constexpr TuneText kFaLaUp = {"E4e F#4e G4q A4e B4e C5q B4q A4q G4h", "Em:2 D7:2 D7:2 G:2"};
constexpr TuneText kFaLaEnd = {"A4e A4e A4e A4e G4q. F4e E4q D4q C4h", "F:2 C:2 G7:2 C:2"};
// A six-beat link between the verses (and the opening).
constexpr TuneText kLink = {"G4e A4e G4e F4e E4q G4q C5h", "C:2 G7:2 C:2"};
constexpr TuneText kTaDa = {"E4q G4q C5:4", "C:6"};
constexpr int kKey = 2;  // up to D

void buildSong3Music(const Context& context) {
  auto sung = [](const TuneText& t) { return std::vector<Passage>{passage(t, kKey)}; };
  std::vector<std::vector<Passage>> plan;
  plan.push_back({passage(kLink, kKey, Role::Intro)});
  for (int verse = 0; verse < 4; ++verse) {
    for (const TuneText* line : {&kDeck, &kFaLa, &kDeck, &kFaLa, &kDon, &kFaLaUp, &kDeck, &kFaLaEnd})
      plan.push_back(sung(*line));
    plan.push_back({passage(kLink, kKey, Role::Fill)});
  }
  plan.push_back({passage(kFaLaEnd, kKey, Role::Sung, 1.5)});
  plan.push_back({passage(kDeck, kKey, Role::Sung, 1.5), passage(kTaDa, kKey, Role::Sung)});

  BandStyle style;
  style.beatsPerBar = 4;
  style.nominalBeatMs = 537.5;
  style.leadProgram = gm::Piano;
  style.leadShift = 12;
  style.leadVelocity = 100;
  style.doubleProgram = gm::Celesta;
  style.doubleShift = 12;
  style.doubleVelocity = 62;
  style.echoProgram = gm::Glockenspiel;
  style.bassProgram = gm::AcousticBass;
  style.bassVelocity = 78;
  style.bassBeats = {0, 2};
  style.compProgram = gm::Harp;
  style.compVelocity = 50;
  style.compBeats = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5};
  style.compLength = 0.5;
  style.arpeggio = true;
  style.padProgram = gm::Strings;
  style.padVelocity = 34;
  style.drums = {{drum::JingleBell, {0, 1, 2, 3}, 36}, {drum::OpenTriangle, {0}, 28}};
  style.endingSeconds = kSongEndingSeconds;
  saveSound(context, "song3/music/song.mp3", playSong(sectionsFor(app::songdata::song3Lyrics, plan), style),
            Loudness::Music);
}

ASSETGEN_FAMILY({.name = "sound-song3-music",
                 .sources = soundSources({"song3Music.cpp", "songPlan.hpp"}, true),
                 .build = buildSong3Music});

}  // namespace
}  // namespace assetgen::sound
