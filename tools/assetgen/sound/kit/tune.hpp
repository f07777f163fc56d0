#pragma once
// Tunes and chords written as text, and the tempo map that lays a song's beats under its lyrics.
//
// A tune is a line of tokens: a pitch ("C4", "F#4", "Bb3") or "r" for a rest, then a length in
// beats, either a letter (w 4, h 2, q 1, e ½, s ¼; "." adds half) or ":n" for n beats:
// "G4e G4e G4e G4q B4e D5e. D5s". A chord line names chords with their beats: "C:2 G7:2 C:4".

#include <string_view>
#include <vector>

namespace assetgen::sound {

/// One note of a tune.
struct TuneNote {
  double beat;   ///< start, in beats from the start of the line
  double beats;  ///< length in beats
  int key;       ///< MIDI key, or −1 for a rest
};

/// A line of a tune.
struct TuneLine {
  std::vector<TuneNote> notes;
  double beats = 0;  ///< length of the line in beats
};

/// Parses a tune line, transposed by `transpose` semitones; throws on a malformed token.
TuneLine parseTune(std::string_view text, int transpose = 0);

/// A chord: its root's pitch class and its tones as semitones above the root.
struct Chord {
  int root = 0;            ///< pitch class 0 (C) .. 11 (B)
  std::vector<int> tones;  ///< e.g. {0, 4, 7} for a major triad, {0, 4, 7, 10} for a seventh
};

/// A chord sounding over part of a line.
struct ChordSpan {
  double beat;
  double beats;
  Chord chord;
};

/// Parses a chord name ("C", "Dm", "G7", "Bb", "F#m", "Cmaj7", "D7"), transposed.
Chord parseChord(std::string_view name, int transpose = 0);
/// Parses a chord line ("C:2 G7:2"; a name without ":n" takes `defaultBeats`), transposed.
std::vector<ChordSpan> parseChords(std::string_view text, int transpose = 0, double defaultBeats = 4);

/// The MIDI key of pitch class `pitchClass` nearest to (and not above) `ceiling`.
int keyAtOrBelow(int pitchClass, int ceiling);

/// Beats to seconds, one constant tempo per segment: a song's tempo follows its lyrics times.
class TempoMap {
 public:
  /// Appends a segment of `beats` beats lasting `seconds`.
  void add(double beats, double seconds);
  /// Time in seconds of `beat` (beyond the end, the last segment's tempo continues).
  double seconds(double beat) const;
  /// Beats covered so far.
  double beats() const { return beats_; }
  /// Seconds covered so far.
  double totalSeconds() const { return seconds_; }

 private:
  struct Segment {
    double beat, beats, start, seconds;
  };
  std::vector<Segment> segments_;
  double beats_ = 0, seconds_ = 0;
};

}  // namespace assetgen::sound
