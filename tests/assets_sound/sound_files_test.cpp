// Every sound file the app names exists in the generated tree, decodes at the one sample rate,
// is audible, is not clipped, and has the length its role needs: songs as long as their words
// plus the ending, loops that join without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/songdata/songLyrics.hpp"
#include "soundCheck.hpp"

namespace {

const std::filesystem::path kAssets = TINSEL_ASSET_DIR;

// How long every song rings on after its last line of words.
constexpr double kSongEndingSeconds = 2.5;
// −1 dBFS.
constexpr float kCeiling = 0.891f;

// A music loop restarts its tune, so only its samples must join; a held-note loop must also keep
// its level across the seam.
enum class Kind { Effect, Voice, Song, MusicLoop, NoteLoop };

struct Expected {
  std::string path;
  Kind kind;
  int song = 0;  // for songs: whose words it carries
};

void addAll(std::vector<Expected>& out, const std::string& folder, const std::vector<std::string>& names,
            const std::string& ext, Kind kind) {
  for (const auto& n : names) out.push_back({folder + n + ext, kind});
}

std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

std::vector<Expected> expectedSounds() {
  std::vector<Expected> out;
  addAll(out, "menu/sfx/", {"1", "2", "3", "4", "fall", "ding", "button-press", "button-release", "start"},
         ".mp3", Kind::Effect);
  out.push_back({"menu/music/main.mp3", Kind::MusicLoop});
  addAll(out, "menu/voice/", numbered("santa-", 1, 9), ".mp3", Kind::Voice);

  addAll(out, "song1/sfx/", {"pop1", "click1", "click2", "click3", "click4", "increase", "decrease"}, ".mp3",
         Kind::Effect);
  addAll(out, "song1/sfx/", numbered("", 1, 12), ".mp3", Kind::Effect);
  out.push_back({"song1/sfx/presshere.mp3", Kind::Voice});
  out.push_back({"song1/music/song.mp3", Kind::Song, 1});
  addAll(out, "song2/sfx/", {"pop", "select"}, ".mp3", Kind::Effect);
  addAll(out, "song2/sfx/", numbered("rabbit", 1, 6), ".mp3", Kind::Effect);
  addAll(out, "song2/sfx/", numbered("snowman", 1, 4), ".mp3", Kind::Voice);
  out.push_back({"song2/music/song.mp3", Kind::Song, 2});
  for (const char* prefix : {"angel", "trumpet", "violin"})
    addAll(out, "song2/sfx/", numbered(prefix, 1, 9), ".wav", Kind::NoteLoop);
  for (const char* prefix : {"banjo", "bells", "bongo", "candy", "cat", "chimes", "dog", "harp", "piano",
                             "santa", "sleighbells", "xylophone", "star"})
    addAll(out, "song2/sfx/", numbered(prefix, 1, 9), ".mp3", Kind::Effect);

  addAll(out, "song3/sfx/", {"select", "select2", "select3", "click1"}, ".mp3", Kind::Effect);
  out.push_back({"song3/music/song.mp3", Kind::Song, 3});
  // song 4, in the order the scene loads them
  addAll(out, "song4/sfx/", {"test"}, ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", {"choosehouse", "pressherecreateanothergift"}, ".mp3", Kind::Voice);
  addAll(out, "song4/sfx/", numbered("santagift", 1, 5), ".mp3", Kind::Voice);
  addAll(out, "song4/sfx/", {"select"}, ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", numbered("squeak", 1, 4), ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", {"walkin", "walkout"}, ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", numbered("robot", 1, 3), ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", numbered("takeoff", 1, 3), ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", {"presshere"}, ".mp3", Kind::Voice);
  addAll(out, "song4/sfx/", {"parachute"}, ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", numbered("chimney", 1, 3), ".mp3", Kind::Effect);
  addAll(out, "song4/sfx/", {"thud"}, ".mp3", Kind::Effect);
  out.push_back({"song4/music/song.mp3", Kind::Song, 4});
  return out;
}

std::string kindName(Kind k) {
  switch (k) {
    case Kind::Effect:
      return "effect";
    case Kind::Voice:
      return "voice";
    case Kind::Song:
      return "song";
    case Kind::MusicLoop:
      return "music loop";
    case Kind::NoteLoop:
      return "note loop";
  }
  return "?";
}

}  // namespace

TEST(SoundFiles, EveryNamedSoundDecodesIsAudibleAndUnclipped) {
  for (const Expected& e : expectedSounds()) {
    SCOPED_TRACE(e.path + " (" + kindName(e.kind) + ")");
    const auto sound = soundcheck::decode(kAssets / e.path);
    ASSERT_TRUE(sound.has_value()) << "missing or undecodable";
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_GE(sound->channels, 1);
    EXPECT_LE(sound->channels, 2);
    EXPECT_LE(soundcheck::peakOf(*sound), kCeiling) << "peak above -1 dBFS";
    EXPECT_GT(soundcheck::loudnessDb(*sound), -30.0) << "too quiet to hear";
  }
}

TEST(SoundFiles, EachSoundHasTheLengthOfItsRole) {
  for (const Expected& e : expectedSounds()) {
    SCOPED_TRACE(e.path);
    const auto sound = soundcheck::decode(kAssets / e.path);
    ASSERT_TRUE(sound.has_value());
    const double seconds = sound->seconds();
    switch (e.kind) {
      case Kind::Effect:
        EXPECT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 6.0);
        break;
      case Kind::Voice:
        EXPECT_GE(seconds, 0.3);
        EXPECT_LE(seconds, 6.0);
        break;
      case Kind::Song: {
        const double words = app::songdata::lyricsDurationMs(app::songdata::songLyrics(e.song)) / 1000.0;
        EXPECT_NEAR(seconds, words + kSongEndingSeconds, 0.5);
        break;
      }
      case Kind::MusicLoop:
        EXPECT_GE(seconds, 20.0);
        break;
      case Kind::NoteLoop:
        EXPECT_GE(seconds, 0.5);
        EXPECT_LE(seconds, 6.0);
        break;
    }
  }
}

TEST(SoundFiles, LoopsJoinTheirEndToTheirStartWithoutASeam) {
  for (const Expected& e : expectedSounds()) {
    if (e.kind != Kind::MusicLoop && e.kind != Kind::NoteLoop) continue;
    SCOPED_TRACE(e.path);
    const auto sound = soundcheck::decode(kAssets / e.path);
    ASSERT_TRUE(sound.has_value());
    EXPECT_LE(soundcheck::seamRoughness(*sound), 1.0) << "the last sample jumps to the first";
    if (e.kind == Kind::NoteLoop) {
      // A held choir or bow breathes a little by itself; the seam may not step more than that.
      const auto [inside, seam] = soundcheck::levelSteps(*sound);
      EXPECT_LE(seam, inside + 1.0) << "the level steps at the seam";
      // Nor dip or swell where its end is cross-faded into its start (a linear fade of two
      // partly different stretches sags in the middle).
      EXPECT_LE(soundcheck::seamLevelDeviationDb(*sound), 1.0) << "the level dips or swells at the seam";
    }
  }
}

// Levelled by ear (K-weighted, over the loud part): a bright chime and a dull bongo, a short click
// and a spoken line all play at one loudness; the soft button ticks a little under, the songs too.
TEST(SoundFiles, EffectsAndVoicesShareOneLoudnessAndSongsSitBelowIt) {
  std::vector<std::pair<double, std::string>> effects;
  std::vector<double> songs;
  for (const Expected& e : expectedSounds()) {
    const auto sound = soundcheck::decode(kAssets / e.path);
    ASSERT_TRUE(sound.has_value()) << e.path;
    const double level = soundcheck::integratedLufs(*sound);
    if (e.kind == Kind::Song || e.kind == Kind::MusicLoop)
      songs.push_back(level);
    else if (e.path.find("button-") == std::string::npos)
      effects.emplace_back(level, e.path);
  }
  ASSERT_FALSE(effects.empty());
  ASSERT_FALSE(songs.empty());
  const auto [lo, hi] = std::minmax_element(effects.begin(), effects.end());
  EXPECT_LE(hi->first - lo->first, 3.0) << "effects and voices differ too much in loudness: " << lo->second
                                         << " at " << lo->first << " LUFS, " << hi->second << " at "
                                         << hi->first << " LUFS";
  for (double s : songs) EXPECT_LE(s, hi->first) << "a song is louder than the loudest effect";
}
