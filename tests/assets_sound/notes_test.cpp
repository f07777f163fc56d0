// Song 2's note sounds: for each of the sixteen instruments, nine notes that rise from note 1 to
// note 9 on one C-major pentatonic scale, so that any notes of any instruments sound well together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soundCheck.hpp"

namespace {

const std::filesystem::path kAssets = TINSEL_ASSET_DIR;

// How a note's pitch is read. The bongo is a drum: its membrane has no steady fundamental to find,
// but it is tuned by playing it faster, which moves its whole spectrum, centroid included.
enum class Measure { Fundamental, Centroid };

struct NoteInstrument {
  std::string prefix;
  std::string ext;
  double lowHz, highHz;  // the instrument's register: where its fundamentals are looked for
  // On the scale itself. Not for the bongo (a drum tuned in the scale's steps, not to its notes)
  // nor the chimes, whose lowest partial is the bell's hum tone, a sixth under the note it rings.
  bool onScale;
  Measure measure = Measure::Fundamental;
};

const std::vector<NoteInstrument>& noteInstruments() {
  static const std::vector<NoteInstrument> table = {
      {"angel", ".wav", 180, 1200, true},     {"banjo", ".mp3", 180, 1200, true},
      {"bells", ".mp3", 350, 2500, true},     {"bongo", ".mp3", 120, 1500, false, Measure::Centroid},
      {"candy", ".mp3", 350, 2500, true},     {"cat", ".mp3", 350, 2500, true},
      {"chimes", ".mp3", 200, 2500, false},   {"dog", ".mp3", 90, 700, true},
      {"harp", ".mp3", 180, 1200, true},      {"piano", ".mp3", 180, 1200, true},
      {"santa", ".mp3", 90, 600, true},       {"sleighbells", ".mp3", 700, 4000, true},
      {"trumpet", ".wav", 180, 1200, true},   {"violin", ".wav", 180, 1200, true},
      {"xylophone", ".mp3", 350, 2500, true}, {"star", ".mp3", 350, 2500, true},
  };
  return table;
}

// Cents from `hz` to the nearest note of C D E G A (any octave).
double centsOffScale(double hz) {
  const double semis = 12.0 * std::log2(hz / 261.6256);
  double best = 1e9;
  for (int octave = -3; octave <= 4; ++octave)
    for (int pc : {0, 2, 4, 7, 9}) best = std::min(best, std::fabs(semis - (12.0 * octave + pc)) * 100.0);
  return best;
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
      hz.push_back(inst.measure == Measure::Centroid
                       ? soundcheck::centroidHz(*sound)
                       : soundcheck::fundamentalHz(*sound, inst.lowHz, inst.highHz));
      EXPECT_GT(hz.back(), 0.0) << "no pitch found in note " << n;
    }
    // Neighbouring notes of the scale are two or three semitones apart: demand at least one.
    for (std::size_t i = 1; i < hz.size(); ++i)
      EXPECT_GT(hz[i], hz[i - 1] * 1.059) << "note " << i + 1 << " (" << hz[i] << " Hz) is not above note "
                                          << i << " (" << hz[i - 1] << " Hz)";
  }
}

TEST(BandNotes, TunedInstrumentsPlayOnTheScale) {
  for (const auto& inst : noteInstruments()) {
    if (!inst.onScale) continue;
    SCOPED_TRACE(inst.prefix);
    for (int n = 1; n <= 9; ++n) {
      const auto sound =
          soundcheck::decode(kAssets / "song2/sfx" / (inst.prefix + std::to_string(n) + inst.ext));
      ASSERT_TRUE(sound.has_value());
      const double hz = soundcheck::fundamentalHz(*sound, inst.lowHz, inst.highHz);
      EXPECT_LT(centsOffScale(hz), 70.0) << "note " << n << " at " << hz << " Hz is off the scale";
    }
  }
}
