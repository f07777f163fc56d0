/*
 * Press and release drive one repeating timer and one sound channel: start opens both, tick asks
 * the finder for its object and rescales it, and stop closes both. A counter raised by start and
 * stop tells a late tone callback whether its press is still the current one.
 */
#include "app/song1/snowmanZoom.hpp"

#include "app/context.hpp"

namespace app::song1 {

snowmanZoom::snowmanZoom(AppContext& context, songVisit& visit, targetFinder target)
    : context_(context), visit_(visit), target_(std::move(target)) {}

snowmanZoom::~snowmanZoom() {
  timer_.cancel();
}

bool snowmanZoom::onZoom(const engine::TouchEvent& event, zoomDirection direction) {
  switch (event.phase) {
    case engine::TouchPhase::began:
      start(direction);
      break;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      stop();
      break;
    case engine::TouchPhase::moved:
      break;
  }
  return true;
}

void snowmanZoom::start(zoomDirection direction) {
  stop();
  if (onBegin) onBegin();
  // stop has just made the counter 1 on a first press, so this press is 2. Its release makes it 3,
  // and the completion of tone 2 then leaves channel_ alone.
  const int press = ++*press_;
  std::weak_ptr<int> alive = press_;
  channel_ = context_.sounds.play(direction == zoomDirection::in ? "increase" : "decrease",
                                  {.onComplete = [this, alive, press](const engine::CompletionEvent&) {
                                     // The tone ran out (or was faded): its channel is free for others.
                                     auto current = alive.lock();
                                     if (current && *current == press) channel_.reset();
                                   }});
  // Channel 0 counts as no tone, so stop has nothing to fade.
  if (channel_ && *channel_ == 0) channel_.reset();
  timer_ = visit_.performWithDelay(zoomTickMs, [this, direction] { tick(direction); }, {.iterations = 0});
}

void snowmanZoom::tick(zoomDirection direction) {
  auto target = target_ ? target_() : nullptr;
  if (!target) {
    stop();
    return;
  }
  const float scale = zoomed(target->xScale, direction);
  target->xScale = target->yScale = scale;
}

void snowmanZoom::stop() {
  timer_.cancel();
  if (channel_) {
    context_.mixer.fadeOut(*channel_, zoomFadeMs);
    channel_.reset();
  }
  ++*press_;
}

}  // namespace app::song1
