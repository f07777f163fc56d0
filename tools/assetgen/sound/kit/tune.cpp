/*
 * Parses whitespace-separated notes and chords into spans laid end to end on a running beat count,
 * and converts beats to seconds through a list of tempo segments. Both parsers share the tokeniser
 * and the letter table. Items carry no start time of their own: each begins where the previous one
 * ended, so changing one length moves everything after it.
 */
#include "sound/kit/tune.hpp"

#include <cctype>
#include <stdexcept>
#include <string>

namespace assetgen::sound {

namespace {

// Gives semitones above C for a letter in either case, or -1, which both parsers turn into an
// exception.
int letterClass(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
  }
  return -1;
}

// The views point into `text`, which must outlive them. Runs of whitespace never produce an empty
// token, so parseTune can read token[0] unchecked.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

double parseLength(std::string_view rest, std::string_view token) {
  if (rest.empty()) throw std::runtime_error("no length in tune token " + std::string(token));
  // An explicit count such as ":2.5" is in beats; std::stod throws if no number follows the colon.
  if (rest.front() == ':') return std::stod(std::string(rest.substr(1)));
  double beats = 0;
  switch (rest.front()) {
    case 'w':
      beats = 4;
      break;
    case 'h':
      beats = 2;
      break;
    case 'q':
      beats = 1;
      break;
    case 'e':
      beats = 0.5;
      break;
    case 's':
      beats = 0.25;
      break;
    default:
      throw std::runtime_error("bad length in tune token " + std::string(token));
  }
  // A dot adds half the length again, so "q." lasts 1.5 beats.
  if (rest.size() > 1 && rest[1] == '.') beats *= 1.5;
  return beats;
}

}  // namespace

TuneLine parseTune(std::string_view text, int transpose) {
  TuneLine line;
  for (std::string_view token : words(text)) {
    std::size_t i = 0;
    int key = -1;
    // A rest keeps key -1 but is still stored and still advances the beat count.
    if (token[0] == 'r') {
      i = 1;
    } else {
      const int pc = letterClass(token[0]);
      if (pc < 0) throw std::runtime_error("bad pitch in tune token " + std::string(token));
      // Accidentals may push this outside 0..11, which carries into the neighbouring octave: "Cb4"
      // gives -1 and so key 59.
      int semis = pc;
      i = 1;
      while (i < token.size() && (token[i] == '#' || token[i] == 'b')) semis += token[i++] == '#' ? 1 : -1;
      if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])))
        throw std::runtime_error("no octave in tune token " + std::string(token));
      const int octave = token[i++] - '0';
      // "A4q" with no transposition gives 12 * 5 + 9 = 69, the key that keyHz places at 440 Hz.
      key = 12 * (octave + 1) + semis + transpose;
    }
    const double beats = parseLength(token.substr(i), token);
    line.notes.push_back({line.beats, beats, key});
    line.beats += beats;
  }
  return line;
}

Chord parseChord(std::string_view name, int transpose) {
  if (name.empty()) throw std::runtime_error("empty chord name");
  int root = letterClass(name[0]);
  if (root < 0) throw std::runtime_error("bad chord " + std::string(name));
  std::size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++] == '#' ? 1 : -1;
  const std::string_view quality = name.substr(i);
  Chord chord;
  // The second modulo keeps the root in 0..11 when the sum is negative: "Cb" transposed by -2
  // gives -3, which wraps to 9.
  chord.root = ((root + transpose) % 12 + 12) % 12;
  if (quality.empty())
    chord.tones = {0, 4, 7};
  else if (quality == "m")
    chord.tones = {0, 3, 7};
  else if (quality == "7")
    chord.tones = {0, 4, 7, 10};
  else if (quality == "m7")
    chord.tones = {0, 3, 7, 10};
  else if (quality == "maj7")
    chord.tones = {0, 4, 7, 11};
  else if (quality == "6")
    chord.tones = {0, 4, 7, 9};
  else if (quality == "sus4")
    chord.tones = {0, 5, 7};
  else
    throw std::runtime_error("unknown chord quality " + std::string(name));
  return chord;
}

std::vector<ChordSpan> parseChords(std::string_view text, int transpose, double defaultBeats) {
  std::vector<ChordSpan> spans;
  double beat = 0;
  for (std::string_view token : words(text)) {
    const std::size_t colon = token.find(':');
    const double beats =
        colon == std::string_view::npos ? defaultBeats : std::stod(std::string(token.substr(colon + 1)));
    // Without a colon, substr receives npos and takes the whole token as the name.
    spans.push_back({beat, beats, parseChord(token.substr(0, colon), transpose)});
    beat += beats;
  }
  return spans;
}

int keyAtOrBelow(int pitchClass, int ceiling) {
  // Steps down 0 to 11 semitones from the ceiling: pitch class 7 under 64 gives 64 - 9 = 55.
  int key = ceiling - ((ceiling - pitchClass) % 12 + 12) % 12;
  return key;
}

// Segments must be added in playing order, since each starts at the totals reached so far.
void TempoMap::add(double beats, double seconds) {
  segments_.push_back({beats_, beats, seconds_, seconds});
  beats_ += beats;
  seconds_ += seconds;
}

// With no segments a beat lasts half a second. A beat on a boundary belongs to the later segment,
// and beats past the end continue at the last tempo: after add(4, 2) and add(4, 4), beat 6 falls
// at 4 s and beat 10 at 8 s.
double TempoMap::seconds(double beat) const {
  if (segments_.empty()) return beat * 0.5;
  for (const auto& s : segments_)
    if (beat < s.beat + s.beats) return s.start + (beat - s.beat) * s.seconds / s.beats;
  const auto& last = segments_.back();
  return last.start + (beat - last.beat) * last.seconds / last.beats;
}

}  // namespace assetgen::sound
