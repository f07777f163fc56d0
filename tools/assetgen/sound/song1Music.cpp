// Song 1's music: "Here We Go Round the Mulberry Bush" in G, a lilting 6/8 for building a
// snowman: glockenspiel and recorder sing the tune, a marimba goes oom-pah-pah, the xylophone
// answers some lines, and the sleigh bells mark the beat.

#include "sound/common.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/songPlan.hpp"

namespace assetgen::sound {
namespace {

// The traditional tune (6/8 counted in quarter beats: a bar is 3, two bars a line).
constexpr TuneText kRound = {"G4e G4e G4e G4q B4e D5e. D5s B4e G4q B4e",
                             "G:3 G:3"};  // Here we go round the mulberry bush, the
constexpr TuneText kBush = {"A4e. A4s A4e A4q B4e A4e. A4s F#4e D4q.",
                            "D:3 D7:3"};  // mulberry bush, the mulberry bush.
constexpr TuneText kMorning = {"A4q A4e B4q A4e G4q. G4q re", "D7:3 G:3"};  // So early in the morning.
constexpr TuneText kHooray = {"D5q. G5q.", "D7:1.5 G:1.5"};                 // Hoo-ray!

void buildSong1Music(const Context& context) {
  auto sung = [](const TuneText& t) { return std::vector<Passage>{passage(t, 0)}; };
  auto answered = [](const TuneText& t) {
    return std::vector<Passage>{passage(t, 0), passage(t, 0, Role::Echo)};
  };
  std::vector<std::vector<Passage>> plan;
  plan.push_back({passage(kMorning, 0, Role::Intro)});
  for (int verse = 1; verse <= 9; ++verse) {
    // The second verse and the eighth let the xylophone answer a line; the eighth also breathes
    // before its third line, where the snowman grows.
    plan.push_back(verse == 2 ? answered(kRound) : sung(kRound));
    plan.push_back(sung(kBush));
    plan.push_back(verse == 8 ? answered(kRound) : sung(kRound));
    plan.push_back(verse == 2 ? answered(kMorning) : sung(kMorning));
  }
  plan.push_back(sung(kMorning));
  plan.push_back(sung(kHooray));

  BandStyle style;
  style.beatsPerBar = 3;
  style.nominalBeatMs = 500;
  style.leadProgram = gm::Glockenspiel;
  style.leadShift = 12;
  style.leadVelocity = 98;
  style.doubleProgram = gm::Recorder;
  style.doubleShift = 12;
  style.doubleVelocity = 66;
  style.echoProgram = gm::Xylophone;
  style.echoShift = 12;
  style.bassProgram = gm::AcousticBass;
  style.bassVelocity = 82;
  style.bassBeats = {0, 1.5};
  style.compProgram = gm::Marimba;
  style.compVelocity = 56;
  style.compBeats = {0.5, 1, 2, 2.5};
  style.compLength = 0.4;
  style.drums = {
      {drum::JingleBell, {0, 1.5}, 44}, {drum::Kick, {0}, 44}, {drum::Cabasa, {0.5, 1, 2, 2.5}, 26}};
  style.endingSeconds = kSongEndingSeconds;
  saveSound(context, "song1/music/song.mp3", playSong(sectionsFor(app::songdata::song1Lyrics, plan), style),
            Loudness::Music);
}

ASSETGEN_FAMILY({.name = "sound-song1-music",
                 .sources = soundSources({"song1Music.cpp", "songPlan.hpp"}, true),
                 .build = buildSong1Music});

}  // namespace
}  // namespace assetgen::sound
