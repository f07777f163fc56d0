// Song 2's note sounds: for each of the sixteen instruments, nine notes that rise from note 1 to
// note 9 on one C-major pentatonic scale, in tune, so that any notes of any instruments sound well
// together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soundCheck.hpp"

namespace {

const std::filesystem::path kAssets = TINSEL_ASSET_DIR;

// How a note's rise is read. The bongo is a drum: its ringing pitch sits in a noisy spectrum, but
// it is tuned by playing it faster, which moves its whole spectrum, centroid included.
enum class Measure { Partial, Centroid };

struct NoteInstrument {
  std::string prefix;
  std::string ext;
  int firstKey;          // MIDI key of note 1 (C); the nine notes follow C D E G A C D E G
  Measure measure = Measure::Partial;
  // Struck metal rings loud overtones beside its note: the note itself must stand out this much.
  double noteWithinDb = -40;
};

const std::vector<NoteInstrument>& noteInstruments() {
  static const std::vector<NoteInstrument> table = {
      {"angel", ".wav", 60},
      {"banjo", ".mp3", 60},
      {"bells", ".mp3", 72, Measure::Partial, -10},
      {"bongo", ".mp3", 72, Measure::Centroid},
      {"candy", ".mp3", 72},
      {"cat", ".mp3", 60},
      {"chimes", ".mp3", 72, Measure::Partial, -10},
      {"dog", ".mp3", 48},
      {"harp", ".mp3", 60},
      {"piano", ".mp3", 60},
      {"santa", ".mp3", 48},
      {"sleighbells", ".mp3", 84, Measure::Partial, -10},
      {"trumpet", ".wav", 60},
      {"violin", ".wav", 60},
      {"xylophone", ".mp3", 72},
      {"star", ".mp3", 72},
  };
  return table;
}

constexpr int kScaleSteps[9] = {0, 2, 4, 7, 9, 12, 14, 16, 19};

double keyHz(int key) {
  return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

}  // namespace

TEST(BandNotes, EveryInstrumentHasItsNineNotes) {
  for (const auto& inst : noteInstruments())
    for (int n = 1; n <= 9; ++n) {
      const std::string file = inst.prefix + std::to_string(n) + inst.ext;
      EXPECT_TRUE(std::filesystem::exists(kAssets / "song2/sfx" / file)) << file;
    }
  EXPECT_EQ(noteInstruments().size(), 16u);
}

TEST(BandNotes, NotesRiseInPitchFromNoteOneToNine) {
  for (const auto& inst : noteInstruments()) {
    SCOPED_TRACE(inst.prefix);
    std::vector<double> hz;
    for (int n = 1; n <= 9; ++n) {
      const auto sound =
          soundcheck::decode(kAssets / "song2/sfx" / (inst.prefix + std::to_string(n) + inst.ext));
      ASSERT_TRUE(sound.has_value()) << "note " << n;
      // The strongest partial within a tritone of the note's place: far enough to see a note
      // that is a step off, near enough that no octave overtone or bell hum is taken for it.
      const double place = keyHz(inst.firstKey + kScaleSteps[n - 1]);
      hz.push_back(inst.measure == Measure::Centroid ? soundcheck::centroidHz(*sound)
                                                     : soundcheck::partialNear(*sound, place, 600).hz);
      EXPECT_GT(hz.back(), 0.0) << "no pitch found in note " << n;
    }
    // Neighbouring notes of the scale are two or three semitones apart: demand at least one.
    for (std::size_t i = 1; i < hz.size(); ++i)
      EXPECT_GT(hz[i], hz[i - 1] * 1.059) << "note " << i + 1 << " (" << hz[i] << " Hz) is not above note "
                                          << i << " (" << hz[i - 1] << " Hz)";
  }
}

// Each note is read from the sound: the strongest partial within a minor third of where the note
// should be, so an overtone elsewhere cannot stand in for it, a drum tuned a quarter-tone off or
// a choir sample a little flat is caught, and so is a bell whose overtones drown its note.
TEST(BandNotes, EveryNoteIsInTuneWithinFifteenCents) {
  for (const auto& inst : noteInstruments()) {
    SCOPED_TRACE(inst.prefix);
    for (int n = 1; n <= 9; ++n) {
      const auto sound =
          soundcheck::decode(kAssets / "song2/sfx" / (inst.prefix + std::to_string(n) + inst.ext));
      ASSERT_TRUE(sound.has_value());
      const double expected = keyHz(inst.firstKey + kScaleSteps[n - 1]);
      const auto partial = soundcheck::partialNear(*sound, expected, 300);
      ASSERT_GT(partial.hz, 0.0) << "no partial near note " << n;
      const double cents = 1200 * std::log2(partial.hz / expected);
      EXPECT_LE(std::fabs(cents), 15.0) << "note " << n << " is " << cents << " cents off " << expected << " Hz";
      EXPECT_GE(partial.relativeDb, inst.noteWithinDb)
          << "note " << n << " lies " << -partial.relativeDb << " dB under the loudest overtone";
    }
  }
}
