/*
 * Builds a two-column picker and turns its touches into choices. A category tap saves where the
 * part column stood, swaps the part buttons in it and restores the new category's position and
 * highlight; a part tap goes to the scene's callback, whose answer decides whether the done button
 * fades in. `load` must run before the other operations on the columns or done button.
 * `touchable_` gates the touch handlers, while `openingGlide_` keeps a category change from
 * jumping a column that is still gliding.
 */
#include "app/song1/loadUI.hpp"

#include <algorithm>
#include <memory>

#include "app/context.hpp"
#include "app/kit/songVisit.hpp"
#include "app/song1/listButtonTouch.hpp"

namespace app::song1 {

loadUI::loadUI(AppContext& context, songVisit& visit, const engine::NamedSheet& ui)
    : context_(context), visit_(visit), ui_(ui) {}

// The listeners capture `this` and are registered with the visit, which outlives the picker, so
// they have to be removed here.
loadUI::~loadUI() {
  for (auto& handler : categoryHandlers_) handler.remove();
  for (auto& handler : partHandlers_) handler.remove();
}

void loadUI::load(const engine::GroupPtr& group, partCallback onPart, doneCallback onDone) {
  group_ = group;
  onPart_ = std::move(onPart);
  onDone_ = std::move(onDone);
  parts = bodyPartButtonsClass::load();

  const auto& g = context_.globals;
  auto& input = context_.runtime.input();
  // The columns keep their top edge; where the down arrow under a column would reach into the
  // song's words at the bottom of the screen, the column ends shorter, its arrow clear above them.
  const float fullHeight = 0.65f * g.physicalHeight;
  const float listTopEdge = g.halfH - listRaise - fullHeight / 2;
  // Stays 0 when the sheet has no usable arrow frame, which also avoids dividing by a zero width.
  float arrowHeight = 0;
  if (const auto* arrow = ui_.frameRect("arrow"); arrow && arrow->shownWidth() > 0)
    arrowHeight = arrowWidth * static_cast<float>(arrow->shownHeight()) / static_cast<float>(arrow->shownWidth());
  const float wordsTop = context_.lyrics.band().yMin;
  // With the top edge at 114, the words at 650 and an arrow 55 high, the room is 650 - 10 - 55 - 5
  // - 114 = 466. The column then ends at 580 and its arrow spans 585 to 640, 10 clear of the
  // words.
  const float room = wordsTop - wordsClearance - arrowHeight - arrowGap - listTopEdge;
  const float listHeight = context_.lyrics.musicText ? std::min(fullHeight, room) : fullHeight;
  const engine::widgets::ScrollViewOptions listOptions{
      .width = listWidth, .height = listHeight, .topPadding = listTopPadding, .hideBackground = true};
  categoryList = engine::widgets::ScrollView::create(input, context_.runtime.frames(), listOptions);
  categoryList->name = "categoryList";
  categoryList->x = g.safeLeftX + listEdgeInset + listWidth / 2;
  partList = engine::widgets::ScrollView::create(input, context_.runtime.frames(), listOptions);
  partList->name = "partList";
  partList->x = g.safeRightX - listEdgeInset - listWidth / 2;
  for (const auto& list : {categoryList, partList}) {
    // A list's y is its centre, so a shortened column needs its own half height here to keep the
    // common top edge. `placeArrows` reads this y and must come after it.
    list->y = listTopEdge + listHeight / 2;
    group->insert(list);
    placeArrows(group, list);
  }

  for (const auto& state : parts.categories) {
    const auto& button = state->defaultButton;
    button->x = listItemX;
    // `idx` counts from 1 but `buttonY` from 0, so the category with `idx` 1 stands at y 0.
    button->y = buttonY(state->idx - 1);
    button->isVisible = true;
    categoryList->insertContent(button);
    // A weak pointer keeps the listener from owning its button; if the button is gone, the touch
    // is simply reported as handled.
    std::weak_ptr<bodyPartButton> weak = button;
    categoryHandlers_.push_back(visit_.addTouchListener(button, [this, weak](const engine::TouchEvent& event) {
      auto self = weak.lock();
      return !self || onCategoryTouch(event, self);
    }));
  }
  categoryList->setScrollHeight(static_cast<float>(parts.categories.size()) * slotHeight);
  // Runs before the glide starts, so the part column is filled and has its scroll height by the
  // time the glide works out its target.
  if (auto eyes = parts.find(openingCategory)) selectCategory(eyes->defaultButton);

  pickerDoneButton = engine::widgets::Button::create(
      input, {.id = "pickerDoneButton",
              .sheet = ui_.sheet(),
              .defaultFrame = ui_.frame("done"),
              .overFrame = ui_.frame("done-over"),
              .onRelease = [this](const engine::TouchEvent& event) { return onPickerDone(event); }});
  pickerDoneButton->xScale = pickerDoneButton->yScale = doneScale;
  pickerDoneButton->x = g.halfW + 0.17f * g.physicalWidth;
  pickerDoneButton->y = g.topY + 5 + pickerDoneButton->height() * doneScale / 2;
  pickerDoneButton->alpha = 0;
  group->insert(pickerDoneButton);

  startOpeningGlide();
}

void loadUI::placeArrows(const engine::GroupPtr& group, const engine::widgets::ScrollViewPtr& list) {
  const float top = list->y - list->height() / 2, bottom = list->y + list->height() / 2;
  auto up = makeArrow(list, arrowDirection::up);
  auto down = makeArrow(list, arrowDirection::down);
  const float width = up->width();
  // Both axes share the factor that makes the arrow 110 wide: a picture of 220 by 110 gets 0.5 and
  // a half height of 27.5. A zero width falls back to 1.
  const float scale = width > 0 ? arrowWidth / width : 1;
  const float halfHeight = up->height() * scale / 2;
  up->xScale = up->yScale = scale;
  up->x = list->x;
  up->y = top - arrowGap - halfHeight;
  // The down arrow is the same picture turned upside down.
  down->xScale = scale;
  down->yScale = -scale;
  down->x = list->x;
  down->y = bottom + arrowGap + halfHeight;
  group->insert(up);
  group->insert(down);
  (list == categoryList ? categoryUp : partUp) = up;
  (list == categoryList ? categoryDown : partDown) = down;
}

engine::widgets::ButtonPtr loadUI::makeArrow(const engine::widgets::ScrollViewPtr& list,
                                             arrowDirection direction) {
  std::weak_ptr<engine::widgets::ScrollView> weak = list;
  auto button = engine::widgets::Button::create(
      context_.runtime.input(),
      {.id = list->name + (direction == arrowDirection::up ? "Up" : "Down"),
       .sheet = ui_.sheet(),
       .defaultFrame = ui_.frame("arrow"),
       .overFrame = ui_.frame("arrow-over"),
       .onEvent = [this, weak, direction](const engine::TouchEvent& event) {
         auto target = weak.lock();
         return !target || onPickerArrow(event, target, direction);
       }});
  return button;
}

// Both columns run out together, but only the category column's completion starts the way back for
// the two of them, and its second completion clears the flag. The targets depend on the scroll
// lengths, so the contents must be in place first.
void loadUI::startOpeningGlide() {
  // The lists run to their ends and back, so that the child sees there is more to find.
  openingGlide_ = true;
  partList->scrollToPosition({.y = openingGlideTarget(partList->height(), partList->scrollLength()),
                              .time = glideOutMs});
  categoryList->scrollToPosition(
      {.y = openingGlideTarget(categoryList->height(), categoryList->scrollLength()),
       .time = glideOutMs,
       .onComplete = [this] {
         partList->scrollToPosition({.y = listTop, .time = glideBackMs});
         categoryList->scrollToPosition({.y = listTop, .time = glideBackMs, .onComplete = [this] {
                                           openingGlide_ = false;
                                         }});
       }});
}

void loadUI::jump(const engine::widgets::ScrollViewPtr& list, float y) {
  list->scrollToPosition({.y = y, .time = 0});
}

// Null when nothing is selected, and also when the selected button's category state no longer
// exists.
categoryStatePtr loadUI::selectedCategory() const {
  return selectedCategoryButton ? selectedCategoryButton->categoryData.lock() : nullptr;
}

float loadUI::position(const engine::widgets::ScrollViewPtr& list) const {
  return list->contentPosition().y;
}

float loadUI::lowest(const engine::widgets::ScrollViewPtr& list) const {
  return lowestPosition(list->height(), list->scrollLength());
}

// The outgoing category's position is read before `showCategoryParts` replaces the column's
// content, since afterwards it would describe the wrong list. Selecting the current category again
// saves and restores the same place.
void loadUI::selectCategory(const bodyPartButtonPtr& categoryButton) {
  if (!categoryButton) return;
  if (auto previous = selectedCategory()) {
    selectedCategoryButton->setSelected(false);
    previous->scrollPositionX = partList->contentPosition().x;
    previous->scrollPositionY = position(partList);
    // Only a part of that very category is its chosen part; the picker's last choice may lie in
    // another category the child has only looked at since.
    const auto& own = previous->buttons;
    // Example: a part is chosen in "eyes", then another category is opened and left without a
    // choice. `selectedPartButton` is still the eyes part, which is not among that category's
    // buttons, so nothing is stored for it.
    if (std::find(own.begin(), own.end(), selectedPartButton) != own.end())
      previous->selectedBodyPartButton = selectedPartButton;
  }
  selectedCategoryButton = categoryButton;
  selectedCategoryButton->setSelected(true);
  if (auto state = categoryButton->categoryData.lock()) showCategoryParts(state);
}

// Swaps the column's content: old listeners and buttons out first, then the new ones in. The
// removed buttons stay owned by their category's state, ready to be inserted again later.
void loadUI::showCategoryParts(const categoryStatePtr& state) {
  for (auto& handler : partHandlers_) handler.remove();
  partHandlers_.clear();
  for (const auto& button : shownPartButtons) {
    button->isVisible = false;
    button->removeSelf();
  }
  shownPartButtons.clear();

  int k = 0;
  for (const auto& button : state->buttons) {
    button->x = listItemX;
    button->y = buttonY(k++);
    // Highlights are cleared on every button here and set again below for the remembered part, so
    // a stale ring from an earlier visit to the category cannot remain.
    button->setSelected(false);
    button->isVisible = true;
    partList->insertContent(button);
    std::weak_ptr<bodyPartButton> weak = button;
    partHandlers_.push_back(visit_.addTouchListener(button, [this, weak](const engine::TouchEvent& event) {
      auto self = weak.lock();
      return !self || onPartTouch(event, self);
    }));
    shownPartButtons.push_back(button);
  }
  partList->setScrollHeight(static_cast<float>(state->buttons.size()) * slotHeight);
  // While the opening glide runs the list is on its way to its top already.
  if (!openingGlide_) jump(partList, state->scrollPositionY.value_or(listTop));

  // When neither branch applies, `selectedPartButton` keeps pointing at a part of another
  // category; `selectCategory` relies on its own membership test because of this.
  if (state->selectedBodyPartButton) {
    selectedPartButton = state->selectedBodyPartButton;
    selectedPartButton->setSelected(true);
  } else if (state->data->key == "body" && !state->buttons.empty()) {
    // The snowman starts in the first body: show it chosen.
    selectedPartButton = state->buttons.front();
    selectedPartButton->setSelected(true);
  }
}

bool loadUI::onCategoryTouch(const engine::TouchEvent& event, const bodyPartButtonPtr& button) {
  if (!touchable_) return true;
  return onListButtonTouch(context_.runtime.input(), event, button, categoryList, [this, button] {
    // Cleared before the selection, because `showCategoryParts` skips restoring the position while
    // the flag is set.
    openingGlide_ = false;
    selectCategory(button);
    context_.sounds.play("pop1");
  });
}

bool loadUI::onPartTouch(const engine::TouchEvent& event, const bodyPartButtonPtr& button) {
  if (!touchable_) return true;
  return onListButtonTouch(context_.runtime.input(), event, button, partList, [this, button] {
    const auto category = selectedCategory();
    if (!category) return;
    // The scene is asked on each choice, and a false answer leaves the done button as it is.
    if (onPart_ && onPart_(category->data->key, button->skinName, pickerDoneButton)) activateDoneButton();
    // The old highlight goes off before the new one comes on, so tapping the part already chosen
    // leaves it highlighted.
    if (selectedPartButton) selectedPartButton->setSelected(false);
    button->setSelected(true);
    selectedPartButton = button;
    context_.sounds.play("pop1");
  });
}

bool loadUI::onPickerArrow(const engine::TouchEvent& event, const engine::widgets::ScrollViewPtr& list,
                           arrowDirection direction) {
  if (!touchable_ || event.phase != engine::TouchPhase::began) return true;
  // Only the part column is tested for having too few buttons; the category column's arrows scroll
  // regardless of its count.
  if (list == partList && !arrowsScroll(static_cast<int>(shownPartButtons.size()))) return true;
  openingGlide_ = false;
  list->scrollToPosition({.y = arrowTarget(position(list), direction, lowest(list)), .time = arrowScrollMs});
  context_.sounds.play("click1");
  return true;
}

bool loadUI::onPickerDone(const engine::TouchEvent&) {
  if (!touchable_) return true;
  // Disabled until `reset` enables it again, so one snowman is handed over once.
  pickerDoneButton->setEnabled(false);
  if (selectedPartButton) selectedPartButton->setSelected(false);
  // Forgotten here because `reset` goes through `selectCategory`, which would otherwise store this
  // part in "eyes" again if that category was still open, and highlight it for the next snowman.
  selectedPartButton.reset();
  if (onDone_) onDone_();
  return true;
}

// Can be called after each accepted part: the running fade is replaced by one that starts from the
// current alpha.
void loadUI::activateDoneButton() {
  doneFade_.cancel();
  doneFade_ = context_.runtime.tweens().to(pickerDoneButton, {{"alpha", 1.0}}, {.time = doneFadeMs});
}

// Jumps to `scale` at once and shrinks back to 0.6 over `backMs`. An earlier pop is cancelled
// first, or two tweens would drive the same scale.
void loadUI::popDoneButton(float scale, double backMs) {
  donePop_.cancel();
  pickerDoneButton->xScale = pickerDoneButton->yScale = scale;
  donePop_ = context_.runtime.tweens().to(pickerDoneButton, {{"xScale", doneScale}, {"yScale", doneScale}},
                                          {.time = backMs});
}

// The flag stops the handlers, and the group's hit testing stops touches from landing on the
// picker at all. Before `load` there is no group and only the flag changes.
void loadUI::setTouchable(bool touchable) {
  touchable_ = touchable;
  // Touches on the fading picker fall through to the snowmen behind, which ignore them then.
  if (group_) group_->isHitTestable = touchable;
}

// The tweens are cancelled first, since a running fade would raise the alpha again after it is set
// to 0. Touchability is left alone; the scene restores it through `setTouchable`.
void loadUI::reset() {
  doneFade_.cancel();
  donePop_.cancel();
  pickerDoneButton->alpha = 0;
  pickerDoneButton->xScale = pickerDoneButton->yScale = doneScale;
  pickerDoneButton->setEnabled(true);
  auto eyes = parts.find(openingCategory);
  if (eyes) {
    eyes->selectedBodyPartButton.reset();
    selectCategory(eyes->defaultButton);
  }
  // Has to follow `selectCategory`, which has just written the position of the category being
  // left; clearing earlier would let that position survive into the next snowman.
  for (const auto& state : parts.categories)
    if (state != eyes) {
      state->scrollPositionY.reset();
      state->selectedBodyPartButton.reset();
    }
  if (!openingGlide_) jump(categoryList, listTop);
}

}  // namespace app::song1
