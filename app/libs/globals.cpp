#include "app/libs/globals.hpp"


namespace app {

ScreenFrame computeScreenFrame(float width, float height, const engine::VisibleArea& visible,
                               const engine::SafeInsets& insets) {
  ScreenFrame f;
  const float ox = visible.originX, oy = visible.originY;
  f.screenW = width;
  f.screenH = height;
  f.halfW = width * 0.5f;
  f.halfH = height * 0.5f;
  f.topY = oy;
  f.bottomY = height - oy;
  f.leftX = ox;
  f.rightX = width - ox;
  f.physicalWidth = f.rightX - f.leftX;
  f.physicalHeight = f.bottomY - f.topY;
  f.safeTopY = oy + insets.top;
  f.safeBottomY = height - oy - insets.bottom;
  f.safeLeftX = ox + insets.left;
  f.safeRightX = width - ox - insets.right;
  return f;
}

// The clearers read the length once and take the last entry each time, so that a list
// changed by a cancelled entry's own callback is still emptied in a known order.
void removeTimers(std::vector<engine::TimerHandle>& timers) {
  const std::size_t n = timers.size();
  for (std::size_t i = 0; i < n && !timers.empty(); ++i) {
    engine::TimerHandle last = timers.back();
    if (last) last.cancel();
    timers.pop_back();
  }
}

void removeTweens(std::vector<engine::TweenHandle>& tweens) {
  const std::size_t n = tweens.size();
  for (std::size_t i = 0; i < n && !tweens.empty(); ++i) {
    engine::TweenHandle last = tweens.back();
    if (last) last.cancel();
    tweens.pop_back();
  }
}

void removeSounds(engine::Mixer& mixer, std::vector<engine::AudioSource>& sounds) {
  mixer.stopAll();
  const std::size_t n = sounds.size();
  for (std::size_t i = 0; i < n && !sounds.empty(); ++i) {
    engine::AudioSource last = sounds.back();
    if (last) mixer.release(last);
    sounds.pop_back();
  }
}

}  // namespace app
