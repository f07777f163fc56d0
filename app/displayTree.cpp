/*
 * Turns the live display tree into JSON for checking against a picture of the screen.
 * describeStage writes the screen measures and scene names, then hands the stage to
 * describeObject, which calls itself for every child and so returns the whole tree nested. Nothing
 * is cached and nothing on the stage is changed: each call reads the state of that moment.
 */
#include "app/displayTree.hpp"

#include "app/libs/skeletonLoader.hpp"
#include "engine/display/shapes.hpp"
#include "engine/text/bitmap_text.hpp"
#include "engine/text/text.hpp"

namespace app {
namespace {

// The first cast that succeeds decides, so a class deriving from another listed one has to be
// tested before its base. Group comes last of the casts for that reason, and whatever matches none
// is an "object".
std::string kindOf(const engine::DisplayObject& object) {
  if (dynamic_cast<const engine::text::Text*>(&object)) return "text";
  if (dynamic_cast<const engine::text::BitmapText*>(&object)) return "bitmapText";
  if (dynamic_cast<const engine::Sprite*>(&object)) return "sprite";
  if (dynamic_cast<const engine::Image*>(&object)) return "image";
  if (dynamic_cast<const engine::Rect*>(&object)) return "rect";
  if (dynamic_cast<const engine::Circle*>(&object)) return "circle";
  if (dynamic_cast<const engine::Group*>(&object)) return "group";
  return "object";
}

}  // namespace

// The common fields come first, then each cast adds its own keys. The casts are independent, so
// one object can collect several sets: a rig that is also a group gets both its animation and its
// children.
nlohmann::json describeObject(const engine::DisplayObject& object) {
  const engine::Bounds b = object.contentBounds();
  nlohmann::json j = {{"name", object.name},
                      {"kind", kindOf(object)},
                      {"x", object.x},
                      {"y", object.y},
                      {"rotation", object.rotation},
                      {"alpha", object.alpha},
                      {"visible", object.isVisible},
                      {"bounds", {b.xMin, b.yMin, b.xMax, b.yMax}}};
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) j["frame"] = sprite->frame();
  if (auto* text = dynamic_cast<const engine::text::Text*>(&object)) j["text"] = text->text();
  if (auto* rig = dynamic_cast<const SkeletonGroup*>(&object)) {
    // What a character is doing, so that a tour can tell an action from an idle.
    auto state = rig->stateCallback.lock();
    // The group holds its animation state weakly, so the lock can fail; then, or with nothing on
    // track 0, the animation is written as an empty string and the key is still present.
    auto entry = state ? state->current(0) : nullptr;
    j["animation"] = entry ? entry->animation().name : "";
    j["xScale"] = object.xScale;
  }
  if (auto* group = dynamic_cast<const engine::Group*>(&object)) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : group->children()) children.push_back(describeObject(*child));
    j["children"] = std::move(children);
  }
  return j;
}

nlohmann::json describeStage(engine::Runtime& runtime) {
  const auto& m = runtime.screen();
  auto overlay = runtime.scenes().overlay();
  return {{"screen",
           {{"pixelWidth", m.pixelWidth},
            {"pixelHeight", m.pixelHeight},
            {"scale", m.scale},
            {"originX", m.originX},
            {"originY", m.originY},
            {"barX", m.barX},
            {"barY", m.barY}}},
          {"scene", runtime.scenes().currentSceneName()},
          {"overlay", overlay ? overlay->sceneName() : std::string()},
          {"timeMs", runtime.elapsedMs()},
          {"stage", describeObject(*runtime.stage())}};
}

}  // namespace app
