#pragma once
// colorTransition: tweens an object's fill colour from one colour to another. Every step sets the
// fill and records the current components on the object as the properties rCol, gCol and bCol
// (read them with getProperty). Objects that take a fill colour: images and texts, sprites,
// rectangles and circles; any other object is left alone while the tween still runs.

#include <functional>

#include "engine/display/object.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/time/easing.hpp"
#include "engine/time/tweens.hpp"

namespace app {

/// Optional settings of colorTransition.
struct ColorTransitionOptions {
  engine::Easing ease = engine::easing::linear;  ///< curve of the progress
  double delay = 0;                              ///< ms before it starts
  std::function<void()> onComplete{};            ///< when it has reached the end colour
};

/// Starts the tween of `object`'s fill from `from` to `to` over `timeMs` and returns it (cancel
/// it like any tween; the object keeps the colour of the last step). Only red, green and blue
/// change; the fill's alpha stays as it is.
engine::TweenHandle colorTransition(engine::Tweens& tweens, const engine::DisplayObjectPtr& object,
                                    engine::Color from = {1, 1, 1, 1}, engine::Color to = {0, 0, 0, 1},
                                    double timeMs = 1000, ColorTransitionOptions options = {});

/// Sets the fill colour of an object that takes one (keeping the fill's alpha); false otherwise.
bool setObjectFillColor(engine::DisplayObject& object, float r, float g, float b);

}  // namespace app
