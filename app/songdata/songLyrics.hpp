#pragma once
// The words of the four songs and how long each line stays on screen.
//
// One table per song, read by the song scenes (the lyrics display) and by the asset studio, which
// lays each song's music under these very times so that every line appears on its phrase. Change
// a time here and the next build re-renders the song to match.
//
// Every song opens with a blank entry while the band plays its introduction; song 3 also blanks
// the line ("") during the interludes between its verses. The last entry's time is not used by
// the display; the music keeps it as its closing phrase before the ending.
//
// Texts use only what the lyrics font can show once upper-cased (letters, digits and
// '*@():,$.!-%+?;#/_ plus blanks), at most 34 characters a line, so that a line fits every screen.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace app::songdata {

/// One line of a song's words.
struct LyricLine {
  std::string_view text;  ///< the line in any case (shown in capitals); " " or "" shows nothing
  int time;               ///< milliseconds the line stays before the next one replaces it
};

/// The longest line, in characters, that fits the screen in the lyrics font.
inline constexpr std::size_t kMaxLineLength = 34;

/// Song 1, the snowman builder: our own snowman verses to the mulberry-bush tune.
inline constexpr std::array<LyricLine, 39> song1Lyrics{{
    {" ", 3000},
    {"Here we go round the snowy hill,", 3000},
    {"The snowy hill, the snowy hill,", 2900},
    {"Here we go round the snowy hill", 2900},
    {"On a cold and frosty morning.", 3000},
    {"This is the way we roll the snow,", 5700},
    {"Roll the snow, roll the snow,", 3000},
    {"This is the way we roll the snow", 3000},
    {"On a cold and frosty morning.", 6000},
    {"This is the way we stack him high,", 3000},
    {"Stack him high, stack him high,", 3100},
    {"This is the way we stack him high", 3100},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we give him a hat,", 3100},
    {"Give him a hat, give him a hat,", 3100},
    {"This is the way we give him a hat", 3100},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we add a nose,", 3100},
    {"Add a nose, add a nose,", 3100},
    {"This is the way we add a nose", 3100},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we wrap his scarf,", 3100},
    {"Wrap his scarf, wrap his scarf,", 3200},
    {"This is the way we wrap his scarf", 3100},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we make him smile,", 3200},
    {"Make him smile, make him smile,", 3100},
    {"This is the way we make him smile", 3100},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we make him grow,", 3100},
    {"Make him grow, make him grow,", 3700},
    {"This is the way we make him grow", 5800},
    {"On a cold and frosty morning.", 3100},
    {"This is the way we dance with him,", 3200},
    {"Dance with him, dance with him,", 3200},
    {"This is the way we dance with him", 3100},
    {"On a cold and frosty morning.", 3000},
    {"Hooray, hooray for our snowman!", 3000},
    {"Hooray!", 2000},
}};

/// Song 2, the band: "Jingle Bells" with its first verse and chorus, and our own band verses.
inline constexpr std::array<LyricLine, 66> song2Lyrics{{
    {" ", 3500},
    // verse 1
    {"Dashing through the snow,", 3000},
    {"In a one-horse open sleigh,", 3000},
    {"O'er the fields we go,", 3000},
    {"Laughing all the way.", 3000},
    {"Bells on bobtail ring,", 3000},
    {"Making spirits bright,", 3000},
    {"What fun it is to ride and sing", 3000},
    {"A sleighing song tonight!", 3000},
    // chorus
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh, hey!", 3000},
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh!", 3500},
    // verse 2
    {"Ring the silver bells,", 3000},
    {"Tap the bongo, one, two, three,", 3000},
    {"Toot the shiny horn,", 3000},
    {"Play along with me!", 3000},
    {"Pluck the banjo strings,", 3000},
    {"Bow the violin,", 3000},
    {"The piano and the harp join in,", 3000},
    {"Now let the band begin!", 3500},
    // chorus
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh, hey!", 3000},
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh!", 3500},
    // verse 3
    {"Snowmen peeking out,", 3000},
    {"Bunnies hopping in the snow,", 3000},
    {"Santa passing by,", 3000},
    {"Waving as we go.", 3000},
    {"Kitty says meow,", 3000},
    {"Puppy says woof woof,", 3000},
    {"Angels sing and sleigh bells ring,", 3000},
    {"Beneath the silver moon!", 3400},
    // chorus
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh, hey!", 3000},
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh!", 3500},
    // verse 4
    {"Now the ground is white,", 3000},
    {"Sing it loud and sing it long,", 3000},
    {"Stars are shining bright,", 3000},
    {"Join our jingle song!", 3200},
    {"Xylophone goes ding,", 3000},
    {"Happy chimes go ring,", 3000},
    {"Trumpet toots and candy sings,", 3000},
    {"Let's all play everything!", 3500},
    // chorus
    {"Jingle bells, jingle bells,", 3100},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh, hey!", 3000},
    {"Jingle bells, jingle bells,", 3000},
    {"Jingle all the way!", 3000},
    {"Oh, what fun it is to ride", 3000},
    {"In a one-horse open sleigh!", 3000},
    // the slow tag
    {"In a one-horse open sleigh!", 6500},
}};

/// Song 3, the tree: "Deck the Halls" with its first verse, our own decorating verses and the
/// old words of its third verse to close.
inline constexpr std::array<LyricLine, 39> song3Lyrics{{
    {" ", 3600},
    // verse 1
    {"Deck the hall with boughs of holly", 4300},
    {"Fa la la la la, la la la la!", 4300},
    {"'Tis the season to be jolly,", 4300},
    {"Fa la la la la, la la la la!", 4300},
    {"Don we now our gay apparel,", 4300},
    {"Fa la la, la la la, la la la!", 4300},
    {"Troll the ancient Yuletide carol,", 4300},
    {"Fa la la la la, la la la la!", 4300},
    {"", 3600},
    // verse 2
    {"Hang the balls upon the branches,", 4200},
    {"Fa la la la la, la la la la!", 4100},
    {"Round and shiny, red and dancing,", 4000},
    {"Fa la la la la, la la la la!", 4100},
    {"Lights go on and twinkle brightly,", 4300},
    {"Fa la la, la la la, la la la!", 4300},
    {"Wrap the tinsel round it lightly,", 4100},
    {"Fa la la la la, la la la la!", 4100},
    {"", 3300},
    // verse 3
    {"Put a star upon the treetop,", 4500},
    {"Fa la la la la, la la la la!", 4000},
    {"Twinkle, twinkle, never stopping,", 4000},
    {"Fa la la la la, la la la la!", 4000},
    {"Gifts below the tree are waiting,", 4700},
    {"Fa la la, la la la, la la la!", 4800},
    {"Red and green and gold and shining", 4000},
    {"Fa la la la la, la la la la!", 4400},
    {"", 3200},
    // verse 4
    {"See the snow outside is falling,", 4400},
    {"Fa la la la la, la la la la!", 4100},
    {"Hear the happy children calling,", 4100},
    {"Fa la la la la, la la la la!", 4150},
    {"Sing we joyous, all together,", 4650},
    {"Fa la la, la la la, la la la!", 4500},
    {"Heedless of the wind and weather,", 3950},
    {"Fa la la la la, la la la la!", 4550},
    {"", 3300},
    // closing
    {"Fa la la la la, la la la la!", 7350},
    {"Merry Christmas, everyone!", 10000},
}};

/// Song 4, the gifts: "Up on the Housetop" with its first verse and chorus, and our own verses
/// of a gift made and delivered.
inline constexpr std::array<LyricLine, 27> song4Lyrics{{
    {" ", 3500},
    // verse 1
    {"Up on the housetop reindeer pause,", 3300},
    {"Out jumps good old Santa Claus;", 3300},
    {"Down the chimney with lots of toys", 6600},
    {"Christmas joys for girls and boys!", 3300},
    // chorus
    {"Ho, ho, ho! Who wouldn't go?", 3300},
    {"Ho, ho, ho! Who wouldn't go?", 6600},
    {"Up on the roof, click click click!", 3300},
    {"Down comes jolly old Saint Nick!", 3300},
    // verse 2
    {"Choose a toy to put inside,", 3200},
    {"Close the lid up, nice and tight;", 3000},
    {"Wrap it up with ribbon and bow,", 3800},
    {"Into the sleigh the gifts all go!", 3300},
    // chorus
    {"Ho, ho, ho! Who wouldn't go?", 6600},
    {"Ho, ho, ho! Who wouldn't go?", 3300},
    {"Up on the roof, click click click!", 3300},
    {"Down comes jolly old Saint Nick!", 6600},
    // verse 3
    {"Over the village the reindeer fly,", 3300},
    {"Light up a house as they pass by;", 3300},
    {"Down by parachute, soft and slow,", 3300},
    {"Into the chimney the presents go!", 3100},
    // chorus
    {"Ho, ho, ho! Who wouldn't go?", 3800},
    {"Ho, ho, ho! Who wouldn't go?", 3300},
    {"Up on the roof, click click click!", 3300},
    {"Down comes jolly old Saint Nick!", 3300},
    // closing
    {"Down comes jolly old Saint Nick!", 3300},
    {"Ho, ho, ho!", 2000},
}};

/// The words of song `song` (1 to 4) in singing order; empty for any other number.
constexpr std::span<const LyricLine> songLyrics(int song) {
  switch (song) {
    case 1: return song1Lyrics;
    case 2: return song2Lyrics;
    case 3: return song3Lyrics;
    case 4: return song4Lyrics;
    default: return {};
  }
}

/// Milliseconds from the first line to the end of the last line's time (the words' timeline).
constexpr int lyricsDurationMs(std::span<const LyricLine> lines) {
  int total = 0;
  for (const auto& line : lines) total += line.time;
  return total;
}

/// Milliseconds from the start until entry `index` (0-based) shows.
constexpr int lyricsStartMs(std::span<const LyricLine> lines, std::size_t index) {
  int total = 0;
  for (std::size_t i = 0; i < index && i < lines.size(); ++i) total += lines[i].time;
  return total;
}

}  // namespace app::songdata
