/*
 * Small builders that put one object into a group and copy an options record onto it. Frames are
 * given by name and looked up in the sheet as the object is made, so the object itself holds no
 * name of its frame. Each returns the new object, which its parent already holds, for further
 * changes by the caller.
 */
#include "app/kit/sceneLayout.hpp"

namespace app::kit {

engine::GroupPtr addGroup(const engine::GroupPtr& parent, std::string name) {
  auto group = parent->add(engine::Group::create());
  group->name = std::move(name);
  return group;
}

engine::SpritePtr addSprite(const engine::GroupPtr& group, const engine::NamedSheet& sheet,
                            const spriteOptions& options) {
  auto sprite = group->add(engine::Sprite::create(sheet.sheet(), sheet.frame(options.frame)));
  sprite->x = options.x;
  sprite->y = options.y;
  sprite->xScale = sprite->yScale = options.scale;
  sprite->alpha = options.alpha;
  // An empty option leaves the name the sprite was created with.
  if (!options.name.empty()) sprite->name = options.name;
  return sprite;
}

engine::RectPtr addSceneButton(const engine::GroupPtr& group, const engine::NamedSheet& sheet,
                               const sceneButtonOptions& options) {
  // The rectangle's size comes from the options and not from the frame, so a frame of another
  // shape is fitted to the square.
  auto button = group->add(engine::Rect::create(options.size, options.size));
  button->setFillFrame(sheet.sheet(), sheet.frame(options.frame));
  button->x = options.x;
  button->y = options.y;
  button->alpha = options.alpha;
  button->name = options.name;
  return button;
}

engine::widgets::ButtonPtr addFrameButton(engine::Input& input, const engine::GroupPtr& group,
                                          const engine::NamedSheet& sheet, const frameButtonOptions& options) {
  // With frame "play" and no overFrame, the pressed look is the frame "play-over".
  const std::string over =
      options.overFrame.empty() ? std::string(options.frame) + "-over" : std::string(options.overFrame);
  auto button = engine::widgets::Button::create(
      input, {.id = options.id.empty() ? std::string(options.frame) : options.id,
              .sheet = sheet.sheet(),
              .defaultFrame = sheet.frame(options.frame),
              .overFrame = sheet.frame(over),
              .onRelease = options.onRelease,
              .onEvent = options.onEvent});
  button->x = options.x;
  button->y = options.y;
  button->xScale = button->yScale = options.scale;
  group->insert(button);
  return button;
}

}  // namespace app::kit
