#include "app/song1/song1Layout.hpp"

#include <string>

#include "app/context.hpp"

namespace app::song1 {

namespace {

engine::GroupPtr addGroup(const engine::GroupPtr& view, std::string name) {
  auto group = view->add(engine::Group::create());
  group->name = std::move(name);
  return group;
}

}  // namespace

void song1Layout::loadGroups(const engine::GroupPtr& view) {
  bgRearGroup = addGroup(view, "bgRearGroup");
  rearSnowGroup = addGroup(view, "rearSnowGroup");
  bgFrontGroup = addGroup(view, "bgFrontGroup");
  frostyGroup = addGroup(view, "frostyGroup");
  frontSnowGroup = addGroup(view, "frontSnowGroup");
  currentFrostyGroup = addGroup(view, "currentFrostyGroup");
  GameUIGroup = addGroup(view, "GameUIGroup");
  TopUIGroup = addGroup(view, "TopUIGroup");
}

void song1Layout::loadBackground(AppContext& context) {
  const auto& g = context.globals;
  sky = bgRearGroup->add(engine::Rect::create(g.physicalWidth, 0.6f * g.physicalHeight));
  sky->name = "sky";
  sky->setFillGradient(engine::Color::from255(104, 211, 227), engine::Color::from255(242, 252, 253));
  sky->x = g.halfW;
  sky->y = g.topY + sky->height() / 2;

  bg2 = context.gui.loadBackgroundLandscape(
      {.path = "song1/images/bg2.png", .heightInPixels = 512, .widthInPixels = 1715, .displayGroup = bgRearGroup});
  bg2->name = "bg2";
  bg2->x = g.halfW;
  bg2->y = g.bottomY - 135 - bg2->height() / 2;

  bg1 = context.gui.loadBackgroundLandscape(
      {.path = "song1/images/bg1.png", .heightInPixels = 381, .displayGroup = bgFrontGroup});
  bg1->name = "bg1";
  bg1->x = g.halfW;
  bg1->y = g.bottomY - bg1->height() / 2;
}

void song1Layout::loadButtons(AppContext& context, const song1Sheets& sheets, song1ButtonHandlers handlers) {
  const auto& g = context.globals;
  auto make = [&](const char* id, const char* frame, float scale, float x, float y, bool byTopEdge,
                  engine::widgets::ButtonOptions options) {
    options.id = id;
    options.sheet = sheets.ui;
    options.defaultFrame = sheets.uiFrame(frame);
    options.overFrame = sheets.uiFrame(std::string(frame) + "-over");
    auto button = engine::widgets::Button::create(context.runtime.input(), std::move(options));
    button->xScale = button->yScale = scale;
    button->x = x;
    button->y = byTopEdge ? y + button->height() * scale / 2 : y;
    button->alpha = 0;
    TopUIGroup->insert(button);
    return button;
  };
  const float zoomX = g.halfW + 0.3f * g.physicalWidth, topEdge = g.topY + topButtonMargin;
  zoomInButton = make("zoomInButton", "zoomin", zoomScale, zoomX, g.halfH - zoomOffsetY, false,
                      {.onEvent = std::move(handlers.onZoomIn)});
  zoomOutButton = make("zoomOutButton", "zoomout", zoomScale, zoomX, g.halfH + zoomOffsetY, false,
                       {.onEvent = std::move(handlers.onZoomOut)});
  newButton = make("newButton", "new", topButtonScale, g.halfW, topEdge, true,
                   {.onRelease = std::move(handlers.onNew)});
  finishButton = make("finishButton", "done", topButtonScale, g.halfW, topEdge, true,
                      {.onRelease = std::move(handlers.onFinish)});
}

}  // namespace app::song1
