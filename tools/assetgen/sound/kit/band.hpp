#pragma once
// The children's band that plays the songs: a sung melody (with a softer doubling), echoes of it
// on a bright instrument, a soft bass, chords and light percussion. A song is a list of sections,
// one per lyrics entry; each section lasts exactly its entry's time, so every line of words starts
// on its phrase.

#include <vector>

#include "sound/kit/audio.hpp"
#include "sound/kit/tune.hpp"

namespace assetgen::sound {

/// What a passage is in the song.
enum class Role {
  Sung,   ///< the melody that carries the words on screen
  Echo,   ///< the band answers the line just sung, on the echo instrument
  Intro,  ///< the opening, before the words start
  Fill,   ///< an instrumental link between verses
};

/// One line of the tune with its chords.
struct Passage {
  TuneLine tune;
  std::vector<ChordSpan> chords;
  Role role = Role::Sung;
  double stretch = 1.0;  ///< slows the line down (1.5 = every note half as long again)
};

/// The music under one lyrics entry: passages back to back; the last note and chord are held
/// for the beats the entry's time has beyond them.
struct Section {
  std::vector<Passage> passages;
  int ms = 0;  ///< the entry's display time
};

/// A percussion part: a drum key struck at beat offsets inside every bar.
struct DrumPart {
  int key;
  std::vector<double> beats;
  int velocity;
};

/// Who plays what, and how.
struct BandStyle {
  double beatsPerBar = 4;      ///< in quarter beats (6/8 is 3)
  double nominalBeatMs = 500;  ///< the song's usual beat: decides how many beats a section holds
  int leadProgram = 9, leadShift = 12, leadVelocity = 100;
  int doubleProgram = -1, doubleShift = 0, doubleVelocity = 70;
  int echoProgram = 13, echoShift = 12, echoVelocity = 95;
  int bassProgram = 32, bassVelocity = 80;
  std::vector<double> bassBeats = {0, 2};  ///< alternating root and fifth
  int compProgram = 0, compVelocity = 55;
  std::vector<double> compBeats = {1, 3};
  double compLength = 0.5;  ///< beats
  bool arpeggio = false;    ///< comp plays broken chords on the comp beats instead of blocks
  int padProgram = -1, padVelocity = 40;
  std::vector<DrumPart> drums;
  double endingSeconds = 2.5;  ///< how long the last chord rings after the last section
  bool loop = false;           ///< a seamless loop: no ending, the tail folds onto the start
};

/// Where each section starts, in seconds (for checks and for laying extra effects).
using SectionStarts = std::vector<double>;

/// Plays `sections` with `style`; the result lasts the sections' times plus the ending, exactly
/// (a loop lasts the sections' times and continues seamlessly into its own start).
Audio playSong(const std::vector<Section>& sections, const BandStyle& style, SectionStarts* starts = nullptr);

}  // namespace assetgen::sound
