/*
 * Builds the scene's display tree in one object: groups first, then pictures and buttons inside
 * them. loadGroups has to run before the other two, which add to its groups. Positions come from
 * the context's screen measures, so the layout follows the screen's size.
 */
#include "app/song1/song1Layout.hpp"

#include <string>
#include <tuple>

#include "app/context.hpp"
#include "app/kit/sceneLayout.hpp"

namespace app::song1 {

void song1Layout::loadGroups(const engine::GroupPtr& view) {
  // The tied members and the names match by position, and the list order is the drawing order. A
  // name moved in one list alone would put later pictures into the wrong layer.
  std::tie(bgRearGroup, rearSnowGroup, bgFrontGroup, frostyGroup, frontSnowGroup, currentFrostyGroup, GameUIGroup,
           TopUIGroup) =
      std::tuple_cat(kit::addGroups(view, {"bgRearGroup", "rearSnowGroup", "bgFrontGroup", "frostyGroup",
                                           "frontSnowGroup", "currentFrostyGroup", "GameUIGroup", "TopUIGroup"}));
}

void song1Layout::loadBackground(AppContext& context) {
  const auto& g = context.globals;
  sky = bgRearGroup->add(engine::Rect::create(g.physicalWidth, 0.6f * g.physicalHeight));
  sky->name = "sky";
  sky->setFillGradient(engine::Color::from255(104, 211, 227), engine::Color::from255(242, 252, 253));
  sky->x = g.halfW;
  // y is the centre, so half the height brings the top edge to topY: at a physical height of 1000
  // the sky is 600 high and its centre lies 300 below topY.
  sky->y = g.topY + sky->height() / 2;

  bg2 = context.gui.loadBackgroundLandscape(
      {.path = "song1/images/bg2.png", .heightInPixels = 512, .widthInPixels = 1715, .displayGroup = bgRearGroup});
  bg2->name = "bg2";
  bg2->x = g.halfW;
  // The far landscape's lower edge ends 135 above the screen's bottom, while bg1, in a group
  // further forward, stands on the bottom itself.
  bg2->y = g.bottomY - 135 - bg2->height() / 2;

  bg1 = context.gui.loadBackgroundLandscape(
      {.path = "song1/images/bg1.png", .heightInPixels = 381, .displayGroup = bgFrontGroup});
  bg1->name = "bg1";
  bg1->x = g.halfW;
  bg1->y = g.bottomY - bg1->height() / 2;
}

void song1Layout::loadButtons(AppContext& context, const engine::NamedSheet& ui, song1ButtonHandlers handlers) {
  const auto& g = context.globals;
  auto& input = context.runtime.input();
  const float zoomX = g.halfW + 0.3f * g.physicalWidth;
  zoomInButton = kit::addFrameButton(input, TopUIGroup, ui,
                                     {.frame = "zoomin", .x = zoomX, .y = g.halfH - zoomOffsetY, .scale = zoomScale,
                                      .onEvent = std::move(handlers.onZoomIn), .id = "zoomInButton"});
  zoomOutButton = kit::addFrameButton(input, TopUIGroup, ui,
                                      {.frame = "zoomout", .x = zoomX, .y = g.halfH + zoomOffsetY, .scale = zoomScale,
                                       .onEvent = std::move(handlers.onZoomOut), .id = "zoomOutButton"});
  newButton = kit::addFrameButton(
      input, TopUIGroup, ui, {.frame = "new", .scale = topButtonScale, .onRelease = std::move(handlers.onNew), .id = "newButton"});
  finishButton = kit::addFrameButton(input, TopUIGroup, ui,
                                     {.frame = "done", .scale = topButtonScale,
                                      .onRelease = std::move(handlers.onFinish), .id = "finishButton"});
  // The new and finish buttons share one place, their top edge just below the screen's top.
  for (const auto& button : {newButton, finishButton}) {
    button->x = g.halfW;
    // height() is the unscaled height, so it is multiplied by the scale before halving: a picture
    // 100 high at 0.6 has its centre at topY + 5 + 30.
    button->y = g.topY + topButtonMargin + button->height() * topButtonScale / 2;
  }
  // The scene raises each alpha when the play state that needs the button begins.
  for (const auto& button : {zoomInButton, zoomOutButton, newButton, finishButton}) button->alpha = 0;
}

}  // namespace app::song1
