/*
 * Works out a character's look from the elapsed time alone, keeping no state between calls.
 * `progress` turns the time into one character's eased progress, and `characterLookAt` blends
 * scale and alpha with it, first for the opening part, then for the closing one. The closing
 * part's start is shared by the whole text and counted from the end of the last character's
 * opening.
 */
#include "engine/text/character_effect.hpp"

#include <algorithm>

namespace engine::text {
namespace {

int turnOf(CharacterOrder order, int index, int count) {
  return order == CharacterOrder::LeftRight ? index : count - 1 - index;
}

double partEndMs(const CharacterAnimation& part, int count) {
  // The last character starts after count - 1 delays: 3 characters, 40 ms apart and 1000 ms each,
  // end at 80 + 1000 = 1080 ms.
  return count <= 0 ? 0.0 : part.characterDelayMs * (count - 1) + part.durationMs;
}

// Eased progress of character `index` through `part` started at `partStartMs`; <0 before it.
double progress(const CharacterAnimation& part, int index, int count, double partStartMs, double elapsedMs) {
  const double start = partStartMs + part.characterDelayMs * turnOf(part.order, index, count);
  if (elapsedMs < start) return -1.0;
  // A zero duration jumps straight to the end, which also avoids dividing by zero.
  const double linear = part.durationMs <= 0.0 ? 1.0 : std::min(1.0, (elapsedMs - start) / part.durationMs);
  return part.easing ? part.easing(linear) : linear;
}

float mix(float from, float to, double p) {
  return from + static_cast<float>(p) * (to - from);
}

double outStartMs(const CharacterEffect& effect, int count) {
  return (effect.in ? partEndMs(*effect.in, count) : 0.0) + effect.outDelayMs;
}

}  // namespace

CharacterLook characterLookAt(const CharacterEffect& effect, int index, int count, double elapsedMs) {
  CharacterLook look;
  if (effect.in) {
    const double p = progress(*effect.in, index, count, 0.0, elapsedMs);
    if (p < 0.0) return {.visible = !effect.hideBefore, .scale = 1.0f, .alpha = 1.0f};
    look.scale = mix(effect.in->scale, 1.0f, p);
    look.alpha = mix(effect.in->alpha, 1.0f, p);
  }
  if (effect.out) {
    const double p = progress(*effect.out, index, count, outStartMs(effect, count), elapsedMs);
    if (p >= 1.0) {
      look =
          effect.restoreAtEnd ? CharacterLook{} : CharacterLook{true, effect.out->scale, effect.out->alpha};
      // `hideAfter` applies to either look, so a restored character can still be hidden.
      look.visible = !effect.hideAfter;
      return look;
    }
    if (p >= 0.0) {
      look.scale = mix(1.0f, effect.out->scale, p);
      look.alpha = mix(1.0f, effect.out->alpha, p);
    }
  }
  return look;
}

double effectEndMs(const CharacterEffect& effect, int count) {
  if (count <= 0) return 0.0;
  if (effect.out) return outStartMs(effect, count) + partEndMs(*effect.out, count);
  return effect.in ? partEndMs(*effect.in, count) : 0.0;
}

}  // namespace engine::text
