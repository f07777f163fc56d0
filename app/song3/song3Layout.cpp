/*
 * Works out where song 3's controls stand and builds the scene's display objects. load takes the
 * control sizes from the sheets, and placeColumns turns them, the screen frame and the band of the
 * words into one columnPlaces, which positions the tabs, the box frame, the arrows and the scroll
 * view. The band must therefore be known before load runs. Later showOutside only swaps pictures
 * and button alphas, so whatever the decoration groups hold stays untouched.
 */
#include "app/song3/song3Layout.hpp"

#include <algorithm>
#include <string>

#include "app/context.hpp"
#include "app/kit/sceneLayout.hpp"
#include "app/song3/song3Categories.hpp"
#include "app/songdata/song3Scales.hpp"

namespace app::song3 {

namespace {

constexpr float columnMargin = 80;
constexpr float sceneButtonSize = 86;
constexpr auto controlScale = static_cast<float>(songdata::song3Scales::controls);

// The handler is copied into the button's event callback together with the direction, so one
// handler serves both arrows and outlives load's own parameter.
engine::widgets::ButtonPtr addArrow(AppContext& context, const engine::GroupPtr& group,
                                    const song3Sheets& sheets, arrowDirection direction, float x, float y,
                                    const arrowHandler& onArrow) {
  return kit::addFrameButton(
      context.runtime.input(), group, sheets.ui,
      {.frame = direction == arrowDirection::up ? "arrow-up" : "arrow-down",
       .x = x,
       .y = y,
       .scale = controlScale,
       .onEvent = [onArrow, direction](const engine::TouchEvent& event) { return onArrow(event, direction); }});
}

}  // namespace

// Both columns move inwards by this amount: a width of 1136 gives 0, 1137 gives 88.5 and 1437
// gives 300 / 3 = 100.
float sideInset(float physicalWidth) {
  if (physicalWidth == 1137.0f) return 88.5f;
  if (physicalWidth > 1137.0f) return (physicalWidth - 1137.0f) / 3.0f;
  return 0;
}

columnPlaces placeColumns(const ScreenFrame& frame, const cornerSizes& sizes, const engine::Bounds& words) {
  columnPlaces c;
  const float inset = sideInset(frame.physicalWidth);
  const float clearance = song3Layout::cornerClearance;
  // Both columns end above the words (or at the bottom edge when there are none).
  const float bottom = (words.yMin < words.yMax ? words.yMin : frame.bottomY) - song3Layout::wordsClearance;
  // Where a column's middle goes: on halfH when the column fits there, else up as far as it must.
  const auto middleFor = [&](float halfSpan, float top) {
    // The upper limit is applied last and so wins: a column too tall for both limits overruns the
    // bottom, not the top. With halfH 320, bottom 530, top 30 and a half span of 250, the middle
    // is min(320, 280) = 280.
    return std::max(std::min(frame.halfH, bottom - halfSpan), top + halfSpan);
  };

  // The tabs: the top one no higher than 30 below the safe top edge, as on a 640-high screen.
  const float tabsTop = frame.safeTopY + 30;
  // Five tabs have four gaps, and half a tab sticks out at either end. With a safe top of 0,
  // bottom at 530 and tabs 100 high, the spacing is (530 - 30 - 100) / 4 = 100; with bottom at 630
  // it would be 125 and is held at 120.
  c.tabSpacing = std::clamp((bottom - tabsTop - 2 * sizes.tabHalfHeight) / 4, 0.0f, 120.0f);
  c.tabsMiddle = middleFor(2 * c.tabSpacing + sizes.tabHalfHeight, tabsTop);
  c.xLeft = frame.safeLeftX + columnMargin + inset;
  const float tabTop = c.tabsMiddle - 2 * c.tabSpacing - sizes.tabHalfHeight;
  // Only a top tab that reaches into the home button's height plus the clearance steps in. With
  // the default sizes and a safe top of 0, a top edge at 30 is above 64 + 40 = 104, so xLeft
  // becomes at least 64 + 40 + 50 = 154 from the safe edge.
  if (tabTop < frame.safeTopY + sizes.homeHeight + clearance)
    c.xLeft = std::max(c.xLeft, frame.safeLeftX + sizes.homeWidth + clearance + sizes.tabHalfWidth);

  // The box between its arrows: the up arrow no higher than 10 below the safe top edge.
  const float boxTop = frame.safeTopY + 10;
  // Two arrows of two half heights each come off first. With bottom 530, boxTop 10 and the default
  // sizes the room is 530 - 10 - 80 = 440, so the squash is 440 / 540, about 0.81, and the arrows
  // stand 220 + 20 = 240 from the middle.
  const float room = bottom - boxTop - 4 * sizes.arrowHalfHeight;
  c.boxSquash = std::clamp(room / (2 * sizes.frameHalfHeight), 0.0f, 1.0f);
  c.arrowOffset = sizes.frameHalfHeight * c.boxSquash + sizes.arrowHalfHeight;
  c.boxMiddle = middleFor(c.arrowOffset + sizes.arrowHalfHeight, boxTop);
  c.xRight = frame.safeRightX - columnMargin - inset;
  const float arrowTop = c.boxMiddle - c.arrowOffset - sizes.arrowHalfHeight;
  if (arrowTop < frame.safeTopY + sizes.playHeight + clearance)
    c.xRight = std::min(c.xRight, frame.safeRightX - sizes.playWidth - clearance - sizes.arrowHalfWidth);
  return c;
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
  layout.grpSnowRear = kit::addGroup(view, "grpSnowRear");
  layout.treeImage = view->add(engine::Rect::create(treeWidth, treeHeight));
  layout.treeImage->name = "treeImage";
  layout.treeImage->x = frame.halfW;
  layout.treeImage->y = frame.halfH + static_cast<float>(songdata::song3Tree::pictureBelow);
  for (auto [group, name] : {std::pair{&layout.grpLight, "grpLight"}, {&layout.grpWrap, "grpWrap"},
                             {&layout.grpOrnaments, "grpOrnaments"}, {&layout.grpGift, "grpGift"},
                             {&layout.grpSnowFront, "grpSnowFront"}, {&layout.uiGroup, "uiGroup"}})
    *group = kit::addGroup(view, name);
  // Runs before the two scene buttons exist, which is why showOutside tests them for null; the
  // alphas they are built with below match this inside state.
  layout.showOutside(false);

  cornerSizes corner;
  // A size found in a sheet replaces the default in cornerSizes; a missing frame leaves the
  // default standing. Song 3's own controls are measured at controlScale, home and play at their
  // sheet's size.
  if (const auto* tab = sheets.ui.frameRect("icon-box-white")) {
    corner.tabHalfWidth = static_cast<float>(tab->shownWidth()) * controlScale / 2;
    corner.tabHalfHeight = static_cast<float>(tab->shownHeight()) * controlScale / 2;
  }
  if (const auto* arrow = sheets.ui.frameRect("arrow-up")) {
    corner.arrowHalfWidth = static_cast<float>(arrow->shownWidth()) * controlScale / 2;
    corner.arrowHalfHeight = static_cast<float>(arrow->shownHeight()) * controlScale / 2;
  }
  if (const auto* play = frame.menuSheet.frameRect("play")) {
    corner.playWidth = static_cast<float>(play->shownWidth());
    corner.playHeight = static_cast<float>(play->shownHeight());
  }
  if (const auto* home = frame.menuSheet.frameRect("home")) {
    corner.homeWidth = static_cast<float>(home->shownWidth());
    corner.homeHeight = static_cast<float>(home->shownHeight());
  }
  if (const auto* box = sheets.ui.frameRect("box-scroll"))
    corner.frameHalfHeight = static_cast<float>(box->shownHeight()) * controlScale / 2;
  layout.columns = placeColumns(frame, corner, context.lyrics.band());
  const auto& columns = layout.columns;
  layout.xLeft = columns.xLeft;
  layout.xRight = columns.xRight;

  const auto& ui = layout.uiGroup;
  for (int i = 1; i <= 5; ++i) {
    auto& tab = layout.categoryTabs[static_cast<size_t>(i - 1)];
    // Tab 3 stands on the middle; at a spacing of 100 and a middle of 280 the tabs come to 80,
    // 180, 280, 380 and 480.
    const float y = columns.tabsMiddle + static_cast<float>(i - 3) * columns.tabSpacing;
    tab.idx = static_cast<kind>(i);
    const float x = layout.xLeft, scale = controlScale;
    tab.imgBoxWhite = kit::addSprite(
        ui, sheets.ui, {.frame = "icon-box-white", .x = x, .y = y, .scale = scale, .alpha = 0, .name = "tree"});
    tab.imgBoxBlack = kit::addSprite(ui, sheets.ui, {.frame = "icon-box-black", .x = x, .y = y, .scale = scale});
    tab.icon = kit::addSprite(ui, sheets.ui, {.frame = categoryNumber(i).tabIcon, .x = x, .y = y, .scale = scale});
  }
  layout.boxFrame = kit::addSprite(
      ui, sheets.ui, {.frame = "box-scroll", .x = layout.xRight, .y = columns.boxMiddle, .scale = controlScale});
  // Only the height shrinks. The scroll view below takes the same squash, so list and frame keep
  // matching.
  layout.boxFrame->yScale = controlScale * columns.boxSquash;
  layout.upArrow = addArrow(context, ui, sheets, arrowDirection::up, layout.xRight,
                            columns.boxMiddle - columns.arrowOffset, onArrow);
  layout.downArrow = addArrow(context, ui, sheets, arrowDirection::down, layout.xRight,
                              columns.boxMiddle + columns.arrowOffset, onArrow);

  // Both scene buttons share one spot, and showOutside lets one of them show at a time.
  const float sceneButtonX = frame.halfW - 200, sceneButtonY = frame.safeTopY + 80;
  layout.outsideButton = kit::addSceneButton(ui, sheets.sceneButtons,
                                             {.frame = "scene-outside-button",
                                              .name = "sceneOutside",
                                              .x = sceneButtonX,
                                              .y = sceneButtonY,
                                              .size = sceneButtonSize});
  layout.insideButton = kit::addSceneButton(ui, sheets.sceneButtons,
                                            {.frame = "scene-inside-button",
                                             .name = "sceneInside",
                                             .x = sceneButtonX,
                                             .y = sceneButtonY,
                                             .size = sceneButtonSize,
                                             .alpha = 0});

  layout.itemBox = engine::widgets::ScrollView::create(
      context.runtime.input(), context.runtime.frames(),
      {.width = boxWidth,
       .height = boxHeight * columns.boxSquash,
       .bottomPadding = boxBottomMargin,
       .hideBackground = true});
  layout.itemBox->name = "itemBox";
  layout.itemBox->x = layout.xRight;
  layout.itemBox->y = columns.boxMiddle;
  // Inserted last, so the list is drawn over the frame.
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
