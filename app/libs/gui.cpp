/*
 * Builds the shared controls from the menu sheet, with places taken from the safe area of the app
 * context. The touch closures keep a reference to that context and look up their sounds when the
 * touch comes, whereas the picture frames are read while the button is built, so the sheet must be
 * loaded by then. Background sizes come from a static function that needs no context, so a size
 * can be had without making an image.
 */
#include "app/libs/gui.hpp"

#include <algorithm>

#include "app/context.hpp"

namespace app {

using engine::TouchEvent;
using engine::TouchPhase;
using engine::widgets::Button;
using engine::widgets::ButtonPtr;

ButtonPtr gui::loadHomeButton(ButtonHandler onRelease, const engine::GroupPtr& group) {
  auto& g = context_.globals;
  AppContext& ctx = context_;
  auto button = Button::create(ctx.runtime.input(),
                               {.id = "homeButton",
                                .sheet = g.menuSheet.sheet(),
                                .defaultFrame = g.menuSheet.frame("home"),
                                .overFrame = g.menuSheet.frame("homeover"),
                                .onPress =
                                    [&ctx](const TouchEvent&) {
                                      ctx.playSound(ctx.state.buttonPressSound);
                                      return true;
                                    },
                                .onRelease =
                                    [&ctx, onRelease = std::move(onRelease)](const TouchEvent& event) {
                                      // The handler runs before the sound, and sceneSound is read
                                      // after it returns, so a handler that changes that sound
                                      // changes what is heard.
                                      if (onRelease) onRelease(event);
                                      ctx.playSound(ctx.state.sceneSound);
                                      return true;
                                    }});
  button->anchorX = 0;
  button->anchorY = 0;
  button->x = g.safeLeftX;
  button->y = g.safeTopY;
  if (group) group->insert(button);
  return button;
}

PlayStopButtons gui::loadPlayButton(ButtonHandler onPlay, ButtonHandler onStop,
                                    const engine::GroupPtr& group) {
  auto& g = context_.globals;
  AppContext& ctx = context_;
  auto make = [&](const char* id, const char* frame, const char* over, ButtonHandler handler) {
    auto button = Button::create(ctx.runtime.input(),
                                 {.id = id,
                                  .sheet = g.menuSheet.sheet(),
                                  .defaultFrame = g.menuSheet.frame(frame),
                                  .overFrame = g.menuSheet.frame(over),
                                  .onEvent = [&ctx, handler = std::move(handler)](const TouchEvent& event) {
                                    if (handler) handler(event);
                                    // Phases other than these two still reach the handler above
                                    // but make no sound.
                                    if (event.phase == TouchPhase::began)
                                      ctx.playSound(ctx.state.buttonPressSound);
                                    else if (event.phase == TouchPhase::ended)
                                      ctx.playSound(ctx.state.buttonReleaseSound);
                                    return true;
                                  }});
    // With the right edge as anchor the button extends leftwards from safeRightX, so its picture's
    // width never pushes it past that edge.
    button->anchorX = 1;
    button->anchorY = 0;
    button->x = g.safeRightX;
    button->y = g.safeTopY;
    if (group) group->insert(button);
    return button;
  };
  PlayStopButtons pair;
  pair.play = make("playButton", "play", "playover", std::move(onPlay));
  // The two start hidden by different properties: a scene shows play through isVisible, but stop
  // through alpha.
  pair.play->isVisible = false;
  pair.stop = make("stopButton", "stop", "stopover", std::move(onStop));
  pair.stop->alpha = 0;
  return pair;
}

std::pair<float, float> gui::landscapeSize(const LandscapeOptions& options, float physicalWidth) {
  // A width of zero or less counts as not given, which also avoids a division by zero. A picture
  // 1024 pixels wide gives s = 2, so a height of 648 pixels becomes 648 × 2 ÷ 1296 × 720 = 720
  // units.
  const float s =
      options.widthInPixels && *options.widthInPixels > 0 ? 2048.0f / *options.widthInPixels : 1.0f;
  // The height does not follow this minimum: a visible width of 960 gives 1140 and one of 1200
  // gives 1200, both with the same height.
  const float width = std::max(1140.0f, physicalWidth);
  const float height = options.heightInPixels * s / 1296.0f * 720.0f;
  return {width, height};
}

engine::ImagePtr gui::loadBackgroundLandscape(const LandscapeOptions& options) {
  auto [width, height] = landscapeSize(options, context_.globals.physicalWidth);
  auto image = engine::Image::create(options.path, width, height);
  if (options.displayGroup) options.displayGroup->insert(image);
  return image;
}

}  // namespace app
