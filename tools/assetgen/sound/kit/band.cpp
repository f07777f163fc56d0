/*
 * Turns sections of tune lines and chords into a timed score and renders it to audio. playSong
 * first fills the tempo map for the whole song, because Arranger converts every beat to seconds
 * through it. It then sets up the channels and walks the passages with one running beat, writing
 * melody, harmony and drums over the same span. Beats left over in a section go to its last
 * passage as a hold. After rendering, a loop gets its tail folded onto its start, while a song is
 * cut to its exact length and faded.
 */
#include "sound/kit/band.hpp"

#include <algorithm>
#include <cmath>

#include "sound/kit/fluid.hpp"
#include "sound/kit/master.hpp"

namespace assetgen::sound {

namespace {

constexpr int Lead = 0, Double = 1, Echo = 2, Bass = 3, Comp = 4, Pad = 5;  // MIDI channels

// Small, repeatable variation so that the band does not sound like a sequencer.
int humanise(int velocity, double beat, int salt) {
  // Hashes the beat, in 96ths, with the salt, so the same note varies alike on every run while
  // parts on the same beat differ. The offset is -4 to 4: velocity 100 becomes 96 to 104. The
  // lower limit is 1 because MIDI reads a note-on with velocity 0 as a note-off.
  const auto h =
      static_cast<unsigned>(std::llround(beat * 96.0)) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
  return std::clamp(velocity + static_cast<int>(h % 9) - 4, 1, 127);
}

// Chord tones voiced close together in the octave below `ceiling`.
std::vector<int> voicing(const Chord& chord, int ceiling) {
  std::vector<int> keys;
  for (int tone : chord.tones) keys.push_back(keyAtOrBelow((chord.root + tone) % 12, ceiling));
  // Sorted upwards, so an arpeggio stepping through the list climbs from the lowest key.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Writes notes into `score` from positions in beats. `tempo` must be complete before a part is
// written, and `style` is only referenced, so it must outlive the arranger.
struct Arranger {
  const BandStyle& style;
  Score score;
  TempoMap tempo;

  double at(double beat) const { return tempo.seconds(beat); }
  // Taken as the difference of two positions, so a span that crosses into a section with another
  // tempo still gets its right length.
  double span(double beat, double beats) const { return at(beat + beats) - at(beat); }

  void melody(const Passage& p, double start, double holdBeats, bool last) {
    const double stretch = p.stretch;
    for (std::size_t i = 0; i < p.tune.notes.size(); ++i) {
      const TuneNote& n = p.tune.notes[i];
      // A negative key is a rest. If it comes last in the line, the hold passes in silence.
      if (n.key < 0) continue;
      const double beat = start + n.beat * stretch;
      double beats = n.beats * stretch;
      const bool final = i + 1 == p.tune.notes.size();
      if (final) beats += holdBeats;
      // Sounding for slightly less than the full length leaves a gap, so repeated keys are heard
      // as separate notes.
      double seconds = span(beat, beats) * 0.94;
      if (final && last) seconds += style.endingSeconds * 0.6;
      // Measured on the tune's own beats, before stretching, so accents stay on the same notes
      // when a line is slowed down.
      const bool down = std::fmod(n.beat, style.beatsPerBar) < 1e-6;
      if (p.role == Role::Echo) {
        score.note(at(beat), seconds, Echo, n.key + style.echoShift, humanise(style.echoVelocity, beat, 1));
        continue;
      }
      const int accent = down ? 8 : 0;
      // Passages without words play the lead 15 softer: 100 becomes 85, or 93 on a downbeat,
      // before the small variation.
      const int leadVel = p.role == Role::Sung ? style.leadVelocity : style.leadVelocity - 15;
      score.note(at(beat), seconds, Lead, n.key + style.leadShift, humanise(leadVel + accent, beat, 2));
      if (style.doubleProgram >= 0 && p.role == Role::Sung)
        score.note(at(beat), seconds, Double, n.key + style.doubleShift,
                   humanise(style.doubleVelocity, beat, 3));
    }
  }

  void harmony(const Passage& p, double start, double holdBeats, bool last) {
    for (std::size_t i = 0; i < p.chords.size(); ++i) {
      const ChordSpan& c = p.chords[i];
      const double beat = start + c.beat * p.stretch;
      double beats = c.beats * p.stretch;
      const bool final = i + 1 == p.chords.size();
      if (final) beats += holdBeats;
      const double ringOn = final && last ? style.endingSeconds * 0.6 : 0.0;
      const int rootBass = keyAtOrBelow(c.chord.root, 50);
      // The fifth goes above the root while it stays at or below key 52, otherwise the fifth below
      // is used: root 45 gives 52, but root 46 gives 41.
      const int fifthBass = rootBass + 7 <= 52 ? rootBass + 7 : rootBass - 5;
      // Bass: root and fifth on the bass beats of every bar the chord covers.
      int step = 0;
      // Bars are counted from the start of the chord, so a chord change restarts the pattern. The
      // small tolerance keeps rounding in stretched beats from adding a hit at the chord's very
      // end.
      for (double b = 0; b < beats - 1e-6; b += style.beatsPerBar) {
        for (double off : style.bassBeats) {
          // Leaving the loop at the first offset past the chord relies on bassBeats being in
          // ascending order; compBeats below needs the same.
          if (b + off >= beats - 1e-6) break;
          const double len =
              std::min(beats - b - off, style.beatsPerBar / static_cast<double>(style.bassBeats.size()));
          const int key = step++ % 2 == 0 ? rootBass : fifthBass;
          // Only the bass note that reaches the chord's end may ring on into the ending.
          const bool lastHit = b + off + len >= beats - 1e-6;
          score.note(at(beat + b + off), span(beat + b + off, len) * 0.9 + (lastHit ? ringOn : 0), Bass, key,
                     humanise(style.bassVelocity, beat + b + off, 4));
        }
      }
      // Chords: short blocks (or broken chords) on the comp beats.
      const std::vector<int> keys = voicing(c.chord, 72);
      int arp = 0;
      for (double b = 0; b < beats - 1e-6; b += style.beatsPerBar) {
        for (double off : style.compBeats) {
          if (b + off >= beats - 1e-6) break;
          const double when = beat + b + off;
          const double len = std::min(style.compLength, beats - b - off);
          if (style.arpeggio) {
            // `arp` runs on from bar to bar, so the figure continues through the whole chord. The
            // chord needs at least one tone, as the index is taken modulo the number of keys.
            const int key = keys[static_cast<std::size_t>(arp++) % keys.size()];
            score.note(at(when), span(when, len) * 1.6, Comp, key, humanise(style.compVelocity, when, 5));
          } else {
            for (int key : keys)
              score.note(at(when), span(when, len) * 0.85, Comp, key, humanise(style.compVelocity, when, 6));
          }
        }
      }
      // The closing chord is struck where the last section ends, so it sounds within the ending's
      // extra seconds.
      if (final && last) {
        for (int key : keys)
          score.note(at(beat + beats), style.endingSeconds * 0.7, Comp, key, style.compVelocity);
        score.note(at(beat + beats), style.endingSeconds * 0.7, Bass, rootBass, style.bassVelocity);
      }
      if (style.padProgram >= 0)
        for (int key : voicing(c.chord, 67))
          score.note(at(beat), span(beat, beats) + ringOn, Pad, key, style.padVelocity);
    }
  }

  void drums(double start, double beats) {
    for (double b = 0; b < beats - 1e-6; b += style.beatsPerBar)
      for (const DrumPart& d : style.drums)
        for (double off : d.beats)
          if (b + off < beats - 1e-6)
            score.note(at(start + b + off), 0.2, kDrums, d.key, humanise(d.velocity, start + b + off, d.key));
  }
};

}  // namespace

Audio playSong(const std::vector<Section>& sections, const BandStyle& style, SectionStarts* starts) {
  Arranger band{style, {}, {}};
  // First the tempo map: each section's beats fill exactly its time.
  std::vector<double> holds;
  for (const Section& s : sections) {
    double beats = 0;
    for (const Passage& p : s.passages) beats += p.tune.beats * p.stretch;
    // A section of 4300 ms at a usual beat of 500 ms wants 9 beats. With 8 beats of tune, 1 is
    // held and each beat lasts about 478 ms. With 10 beats nothing is held and they quicken to 430
    // ms.
    const double wanted = std::round(s.ms / style.nominalBeatMs);
    const double hold = std::max(0.0, wanted - beats);
    holds.push_back(hold);
    band.tempo.add(beats + hold, s.ms / 1000.0);
  }
  band.score.program(Lead, style.leadProgram);
  if (style.doubleProgram >= 0) band.score.program(Double, style.doubleProgram);
  band.score.program(Echo, style.echoProgram);
  band.score.program(Bass, style.bassProgram);
  band.score.program(Comp, style.compProgram);
  if (style.padProgram >= 0) band.score.program(Pad, style.padProgram);
  band.score.program(kDrums, 0);
  // A little width: chords to the left, doubling and echoes to the right, bass and lead centred.
  for (auto [channel, pan] : {std::pair{Comp, 44}, std::pair{Double, 80}, std::pair{Echo, 84},
                              std::pair{Pad, 52}, std::pair{kDrums, 72}})
    band.score.control(0, channel, 10, pan);
  for (int channel : {Lead, Double, Echo, Bass, Comp, Pad, kDrums}) band.score.control(0, channel, 91, 50);

  double beat = 0;
  if (starts) starts->clear();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    if (starts) starts->push_back(band.at(beat));
    // A loop has no last section, so no note rings on and no closing chord is written.
    const bool lastSection = !style.loop && i + 1 == sections.size();
    for (std::size_t j = 0; j < s.passages.size(); ++j) {
      const Passage& p = s.passages[j];
      const bool lastPassage = j + 1 == s.passages.size();
      const double hold = lastPassage ? holds[i] : 0.0;
      band.melody(p, beat, hold, lastSection && lastPassage);
      band.harmony(p, beat, hold, lastSection && lastPassage);
      band.drums(beat, p.tune.beats * p.stretch + hold);
      // Must advance by the same beats that were given to the tempo map, or later sections would
      // drift from their times.
      beat += p.tune.beats * p.stretch + hold;
    }
  }
  RenderOptions options;
  options.reverb = 0.4;
  options.chorus = 0.2;
  if (style.loop) {
    // The render's tail (releases, reverb) belongs to the start of the next pass of the loop.
    options.tail = 3.0;
    Audio loop = render(band.score, options);
    foldTail(loop, framesFor(band.tempo.totalSeconds()));
    return loop;
  }
  // The last chord ends with a soft shimmer of bells.
  band.score.note(band.tempo.totalSeconds(), 1.5, kDrums, drum::BellTree, 60);
  options.tail = style.endingSeconds + 1.0;
  Audio song = render(band.score, options);
  // The extra second of tail is cut off here. The fade has to follow, so that it ends on the final
  // frame.
  setLength(song, framesFor(band.tempo.totalSeconds() + style.endingSeconds));
  fadeEdges(song, 0.005, std::min(1.2, style.endingSeconds));
  return song;
}

}  // namespace assetgen::sound
