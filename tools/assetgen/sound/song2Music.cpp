// Song 2's music: "Jingle Bells" in C, the key of the band's notes, so that whatever the child
// plays fits the song. Glockenspiel and piano sing the tune over a guitar, a soft bass and the
// sleigh bells; the last line comes back slowly at the end.

#include "sound/common.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/songPlan.hpp"

namespace assetgen::sound {
namespace {

// Pierpont's verse and chorus (quarter-note beats, two bars a line).
constexpr TuneText kVerse[] = {
    {"G3q E4q D4q C4q G3h. G3e G3e", "C:4 C:4"},      // Dashing through the snow, in a
    {"G3q E4q D4q C4q A3w", "C:4 F:4"},               // one-horse open sleigh,
    {"A3q F4q E4q D4q B3w", "F:4 G:4"},               // o'er the fields we go,
    {"G4q G4q F4q D4q E4w", "G7:4 C:4"},              // laughing all the way.
    {"G3q E4q D4q C4q G3w", "C:4 C:4"},               // Bells on bobtail ring,
    {"G3q E4q D4q C4q A3w", "C:4 F:4"},               // making spirits bright,
    {"A3q F4q E4q D4q G4q G4q G4q G4q", "F:4 G7:4"},  // what fun it is to ride and sing
    {"A4q G4q F4q D4q C4h r:2", "Dm:2 G7:2 C:4"},     // a sleighing song tonight!
};
constexpr TuneText kChorus[] = {
    {"E4q E4q E4h E4q E4q E4h", "C:4 C:4"},               // Jingle bells, jingle bells,
    {"E4q G4q C4q. D4e E4w", "C:4 C:4"},                  // jingle all the way!
    {"F4q F4q F4q. F4e F4q E4q E4q E4e E4e", "F:4 C:4"},  // Oh, what fun it is to ride in a
    {"E4q D4q D4q E4q D4h G4h", "D7:4 G7:4"},             // one-horse open sleigh, hey!
    {"E4q E4q E4h E4q E4q E4h", "C:4 C:4"},
    {"E4q G4q C4q. D4e E4w", "C:4 C:4"},
    {"F4q F4q F4q. F4e F4q E4q E4q E4e E4e", "F:4 C:4"},
    {"G4q G4q F4q D4q C4w", "G7:4 C:4"},  // one-horse open sleigh!
};

void buildSong2Music(const Context& context) {
  std::vector<std::vector<Passage>> plan;
  plan.push_back({passage(kChorus[7], 0, Role::Intro)});
  for (int round = 0; round < 4; ++round) {
    for (const TuneText& line : kVerse) plan.push_back({passage(line, 0)});
    for (const TuneText& line : kChorus) plan.push_back({passage(line, 0)});
  }
  plan.push_back({passage(kChorus[7], 0, Role::Sung, 2.0)});

  BandStyle style;
  style.beatsPerBar = 4;
  style.nominalBeatMs = 375;
  style.leadProgram = gm::Glockenspiel;
  style.leadShift = 12;
  style.leadVelocity = 100;
  style.doubleProgram = gm::Piano;
  style.doubleShift = 12;
  style.doubleVelocity = 72;
  style.bassProgram = gm::AcousticBass;
  style.bassVelocity = 80;
  style.bassBeats = {0, 2};
  style.compProgram = gm::NylonGuitar;
  style.compVelocity = 58;
  style.compBeats = {1, 3};
  style.compLength = 0.5;
  // Sleigh bells on the beat: on every eighth note they chatter for the whole song.
  style.drums = {{drum::JingleBell, {0, 1, 2, 3}, 44},
                 {drum::Kick, {0, 2}, 48},
                 {drum::SideStick, {1, 3}, 34}};
  style.endingSeconds = kSongEndingSeconds;
  saveSound(context, "song2/music/song.mp3", playSong(sectionsFor(app::songdata::song2Lyrics, plan), style),
            Loudness::Music);
}

ASSETGEN_FAMILY({.name = "sound-song2-music",
                 .sources = soundSources({"song2Music.cpp", "songPlan.hpp"}, true),
                 .build = buildSong2Music});

}  // namespace
}  // namespace assetgen::sound
