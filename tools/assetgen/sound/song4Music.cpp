// Song 4's music: "Up on the Housetop" in F, bouncy for the toy workshop and the sleigh ride:
// xylophone and clarinet sing the tune over a banjo and an oom-pah tuba, the glockenspiel answers
// some lines, and wood blocks click like reindeer hooves on the roof.

#include "sound/common.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/songPlan.hpp"

namespace assetgen::sound {
namespace {

// Hanby's tune written in C (quarter-note beats, two bars a line).
constexpr TuneText kHousetop = {"G4q G4e A4e G4q E4q C4q E4q G4h",
                                "C:4 C:4"};  // Up on the housetop reindeer pause,
constexpr TuneText kSanta = {"A4q A4q G4q E4q D4q G4q G4h",
                             "F:2 C:2 G7:4"};  // out jumps good old Santa Claus;
constexpr TuneText kChimney = {"G4q G4e A4e G4q E4e D4e C4q E4q G4h",
                               "C:4 C:4"};  // down through the chimney with lots of toys,
constexpr TuneText kJoys = {"A4q A4e A4e G4e G4e E4q D4q G4q C4h",
                            "F:2 C:2 G7:2 C:2"};  // all for the little ones' Christmas joys.
constexpr TuneText kHoHo = {"F4q F4q A4h G4q G4e G4e E4h", "F:4 C:4"};    // Ho, ho, ho! Who wouldn't go?
constexpr TuneText kHoHo2 = {"D4q D4q F4h E4q G4e G4e C4h", "G7:4 C:4"};  // Ho, ho, ho! Who wouldn't go?
constexpr TuneText kClick = {"G4q G4e A4e G4q E4q F4q G4q A4q rq",
                             "C:2 C7:2 F:4"};  // Up on the housetop, click, click, click,
constexpr TuneText kNick = {"G4q G4e A4e G4q E4e E4e D4q G4q C4h",
                            "C:4 G7:2 C:2"};               // down through the chimney with good Saint Nick.
constexpr TuneText kLastHo = {"G4q G4q C5h", "G7:2 C:2"};  // Ho, ho, ho!
constexpr int kKey = 5;                                    // up to F

void buildSong4Music(const Context& context) {
  auto sung = [](const TuneText& t) { return std::vector<Passage>{passage(t, kKey)}; };
  auto answered = [](const TuneText& t) {
    return std::vector<Passage>{passage(t, kKey), passage(t, kKey, Role::Echo)};
  };
  std::vector<std::vector<Passage>> plan = {{passage(kNick, kKey, Role::Intro)},
                                            // verse 1 and chorus
                                            sung(kHousetop),
                                            sung(kSanta),
                                            answered(kChimney),
                                            sung(kJoys),
                                            sung(kHoHo),
                                            answered(kHoHo2),
                                            sung(kClick),
                                            sung(kNick),
                                            // verse 2 and chorus
                                            sung(kHousetop),
                                            sung(kSanta),
                                            sung(kChimney),
                                            sung(kJoys),
                                            answered(kHoHo),
                                            sung(kHoHo2),
                                            sung(kClick),
                                            answered(kNick),
                                            // verse 3 and chorus
                                            sung(kHousetop),
                                            sung(kSanta),
                                            sung(kChimney),
                                            sung(kJoys),
                                            sung(kHoHo),
                                            sung(kHoHo2),
                                            sung(kClick),
                                            sung(kNick),
                                            // closing
                                            sung(kNick),
                                            sung(kLastHo)};

  BandStyle style;
  style.beatsPerBar = 4;
  style.nominalBeatMs = 412.5;
  style.leadProgram = gm::Xylophone;
  style.leadShift = 12;
  style.leadVelocity = 100;
  style.doubleProgram = gm::Clarinet;
  style.doubleShift = 0;
  style.doubleVelocity = 70;
  style.echoProgram = gm::Glockenspiel;
  style.echoShift = 12;
  style.bassProgram = gm::Tuba;
  style.bassVelocity = 80;
  style.bassBeats = {0, 2};
  style.compProgram = gm::Banjo;
  style.compVelocity = 52;
  style.compBeats = {1, 3};
  style.compLength = 0.5;
  style.drums = {
      {drum::HighWoodBlock, {1, 3}, 42}, {drum::JingleBell, {0, 1, 2, 3}, 34}, {drum::Kick, {0, 2}, 42}};
  style.endingSeconds = kSongEndingSeconds;
  saveSound(context, "song4/music/song.mp3", playSong(sectionsFor(app::songdata::song4Lyrics, plan), style),
            Loudness::Music);
}

ASSETGEN_FAMILY({.name = "sound-song4-music",
                 .sources = soundSources({"song4Music.cpp", "songPlan.hpp"}, true),
                 .build = buildSong4Music});

}  // namespace
}  // namespace assetgen::sound
