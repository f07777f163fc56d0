#pragma once
// Offline rendering of sequenced notes through FluidSynth with Debian's General MIDI sound font.
// Each render owns its own synthesiser, so renders run in parallel on the studio's threads.

#include <vector>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// The General MIDI sound font every instrument comes from.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
/// The MIDI channel (0-based) of the drum kit.
inline constexpr int kDrums = 9;

/// General MIDI programs and drum keys the arrangements use.
namespace gm {
inline constexpr int Piano = 0, Celesta = 8, Glockenspiel = 9, MusicBox = 10, Vibraphone = 11, Marimba = 12,
                     Xylophone = 13, TubularBells = 14, NylonGuitar = 24, AcousticBass = 32, Violin = 40,
                     Pizzicato = 45, Harp = 46, Strings = 48, SlowStrings = 49, ChoirAahs = 52,
                     VoiceOohs = 53, Trumpet = 56, Trombone = 57, Tuba = 58, FrenchHorn = 60, Clarinet = 71,
                     Piccolo = 72, Flute = 73, Recorder = 74, Ocarina = 79, Whistle = 78, Crystal = 98,
                     Banjo = 105, TinkleBell = 112;
}
namespace drum {
inline constexpr int Kick = 36, SideStick = 37, Snare = 38, Clap = 39, ClosedHat = 42, PedalHat = 44,
                     Crash = 49, Tambourine = 54, Splash = 55, Cowbell = 56, HighBongo = 60, LowBongo = 61,
                     Cabasa = 69, Maracas = 70, Claves = 75, HighWoodBlock = 76, LowWoodBlock = 77,
                     MuteTriangle = 80, OpenTriangle = 81, Shaker = 82, JingleBell = 83, BellTree = 84;
}

/// A sequence of MIDI events on a time line in seconds.
class Score {
 public:
  /// Selects `program` (of `bank`) on `channel` at the start.
  void program(int channel, int program, int bank = 0);
  /// One note: key down at `start` for `length` seconds.
  void note(double start, double length, int channel, int key, int velocity);
  /// A controller change (7 volume, 10 pan, 11 expression, 64 sustain, 91 reverb, 93 chorus).
  void control(double time, int channel, int number, int value);
  /// Pitch bend at `time`, −8192..8191 (±2 semitones by default).
  void bend(double time, int channel, int value);
  /// Time of the last note-off, in seconds.
  double end() const { return end_; }

  struct Event {
    double time;
    int order;  // note-offs before note-ons at equal times, so that repeated keys retrigger
    int type;   // 0 note-off, 1 control, 2 bend, 3 note-on
    int channel, a, b;
  };
  struct Program {
    int channel, program, bank;
  };
  const std::vector<Event>& events() const { return events_; }
  const std::vector<Program>& programs() const { return programs_; }

 private:
  std::vector<Event> events_;
  std::vector<Program> programs_;
  double end_ = 0;
  int order_ = 0;
};

/// How a score is rendered.
struct RenderOptions {
  double tail = 1.5;       ///< seconds rendered after the last note-off (release and reverb)
  double reverb = 0.35;    ///< room level 0..1 (0 turns reverb off)
  double roomSize = 0.45;  ///< 0..1
  double chorus = 0.0;     ///< chorus level 0..1 (0 turns chorus off)
};

/// Renders `score` to stereo audio at kSampleRate (not yet mastered).
Audio render(const Score& score, const RenderOptions& options = {});

}  // namespace assetgen::sound
