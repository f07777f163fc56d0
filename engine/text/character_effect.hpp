#pragma once
// Per-character effects of bitmap texts: the timing model. Pure logic, evaluated from the time
// since the text was set, so that any frame rate or test step gives the same looks.
//
// An effect may have an opening part (characters grow in from a start look) and a closing part
// (characters animate out to a target look after `outDelayMs`). Each part runs character by
// character: the k-th character in the part's order starts k * characterDelayMs after the part.

#include <functional>
#include <optional>

namespace engine::text {

/// Which character goes first; blanks take their turn too, so a line moves evenly.
enum class CharacterOrder { LeftRight, RightLeft };

/// An easing curve: progress 0..1 to eased progress (empty = linear).
using EasingCurve = std::function<double(double)>;

/// One part of an effect, applied to each character in turn.
struct CharacterAnimation {
  CharacterOrder order = CharacterOrder::LeftRight;
  double characterDelayMs = 40.0;  ///< between the starts of neighbouring characters
  double durationMs = 1000.0;      ///< of one character's animation
  float scale = 1.0f;              ///< the part's other look, a factor of the character's own size
  float alpha = 0.0f;              ///< the part's other look's opacity, a factor of the character's own
  EasingCurve easing{};
};

/// A whole per-character effect and its life rules.
struct CharacterEffect {
  std::optional<CharacterAnimation> in{};   ///< from its look to the character's own
  std::optional<CharacterAnimation> out{};  ///< from the character's own to its look
  double outDelayMs = 0.0;          ///< before the closing part: after the opening part, or the text set
  bool hideBefore = true;           ///< a character waiting for its opening part is hidden
  bool hideAfter = true;            ///< a character whose closing part has ended stays hidden
  bool startNow = false;            ///< run from the moment it is applied; else from the next text set
  bool restartOnTextChange = true;  ///< setting the text runs it again from the start
  bool keepObject = true;           ///< the text object stays when the effect has ended
  bool restoreAtEnd = true;         ///< each character gets its own scale and alpha back at its end
};

/// How one character looks at a moment of the effect, relative to its own properties.
struct CharacterLook {
  bool visible = true;
  float scale = 1.0f;  ///< factor of its own size
  float alpha = 1.0f;  ///< factor of its own opacity
};

/// The look of character `index` (0-based, reading order) of `count` at `elapsedMs` after the
/// effect started.
CharacterLook characterLookAt(const CharacterEffect& effect, int index, int count, double elapsedMs);

/// When the last character's closing (or opening) part ends, ms after the start; 0 for none.
double effectEndMs(const CharacterEffect& effect, int count);

}  // namespace engine::text
