#pragma once
// The display tree as JSON: what is on the stage, where, and how visible, beside the screen's
// letterbox. The simulator's screenshot key writes it next to each screenshot, so that a picture
// can be checked against what the app says it shows (the end-to-end test does this).

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.hpp"

namespace app {

/// One object and its children: name, kind, x, y, rotation, alpha, visible, frame (sprites),
/// bounds (content units: [xMin, yMin, xMax, yMax]), for skeleton groups the animation on track 0
/// and the scale, and children.
nlohmann::json describeObject(const engine::DisplayObject& object);

/// The whole stage with the screen ({pixelWidth, pixelHeight, scale, originX, originY}), the
/// current scene and the overlay's name.
nlohmann::json describeStage(engine::Runtime& runtime);

}  // namespace app
