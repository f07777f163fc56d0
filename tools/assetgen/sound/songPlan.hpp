#pragma once
// Laying a song under its words: each lyrics entry gets the passages of the tune that carry it,
// and lasts exactly the entry's time (see Section in the band kit).

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/songdata/songLyrics.hpp"
#include "sound/kit/band.hpp"

namespace assetgen::sound {

/// How long every song rings on after its last line of words, in seconds.
inline constexpr double kSongEndingSeconds = 2.5;

/// A line of a tune as written: melody and chords (see tune.hpp for the notation).
struct TuneText {
  const char* tune;
  const char* chords;
};

/// One passage from a written line, transposed into the song's key.
inline Passage passage(const TuneText& text, int transpose, Role role = Role::Sung, double stretch = 1.0) {
  return Passage{parseTune(text.tune, transpose), parseChords(text.chords, transpose), role, stretch};
}

/// Pairs each lyrics entry with its passages; the plan must have one entry per line of words.
inline std::vector<Section> sectionsFor(std::span<const app::songdata::LyricLine> lyrics,
                                        std::vector<std::vector<Passage>> plan) {
  if (plan.size() != lyrics.size())
    throw std::runtime_error("song plan has " + std::to_string(plan.size()) + " entries for " +
                             std::to_string(lyrics.size()) + " lines of words");
  std::vector<Section> sections;
  for (std::size_t i = 0; i < plan.size(); ++i) sections.push_back({std::move(plan[i]), lyrics[i].time});
  return sections;
}

}  // namespace assetgen::sound
