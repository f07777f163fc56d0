#pragma once
// What every scene places, back to front: named layer groups, sprites from a named frame of a
// sheet, square scene buttons filled with a frame, and picture buttons with a pressed look. Each
// takes an options record (designated initialisers) instead of a row of numbers:
//
//   auto [grpBack, grpPlay, uiGroup] = kit::addGroups(view(), {"grpBack", "grpPlay", "uiGroup"});
//   kit::addSprite(uiGroup, sheets.ui, {.frame = "box-scroll", .x = 880, .y = 320, .scale = 0.5f});
//   kit::addSceneButton(uiGroup, sheets.ui, {.frame = "scene-outside-button", .name = "sceneOutside",
//                                            .x = 280, .y = 80});
//
// A frame name missing from its sheet logs once (engine::NamedSheet) and draws nothing. Event
// thread only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/input/input.hpp"
#include "engine/widgets/button.hpp"

namespace app::kit {

/// Adds an empty group named `name` on top of `parent`'s children.
engine::GroupPtr addGroup(const engine::GroupPtr& parent, std::string name);

/// Adds one group per name on top of `parent`, back to front; returns them in that order (for
/// structured bindings).
template <std::size_t N>
std::array<engine::GroupPtr, N> addGroups(const engine::GroupPtr& parent, const char* const (&names)[N]) {
  std::array<engine::GroupPtr, N> groups;
  for (std::size_t i = 0; i < N; ++i) groups[i] = addGroup(parent, names[i]);
  return groups;
}


/// A sprite showing one named frame.
struct spriteOptions {
  std::string_view frame;  ///< the frame's name in the sheet
  float x = 0, y = 0;
  float scale = 1;
  float alpha = 1;
  std::string name{};  ///< the object's name, where touches or tests find it
};
/// Adds a sprite of `sheet`'s frame on top of `group`.
engine::SpritePtr addSprite(const engine::GroupPtr& group, const engine::NamedSheet& sheet,
                            const spriteOptions& options);

/// A square scene button: a rectangle filled with one frame (it takes touches across its whole square).
struct sceneButtonOptions {
  std::string_view frame;
  std::string name;  ///< the object's name ("sceneOutside")
  float x = 0, y = 0;
  float size = 86;  ///< the square's side
  float alpha = 1;
};
/// Adds a scene button on top of `group`.
engine::RectPtr addSceneButton(const engine::GroupPtr& group, const engine::NamedSheet& sheet,
                               const sceneButtonOptions& options);

/// A picture button: its frame, and the pressed look `overFrame` (empty: frame + "-over").
struct frameButtonOptions {
  std::string_view frame;
  std::string_view overFrame{};
  float x = 0, y = 0;
  float scale = 1;
  engine::widgets::ButtonCallback onEvent{};    ///< every phase
  engine::widgets::ButtonCallback onRelease{};  ///< "ended" on the button
  std::string id{};                             ///< the button's id and name (empty: the frame's name)
};
/// Adds a picture button listening through `input` on top of `group`.
engine::widgets::ButtonPtr addFrameButton(engine::Input& input, const engine::GroupPtr& group,
                                          const engine::NamedSheet& sheet, const frameButtonOptions& options);

}  // namespace app::kit
