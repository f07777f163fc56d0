/*
 * Holds one text's words, their layout and an optional effect with its clock. An applied effect is
 * waiting, running or ended, as `running_` and `ended_` tell; `advance` moves it on and `look`
 * turns the elapsed time into a character's look.
 */
#include "engine/text/bitmap_text_state.hpp"

namespace engine::text {

void BitmapTextState::setText(const CharacterSet& set, std::string text) {
  const bool changed = text != text_;
  text_ = std::move(text);
  layout_ = layoutText(set, text_);
  if (!effect_) return;
  const bool waiting = !running_ && !ended_;
  if (waiting || (changed && effect_->restartOnTextChange)) start();
}

void BitmapTextState::relayout(const CharacterSet& set) {
  // The effect's clock is left alone, so a running effect carries on at the new size.
  layout_ = layoutText(set, text_);
}

void BitmapTextState::applyEffect(const CharacterEffect& effect) {
  effect_ = effect;
  running_ = false;
  ended_ = false;
  elapsedMs_ = 0.0;
  if (effect.startNow) start();
}

void BitmapTextState::removeEffect() {
  effect_.reset();
  running_ = false;
  ended_ = false;
  elapsedMs_ = 0.0;
}

void BitmapTextState::start() {
  running_ = true;
  ended_ = false;
  elapsedMs_ = 0.0;
}

bool BitmapTextState::advance(double ms) {
  if (!running_ || !effect_) return false;
  elapsedMs_ += ms;
  if (elapsedMs_ < effectEndMs(*effect_, static_cast<int>(layout_.characters.size()))) return false;
  running_ = false;
  // The clock stops here, so `look` keeps giving the end look.
  ended_ = true;
  return true;
}

CharacterLook BitmapTextState::look(int index) const {
  if (!effect_ || (!running_ && !ended_)) return {};
  return characterLookAt(*effect_, index, static_cast<int>(layout_.characters.size()), elapsedMs_);
}

}  // namespace engine::text
