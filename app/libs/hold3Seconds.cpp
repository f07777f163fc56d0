/*
 * Runs the hold gate on one repeating timer whose tick count picks the step: each early tick
 * lights a dot, and the last one turns the whole gate to the highlight colour and schedules the
 * opening. init must come first, since start does nothing without the picture, and the dots it
 * builds are what the ticks and stop work on.
 */
#include "app/libs/hold3Seconds.hpp"

#include "app/context.hpp"
#include "app/libs/colortransition.hpp"

namespace app {

std::shared_ptr<hold3SecondsGroup> hold3Seconds::init(const engine::GroupPtr& parent, engine::Color colour,
                                                      engine::Color highlight, bool backing) {
  auto& g = context_.globals;
  group = hold3SecondsGroup::create();
  group->name = "hold3Seconds";
  group->anchorChildren = true;
  if (parent) parent->insert(group);
  color = colour;
  highlightColor = highlight;

  engine::RectPtr plate;
  if (backing) {
    plate = engine::Rect::create(260, 60, 15);
    plate->setFillColor({1, 1, 1, 1});
    plate->alpha = 0.95f;
    plate->x = 0;
    plate->y = 5;
    plate->name = "hold3SecondsBacking";
    group->insert(plate);
  }

  picture = engine::Sprite::create(g.menuSheet.sheet(), g.menuSheet.frame("hold3seconds"));
  picture->name = "hold3SecondsPicture";
  picture->anchorX = 0;
  picture->anchorY = 0.5f;
  picture->x = 0;
  picture->y = 0;
  group->insert(picture);

  dots.clear();
  const int dotFrame = g.menuSheet.frame("hold3seconds-dot");
  for (int i = 1; i <= numdots; ++i) {
    auto dot = engine::Sprite::create(g.menuSheet.sheet(), dotFrame);
    dot->name = "hold3SecondsDot" + std::to_string(i);
    dot->xScale = dot->yScale = picture->xScale;
    dot->alpha = 0.5f;
    // The row splits the picture into 21 steps and leaves one free at each end: a picture 210 wide
    // at scale 1 puts the dots at 10, 20 and so on up to 200.
    dot->x = picture->width() / (numdots + 1) * picture->xScale * static_cast<float>(i);
    dot->y = picture->height() * picture->yScale * 0.8f;
    group->insert(dot);
    dots.push_back({dot, {}, {}});
  }
  if (plate) plate->x = picture->width() / 2 * picture->xScale;
  return group;
}

void hold3Seconds::start(std::function<void()> onOpen, std::function<void()> onFull) {
  if (!picture) return;
  timer.cancel();
  picture->setFillColor(color);
  // 1500 ÷ 21 is about 71.4 ms a tick: ticks 1 to 20 light the dots, and tick 21, at 1500 ms,
  // finds the gate full.
  timer = context_.runtime.timers().performWithDelay(
      time / (numdots + 1),
      [this, onOpen = std::move(onOpen), onFull = std::move(onFull)](const engine::TimerEvent& event) {
        onFillTick(event.count, onOpen, onFull);
      },
      {.iterations = numdots + 1});
}

void hold3Seconds::onFillTick(int count, std::function<void()> onOpen, std::function<void()> onFull) {
  auto& tweens = context_.runtime.tweens();
  if (count <= numdots) {
    Dot& dot = dots[static_cast<std::size_t>(count - 1)];
    dot.trans = tweens.to(dot.sprite, {{"alpha", 1.0}}, {.time = 300});
    dot.trans2 = colorTransition(tweens, dot.sprite, {1, 1, 1, 1}, color, 300);
    return;
  }
  // A fade lasts 300 ms, over four ticks, so the last dots are still changing colour here, and
  // without the cancel their tweens would overwrite the highlight. The alpha tweens are left to
  // finish.
  for (Dot& dot : dots) {
    dot.trans2.cancel();
    dot.sprite->setFillColor(highlightColor);
  }
  picture->setFillColor(highlightColor);
  if (onFull) onFull();
  // Not kept in `timer`: once full, the parents area opens even if the finger lifts now.
  context_.runtime.timers().performWithDelay(openDelay, [this, onOpen] {
    stop();
    if (onOpen) onOpen();
  });
}

void hold3Seconds::stop() {
  // Tweens are cancelled before the values are set, or a running one would write over the reset.
  for (Dot& dot : dots) {
    dot.trans.cancel();
    dot.trans2.cancel();
    dot.sprite->alpha = 0.5f;
    dot.sprite->setFillColor({1, 1, 1, 1});
  }
  timer.cancel();
}

}  // namespace app
