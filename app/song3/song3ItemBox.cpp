/*
 * Shows one category at a time in the item box: a fill marks the chosen tab, replaces the old
 * sprites and their touch handlers, and scrolls back to the top. The content's y is 0 at the top
 * and goes negative further down, which the arrow steps and the end position rely on.
 */
#include "app/song3/song3ItemBox.hpp"

namespace app::song3 {

namespace {
// A tab that is not chosen keeps its white box almost transparent, so that it still takes touches.
constexpr float hiddenButTouchable = 0.01f;
}  // namespace

// Up adds a step while the result is still negative and otherwise goes to pastTheTop. Down from 0
// gives −arrowStep, or endPosition if that is reached sooner.
float arrowTarget(float y, bool up, float endPosition) {
  if (up) return y + arrowStep < 0 ? y + arrowStep : pastTheTop;
  return y - arrowStep > endPosition ? y - arrowStep : endPosition;
}

song3ItemBox::song3ItemBox(engine::Input& input, song3Layout& layout, const song3Sheets& sheets)
    : input_(input), layout_(layout), sheets_(sheets) {}

song3ItemBox::~song3ItemBox() {
  clear();
}

void song3ItemBox::clear() {
  for (auto& item : boxItems_) {
    item.handler.remove();
    item.sprite->removeSelf();
  }
  boxItems_.clear();
}

void song3ItemBox::fillItemBox(kind category, const boxItemControls& controlOf) {
  for (auto& tab : layout_.categoryTabs) {
    const bool chosen = tab.idx == category;
    tab.imgBoxWhite->alpha = chosen ? 1 : hiddenButTouchable;
    tab.imgBoxBlack->alpha = chosen ? hiddenButTouchable : 1;
  }
  clear();
  const auto& of = categoryOf(category);
  const auto& sheet = sheets_.sheetOf(tabNumber(category));
  for (const auto& slot : boxSlots(of, sheets_.frameCount(tabNumber(category)))) {
    auto sprite = engine::Sprite::create(sheet, slot.idx);
    sprite->x = slot.x;
    sprite->y = slot.y;
    sprite->xScale = sprite->yScale = of.scaleVal;
    if (slot.fillColors) sprite->setFillColor(*slot.fillColors);
    sprite->name = "boxItem";
    layout_.itemBox->insertContent(sprite);
    boxItems_.push_back({sprite, slot, {}});
  }
  // Handlers come in a second loop, when the vector has its full size: a push_back could move the
  // items and leave controlOf's reference dangling.
  for (auto& item : boxItems_) item.handler = engine::widgets::addDragControl(input_, item.sprite, controlOf(item));
  scrollTo(0, 0);
}

float song3ItemBox::endPosition() const {
  // The y at which the content's end plus its margin meets the box's lower edge: length 1000 in a
  // box 600 high gives −400 less the margin.
  return -(layout_.itemBox->scrollLength() + song3Layout::boxBottomMargin) + layout_.itemBox->height();
}

void song3ItemBox::scrollTo(float y, double ms) {
  layout_.itemBox->scrollToPosition({.y = y, .time = ms});
}

float song3ItemBox::position() const {
  return layout_.itemBox->contentPosition().y;
}

bool song3ItemBox::onArrow(const engine::TouchEvent& event, arrowDirection direction) {
  if (event.phase != engine::TouchPhase::began) return false;
  scrollTo(arrowTarget(position(), direction == arrowDirection::up, endPosition()), arrowScrollMs);
  return true;
}

}  // namespace app::song3
