// Words and music stay together: every line of words appears where the music starts a phrase.
// The band strikes the first note of each line exactly when the line shows, so the onset
// strength peaks there, at every line of every song.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/songdata/songLyrics.hpp"
#include "soundCheck.hpp"

namespace {

const std::filesystem::path kAssets = TINSEL_ASSET_DIR;
// The strongest note start within 40 ms before and 60 ms after `at` (a note's attack takes a few
// tens of milliseconds to build), against the song's usual movement.
double noteStartNear(const soundcheck::Onsets& onsets, double at) {
  double best = 0;
  for (std::size_t k = 0; k < onsets.strength.size(); ++k)
    if (onsets.at(k) >= at - 0.04 && onsets.at(k) <= at + 0.06) best = std::max(best, onsets.strength[k]);
  return best;
}

double usualMovement(std::vector<double> onsets) {
  std::sort(onsets.begin(), onsets.end());
  return onsets[onsets.size() * 3 / 4];
}

}  // namespace

TEST(SongTiming, EveryLineOfWordsStartsOnANewNote) {
  for (int song = 1; song <= 4; ++song) {
    SCOPED_TRACE("song " + std::to_string(song));
    const auto sound = soundcheck::decode(kAssets / ("song" + std::to_string(song)) / "music/song.mp3");
    ASSERT_TRUE(sound.has_value());
    const soundcheck::Onsets onsets = soundcheck::onsetStrength(*sound);
    // A clear note start stands out of the song's usual movement (its upper quarter).
    const double strong = usualMovement(onsets.strength);
    const auto lines = app::songdata::songLyrics(song);
    int missed = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const double at = app::songdata::lyricsStartMs(lines, i) / 1000.0;
      if (noteStartNear(onsets, at) < 2.0 * strong) {
        ++missed;
        ADD_FAILURE() << "no note starts with line " << i + 1 << " at " << at << " s";
      }
    }
    EXPECT_EQ(missed, 0);
  }
}

TEST(SongTiming, AShiftedTimelineWouldMissThePhrases) {
  // The check above means something only if note starts do not happen everywhere: a quarter of a
  // beat off, most lines of song 3 find no note start.
  const auto sound = soundcheck::decode(kAssets / "song3/music/song.mp3");
  ASSERT_TRUE(sound.has_value());
  const soundcheck::Onsets onsets = soundcheck::onsetStrength(*sound);
  const double strong = usualMovement(onsets.strength);
  const auto lines = app::songdata::songLyrics(3);
  int found = 0, tried = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double at = app::songdata::lyricsStartMs(lines, i) / 1000.0 + 0.13;
    ++tried;
    if (noteStartNear(onsets, at) >= 2.0 * strong) ++found;
  }
  EXPECT_LT(found, tried / 2);
}
