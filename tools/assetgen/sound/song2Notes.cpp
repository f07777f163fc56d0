// Song 2's 144 note sounds: nine notes for each of the sixteen instruments of the band, all on one
// C-major pentatonic scale (C D E G A C D E G, note 1 the lowest) so that any notes of any
// instruments sound well together. Each instrument sings in its own voice; the angel, trumpet and
// violin sound for as long as a finger holds them, so theirs are seamless loops.
//
// Every instrument is a family of its own: the studio renders them side by side.

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "sound/common.hpp"
#include "sound/creatures.hpp"
#include "sound/kit/dsp.hpp"
#include "sound/kit/fluid.hpp"
#include "sound/kit/pitch.hpp"
#include "sound/noteLoop.hpp"

namespace assetgen::sound {
namespace {

// Semitones of the nine notes above note 1.
constexpr std::array<int, 9> kScale = {0, 2, 4, 7, 9, 12, 14, 16, 19};

// One struck or plucked note of a sound-font instrument, with its natural ring, put exactly on
// `hz` (a sample may sit a few cents beside its key; `hz` defaults to the key's own pitch).
Audio struck(int program, int key, double hold, double ring, int velocity = 100, double hz = 0) {
  Score s;
  s.program(0, program);
  s.note(0, hold, 0, key, velocity);
  Audio a = toMono(render(s, {.tail = ring, .reverb = 0.25}));
  trimSilence(a, 0.0005f, 0.02);
  return tunedTo(a, hz > 0 ? hz : keyHz(key));
}

// A pure bell tone on `hz`: the fundamental with a soft octave, struck and ringing away. Mixed
// under struck metal (glockenspiel, tubular bells, jingles), whose loud inharmonic overtones would
// otherwise drown the note a child hears.
Audio bellTone(double hz, double ring, float level) {
  const std::size_t n = framesFor(ring);
  std::vector<float> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.004);
    const double v = std::sin(2 * M_PI * hz * t) * std::exp(-t / (ring * 0.35)) +
                     0.25 * std::sin(4 * M_PI * hz * t) * std::exp(-t / (ring * 0.15));
    x[i] = static_cast<float>(level * attack * v);
  }
  return monoOf(std::move(x));
}

// Struck metal with its note made clear: the sample, plus a bell tone on the note as loud as the
// sample's loudest partial times `body`.
Audio ringingMetal(Audio metal, double hz, double ring, float body) {
  mixInto(metal, bellTone(hz, ring, body * peak(metal)), 0.0);
  return metal;
}

// One hit of the drum kit, for instruments that are tuned by playing a drum faster or slower.
Audio drumHit(int drumKey, double ring) {
  Score s;
  s.program(kDrums, 0);
  s.note(0, 0.1, kDrums, drumKey, 105);
  Audio a = toMono(render(s, {.tail = ring, .reverb = 0.2}));
  trimSilence(a, 0.0005f, 0.01);
  return a;
}

// How much faster to play a drum for note n, centred so that the middle note sounds as recorded.
double tuning(int note) {
  return std::pow(2.0, (kScale[static_cast<std::size_t>(note)] - 9) / 12.0);
}

// A drum tuned onto the scale: played at the speed that moves its own ringing pitch (read from the
// hit near `naturalHz`) onto the note's pitch `hz`.
Audio tunedDrum(const Audio& hit, double naturalHz, double hz) {
  const double measured = partialNear(hit, naturalHz, 300);
  // Read again once played: a drum rings two close partials whose balance shifts as the hit
  // gets shorter, so the sped-up hit is put on the note by its own reading.
  Audio played = changeSpeed(hit, hz / (measured > 0 ? measured : naturalHz));
  // The drum's skin rings two partials a little apart; a narrow resonance on the note lets the
  // one nearest it lead, so the drum is heard on the note rather than between the two.
  Biquad ring(Biquad::Kind::Peak, hz, 24, 9.0);
  for (float& v : played.samples) v = ring.process(v);
  return tunedTo(compressed(played, 0.12, 6), hz, 300);
}

struct Instrument {
  const char* prefix;
  const char* ext;
  int firstKey;  // MIDI key of note 1
  std::function<Audio(int key, int note)> make;
  bool loops = false;
  bool retuneMastered = false;  // read the pitch again after mastering (drums)
};

const std::vector<Instrument>& instruments() {
  static const std::vector<Instrument> table = {
      {"angel", ".wav", 60, [](int key, int) { return sustainedLoop(gm::ChoirAahs, key); }, true},
      {"banjo", ".mp3", 60, [](int key, int) { return struck(gm::Banjo, key, 0.6, 1.2); }},
      {"bells", ".mp3", 72,
       [](int key, int) { return ringingMetal(struck(gm::Glockenspiel, key, 0.8, 1.6), keyHz(key), 1.6, 0.9f); }},
      // The high bongo rings near 910 Hz; each note plays it at the speed that puts it on the scale.
      {"bongo", ".mp3", 72,
       [](int key, int) { return tunedDrum(drumHit(drum::HighBongo, 0.5), 910, keyHz(key)); }, false, true},
      {"candy", ".mp3", 72, [](int key, int) { return struck(gm::Celesta, key, 0.7, 1.4); }},
      {"cat", ".mp3", 60, [](int key, int) { return tunedTo(meow(keyHz(key)), keyHz(key)); }},  // a grown cat's register
      // A tubular bell an octave down, so that its strike partial (an octave over the hum) is the note.
      {"chimes", ".mp3", 72,
       [](int key, int) {
         return ringingMetal(struck(gm::TubularBells, key - 12, 1.0, 1.8, 90, keyHz(key)), keyHz(key), 1.8, 0.7f);
       }},
      {"dog", ".mp3", 48, [](int key, int) { return tunedTo(woof(keyHz(key)), keyHz(key)); }},
      {"harp", ".mp3", 60, [](int key, int) { return struck(gm::Harp, key, 0.8, 1.6); }},
      {"piano", ".mp3", 60, [](int key, int) { return struck(gm::Piano, key, 0.9, 1.2); }},
      {"santa", ".mp3", 48, [](int key, int) { return tunedTo(hoSung(keyHz(key)), keyHz(key)); }},
      {"sleighbells", ".mp3", 84,
       [](int key, int note) {
         // A shake of the sleigh bells, brighter with the note, over a little bell ringing the note.
         Audio shake = changeSpeed(drumHit(drum::JingleBell, 0.8), tuning(note));
         Audio bell = ringingMetal(struck(gm::Glockenspiel, key, 0.3, 0.8, 70), keyHz(key), 0.8, 1.0f);
         mixInto(bell, shake, 0.0, 0.35f * peak(bell) / std::max(peak(shake), 1e-6f));
         return bell;
       }},
      {"trumpet", ".wav", 60, [](int key, int) { return sustainedLoop(gm::Trumpet, key); }, true},
      {"violin", ".wav", 60, [](int key, int) { return sustainedLoop(gm::Violin, key); }, true},
      {"xylophone", ".mp3", 72, [](int key, int) { return struck(gm::Xylophone, key, 0.4, 1.0); }},
      {"star", ".mp3", 72, [](int key, int) { return struck(gm::Crystal, key, 0.6, 1.6, 95); }},
  };
  return table;
}

void buildInstrument(const Context& context, const Instrument& inst) {
  for (int note = 0; note < 9; ++note) {
    const int key = inst.firstKey + kScale[static_cast<std::size_t>(note)];
    const std::string path = "song2/sfx/" + std::string(inst.prefix) + std::to_string(note + 1) + inst.ext;
    Audio sound = inst.make(key, note);
    if (inst.retuneMastered) {
      // Mastering reshapes a drum's short envelope, and with it the balance of its two close
      // partials: its pitch is read again as it will be heard, and put back on the note.
      for (int pass = 0; pass < 2; ++pass) {
        Audio heard = sound;
        master(heard, Loudness::Effect);
        const double measured = partialNear(heard, keyHz(key), 300);
        if (measured > 0) sound = changeSpeed(sound, keyHz(key) / measured);
      }
    }
    if (inst.loops)
      saveLoop(context, path, sound, Loudness::Effect);
    else
      saveSound(context, path, sound, Loudness::Effect);
  }
}

const bool registered = [] {
  for (const Instrument& inst : instruments())
    registerFamily({.name = std::string("sound-song2-notes-") + inst.prefix,
                    .sources = soundSources(
                        {"song2Notes.cpp", "creatures.hpp", "creatures.cpp", "noteLoop.hpp", "noteLoop.cpp"}),
                    .build = [&inst](const Context& context) { buildInstrument(context, inst); }});
  return true;
}();

}  // namespace
}  // namespace assetgen::sound
