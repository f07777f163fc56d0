#include "app/song3/song3Layout.hpp"

#include <algorithm>
#include <string>

#include "app/context.hpp"
#include "app/song3/song3Categories.hpp"

namespace app::song3 {

namespace {

constexpr float columnMargin = 80;
constexpr float sceneButtonSize = 86;
constexpr float controlScale = 0.5f;
// Room left between a side control and a corner button where they would meet.
constexpr float controlGap = 6;

engine::GroupPtr addGroup(const engine::GroupPtr& view, std::string name) {
  auto group = view->add(engine::Group::create());
  group->name = std::move(name);
  return group;
}

engine::SpritePtr addSprite(const engine::GroupPtr& group, const song3Sheets& sheets, std::string_view frame,
                            float x, float y) {
  auto sprite = group->add(engine::Sprite::create(sheets.ui, sheets.uiFrame(frame)));
  sprite->x = x;
  sprite->y = y;
  sprite->xScale = sprite->yScale = controlScale;
  return sprite;
}

engine::widgets::ButtonPtr addArrow(AppContext& context, const engine::GroupPtr& group,
                                    const song3Sheets& sheets, std::string_view direction, float x, float y,
                                    const arrowHandler& onArrow) {
  const std::string frame = "arrow-" + std::string(direction);
  std::string dir(direction);
  auto button = engine::widgets::Button::create(
      context.runtime.input(),
      {.id = frame,
       .sheet = sheets.ui,
       .defaultFrame = sheets.uiFrame(frame),
       .overFrame = sheets.uiFrame(frame + "-over"),
       .onEvent = [onArrow, dir](const engine::TouchEvent& event) { return onArrow(event, dir); }});
  button->x = x;
  button->y = y;
  button->xScale = button->yScale = controlScale;
  group->insert(button);
  return button;
}

engine::RectPtr addSceneButton(const engine::GroupPtr& group, const song3Sheets& sheets,
                               std::string_view frame, std::string name, float x, float y, float alpha) {
  auto button = group->add(engine::Rect::create(sceneButtonSize, sceneButtonSize));
  button->setFillFrame(sheets.ui, sheets.uiFrame(frame));
  button->x = x;
  button->y = y;
  button->alpha = alpha;
  button->name = std::move(name);
  return button;
}

// A frame of the menu sheet (the home and play/stop buttons' pictures), or null.
const engine::SheetFrame* menuFrame(const Globals& globals, std::string_view name) {
  if (!globals.menuImageSheet || !globals.menuSheetInfo) return nullptr;
  auto number = globals.menuSheetInfo->getFrameIndex(name);
  return number ? globals.menuImageSheet->frame(*number) : nullptr;
}

}  // namespace

float sideInset(float physicalWidth) {
  if (physicalWidth == 1137.0f) return 88.5f;
  if (physicalWidth > 1137.0f) return (physicalWidth - 1137.0f) / 3.0f;
  return 0;
}

float leftColumnX(const ScreenFrame& frame, const cornerSizes& sizes) {
  const float x = frame.safeLeftX + columnMargin + sideInset(frame.physicalWidth);
  // On narrower screens the top tab would reach under the home button: a toddler's tap on its
  // corner would leave the scene. The column then steps in just far enough.
  const float tabTop = frame.halfH - 2 * song3Layout::tabSpacing - sizes.tabHalfHeight;
  if (tabTop >= frame.safeTopY + sizes.homeHeight) return x;
  return std::max(x, frame.safeLeftX + sizes.homeWidth + controlGap + sizes.tabHalfWidth);
}

float rightColumnX(const ScreenFrame& frame, const cornerSizes& sizes) {
  const float x = frame.safeRightX - columnMargin - sideInset(frame.physicalWidth);
  // On narrower screens the up arrow would reach under the play/stop button in the top-right
  // corner: the column then steps in just far enough that the two never overlap.
  const float arrowTop = frame.halfH - song3Layout::arrowOffset - sizes.arrowHalfHeight;
  const bool level = arrowTop < frame.safeTopY + sizes.playHeight;
  if (!level) return x;
  return std::min(x, frame.safeRightX - sizes.playWidth - controlGap - sizes.arrowHalfWidth);
}

song3Layout song3Layout::load(AppContext& context, const engine::GroupPtr& view, const song3Sheets& sheets,
                              arrowHandler onArrow) {
  const auto& frame = context.globals;
  song3Layout layout;
  const float backgroundWidth = std::max(1140.0f, frame.physicalWidth);

  layout.skyRect = view->add(engine::Rect::create(backgroundWidth, 720));
  layout.skyRect->setFillGradient(engine::Color::from255(102, 211, 227),
                                  engine::Color::from255(235, 249, 251));
  layout.backdrop = view->add(engine::Rect::create(backgroundWidth, 720));
  layout.backdrop->name = "backdrop";
  for (const auto& rect : {layout.skyRect, layout.backdrop}) {
    rect->x = frame.halfW;
    rect->y = frame.halfH;
  }
  layout.grpSnowRear = addGroup(view, "grpSnowRear");
  layout.treeImage = view->add(engine::Rect::create(treeWidth, treeHeight));
  layout.treeImage->name = "treeImage";
  layout.treeImage->x = frame.halfW;
  layout.treeImage->y = frame.halfH + static_cast<float>(songdata::song3Tree::pictureBelow);
  layout.grpLight = addGroup(view, "grpLight");
  layout.grpWrap = addGroup(view, "grpWrap");
  layout.grpOrnaments = addGroup(view, "grpOrnaments");
  layout.grpGift = addGroup(view, "grpGift");
  layout.grpSnowFront = addGroup(view, "grpSnowFront");
  layout.uiGroup = addGroup(view, "uiGroup");
  layout.showOutside(false);

  cornerSizes corner;
  if (const auto* tab = sheets.ui ? sheets.ui->frame(sheets.uiFrame("icon-box-white")) : nullptr) {
    corner.tabHalfWidth = static_cast<float>(tab->shownWidth()) * controlScale / 2;
    corner.tabHalfHeight = static_cast<float>(tab->shownHeight()) * controlScale / 2;
  }
  if (const auto* arrow = sheets.ui ? sheets.ui->frame(sheets.uiFrame("arrow-up")) : nullptr) {
    corner.arrowHalfWidth = static_cast<float>(arrow->shownWidth()) * controlScale / 2;
    corner.arrowHalfHeight = static_cast<float>(arrow->shownHeight()) * controlScale / 2;
  }
  if (const auto* play = menuFrame(frame, "play")) {
    corner.playWidth = static_cast<float>(play->shownWidth());
    corner.playHeight = static_cast<float>(play->shownHeight());
  }
  if (const auto* home = menuFrame(frame, "home")) {
    corner.homeWidth = static_cast<float>(home->shownWidth());
    corner.homeHeight = static_cast<float>(home->shownHeight());
  }
  layout.xLeft = leftColumnX(frame, corner);
  layout.xRight = rightColumnX(frame, corner);

  const auto& ui = layout.uiGroup;
  for (int i = 1; i <= 5; ++i) {
    auto& tab = layout.categoryTabs[static_cast<size_t>(i - 1)];
    const float y = frame.halfH + static_cast<float>(i - 3) * tabSpacing;
    tab.idx = i;
    tab.imgBoxWhite = addSprite(ui, sheets, "icon-box-white", layout.xLeft, y);
    tab.imgBoxWhite->alpha = 0;
    tab.imgBoxWhite->name = "tree";
    tab.imgBoxBlack = addSprite(ui, sheets, "icon-box-black", layout.xLeft, y);
    tab.icon = addSprite(ui, sheets, categoryNumber(i).tabIcon, layout.xLeft, y);
  }
  layout.boxFrame = addSprite(ui, sheets, "box-scroll", layout.xRight, frame.halfH);
  layout.upArrow = addArrow(context, ui, sheets, "up", layout.xRight, frame.halfH - arrowOffset, onArrow);
  layout.downArrow = addArrow(context, ui, sheets, "down", layout.xRight, frame.halfH + arrowOffset, onArrow);

  const float sceneButtonX = frame.halfW - 200, sceneButtonY = frame.safeTopY + 80;
  layout.outsideButton =
      addSceneButton(ui, sheets, "scene-outside-button", "sceneOutside", sceneButtonX, sceneButtonY, 1);
  layout.insideButton =
      addSceneButton(ui, sheets, "scene-inside-button", "sceneInside", sceneButtonX, sceneButtonY, 0);

  layout.itemBox = engine::widgets::ScrollView::create(
      context.runtime.input(), context.runtime.frames(),
      {.width = boxWidth, .height = boxHeight, .bottomPadding = boxBottomMargin, .hideBackground = true});
  layout.itemBox->name = "itemBox";
  layout.itemBox->x = layout.xRight;
  layout.itemBox->y = frame.halfH;
  ui->insert(layout.itemBox);
  return layout;
}

void song3Layout::showOutside(bool outside) {
  outside_ = outside;
  backdrop->setFillPicture(outside ? outsidePicture : insidePicture);
  treeImage->setFillPicture(outside ? outsideTree : insideTree);
  if (outsideButton) outsideButton->alpha = outside ? 0 : 1;
  if (insideButton) insideButton->alpha = outside ? 1 : 0;
}

}  // namespace app::song3
