// The song words: the entry counts and display times the scenes are timed by, and lines that the
// lyrics font can show on every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/songdata/songLyrics.hpp"

using app::songdata::LyricLine;
using app::songdata::songLyrics;

namespace {

// Display times in milliseconds, one per entry. The total is written out separately rather than
// summed from `times`, so it also cross-checks the table.
struct ExpectedSong {
  int song;
  std::vector<int> times;
  int totalMs;
};

// Returns `head` with `count` copies of `value` added at the end.
std::vector<int> repeated(std::vector<int> head, int value, int count) {
  head.insert(head.end(), count, value);
  return head;
}

std::vector<ExpectedSong> expectedSongs() {
  // 10 + 12 + 17 = 39 entries.
  std::vector<int> song1 = repeated({3000, 3000, 2900, 2900, 3000, 5700, 3000, 3000, 6000, 3000}, 3100, 12);
  for (int t :
       {3200, 3100, 3100, 3200, 3100, 3100, 3100, 3100, 3700, 5800, 3100, 3200, 3200, 3100, 3000, 3000, 2000})
    song1.push_back(t);

  // 66 entries: an opening of 3500, 64 of 3000 and a last one of 6500. The changes below use entry
  // numbers counted from 1, hence the - 1, and stay within the 64.
  std::vector<int> song2 = repeated({3500}, 3000, 64);
  song2.push_back(6500);
  for (int entry : {17, 25, 33, 49, 57}) song2[entry - 1] = 3500;
  song2[41 - 1] = 3400;
  song2[53 - 1] = 3200;
  song2[58 - 1] = 3100;

  std::vector<int> song3 = {3600, 4300, 4300, 4300, 4300, 4300, 4300, 4300, 4300, 3600, 4200, 4100, 4000,
                            4100, 4300, 4300, 4100, 4100, 3300, 4500, 4000, 4000, 4000, 4700, 4800, 4000,
                            4400, 3200, 4400, 4100, 4100, 4150, 4650, 4500, 3950, 4550, 3300, 7350, 10000};
  std::vector<int> song4 = {3500, 3300, 3300, 6600, 3300, 3300, 6600, 3300, 3300,
                            3200, 3000, 3800, 3300, 6600, 3300, 3300, 6600, 3300,
                            3300, 3300, 3100, 3800, 3300, 3300, 3300, 3300, 2000};
  // Song 2, for example: 3500 + 64 * 3000 + 6500 = 202000, and the eight changed entries add 3200
  // to make 205200.
  return {{1, song1, 127800}, {2, song2, 205200}, {3, song3, 170750}, {4, song4, 101600}};
}

// True for an empty text and for one made of spaces; any other character, a tab included, makes it
// false.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

TEST(SongLyrics, EveryListHasItsCountTimesAndTotal) {
  for (const auto& expected : expectedSongs()) {
    SCOPED_TRACE("song " + std::to_string(expected.song));
    auto lines = songLyrics(expected.song);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(lines.size(), expected.times.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].time, expected.times[i]) << "entry " << i + 1;
    EXPECT_EQ(app::songdata::lyricsDurationMs(lines), expected.totalMs);
  }
  // 0 and 5 lie just outside the songs 1 to 4 and must give an empty list.
  EXPECT_TRUE(songLyrics(0).empty());
  EXPECT_TRUE(songLyrics(5).empty());
}

TEST(SongLyrics, BlankEntriesAreExactlyTheOpeningAndSongThreesInterludes) {
  for (int song = 1; song <= 4; ++song) {
    SCOPED_TRACE("song " + std::to_string(song));
    auto lines = songLyrics(song);
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (isBlank(lines[i].text)) blanks.push_back(i + 1);
    // Entry numbers count from 1. The whole list is compared, so an extra blank fails just as a
    // lost one does.
    std::vector<std::size_t> expected = {1};
    if (song == 3) expected = {1, 10, 19, 28, 37};
    EXPECT_EQ(blanks, expected);
    EXPECT_EQ(lines[0].text, " ");
  }
  // `isBlank` accepts both forms, so the exact texts are checked apart: one space at the opening,
  // nothing at all in the interludes.
  for (std::size_t entry : {10, 19, 28, 37}) EXPECT_EQ(songLyrics(3)[entry - 1].text, "");
}

TEST(SongLyrics, EveryLineFitsTheScreenInTheLyricsFont) {
  const std::string font = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'*@():,$.!-%+?;#/_ ";
  for (int song = 1; song <= 4; ++song) {
    for (const LyricLine& line : songLyrics(song)) {
      SCOPED_TRACE(std::string(line.text));
      EXPECT_LE(line.text.size(), app::songdata::kMaxLineLength);
      for (char c : line.text) {
        // The glyph list has capitals but no small letters, so a small letter is looked up as its
        // capital. Other characters go through unchanged.
        char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_NE(font.find(upper), std::string::npos) << "no glyph for '" << c << "'";
      }
    }
  }
}

TEST(SongLyrics, StartTimesAddUpTheTimesBefore) {
  auto lines = songLyrics(3);
  EXPECT_EQ(app::songdata::lyricsStartMs(lines, 0), 0);
  EXPECT_EQ(app::songdata::lyricsStartMs(lines, 1), 3600);
  // The start at index 10 is the sum of entries 1 to 10: 3600 + 34400 + 3600 = 41600.
  EXPECT_EQ(app::songdata::lyricsStartMs(lines, 10), 3600 + 8 * 4300 + 3600);
  // One past the last index is allowed and gives the song's full length.
  EXPECT_EQ(app::songdata::lyricsStartMs(lines, lines.size()), 170750);
}
