#pragma once
// The body-part picker: two scrolling columns of round buttons at the screen's sides, the
// categories on the left and the chosen category's parts on the right, an arrow above and below
// each column, and the picker's done button. A part tapped dresses the snowman at once (through
// the scene's part callback); the done button, once the scene allows it, hands the snowman over.
// Built once per visit into the scene's picker group; `reset` prepares it for every snowman.
// Event thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/song1/bodyPartButtonsClass.hpp"
#include "app/song1/pickerRules.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/time/tweens.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app {
class AppContext;
class songVisit;
}

namespace app::song1 {

/// The scene's answer to a chosen part: given the category key, the part's skin and the done
/// button, it dresses the snowman and returns whether the done button may show.
using partCallback =
    std::function<bool(std::string_view category, const std::string& skinName, const engine::widgets::ButtonPtr&)>;
/// The scene's answer to the done button: the snowman is finished.
using doneCallback = std::function<void()>;

class loadUI {
 public:
  /// The columns: 140 wide, 0.65 of the screen's height, a top padding of 70, centred at
  /// halfH − 20, 90 in from the safe edges; shorter from the bottom where their down arrows would
  /// otherwise come nearer than `wordsClearance` to the song's words.
  static constexpr float listWidth = 140;
  static constexpr float listTopPadding = listTop;
  static constexpr float listEdgeInset = 90;
  static constexpr float listRaise = 20;
  static constexpr float listItemX = 70;
  static constexpr float slotHeight = 140;  ///< a column's scroll height per button
  static constexpr float arrowWidth = 110, arrowGap = 5;
  static constexpr float wordsClearance = 10;
  static constexpr float doneScale = 0.6f;
  static constexpr double doneFadeMs = 1000;
  static constexpr double glideOutMs = 250, glideBackMs = 2500;
  static constexpr std::string_view openingCategory = "eyes";

  /// `context`, `visit` (whose listeners the buttons' are) and `ui` (the controls sheet: arrows
  /// and the done button) outlive the picker.
  loadUI(AppContext& context, songVisit& visit, const engine::NamedSheet& ui);
  ~loadUI();
  loadUI(const loadUI&) = delete;
  loadUI& operator=(const loadUI&) = delete;

  /// Builds the buttons and the columns into `group`, selects "eyes" and starts the opening glide.
  void load(const engine::GroupPtr& group, partCallback onPart, doneCallback onDone);
  /// Ready for a new snowman: the done button hidden, "eyes" selected where it was left, every
  /// other category forgetting its part and position, the category column at its top.
  void reset();

  /// Marks a category button chosen and shows its parts, keeping where the left one stood.
  void selectCategory(const bodyPartButtonPtr& categoryButton);
  /// Puts a category's part buttons into the part column.
  void showCategoryParts(const categoryStatePtr& state);

  bool onCategoryTouch(const engine::TouchEvent& event, const bodyPartButtonPtr& button);
  bool onPartTouch(const engine::TouchEvent& event, const bodyPartButtonPtr& button);
  /// On "began": scrolls `list` one step, and clicks; the part column's arrows do nothing while
  /// three parts or fewer show.
  bool onPickerArrow(const engine::TouchEvent& event, const engine::widgets::ScrollViewPtr& list,
                     arrowDirection direction);
  /// On release: the done button is disabled, the chosen part's highlight goes, the scene takes over.
  bool onPickerDone(const engine::TouchEvent& event);

  /// Whether the picker takes touches: the scene turns it off once the snowman is finished, so
  /// that the fading picker dresses nothing, and on again for the next snowman.
  void setTouchable(bool touchable);
  bool isTouchable() const { return touchable_; }

  // The picker's state, for the scene and tests.
  bodyParts parts;
  engine::widgets::ScrollViewPtr categoryList, partList;
  engine::widgets::ButtonPtr categoryUp, categoryDown, partUp, partDown;
  engine::widgets::ButtonPtr pickerDoneButton;
  bodyPartButtonPtr selectedCategoryButton, selectedPartButton;
  std::vector<bodyPartButtonPtr> shownPartButtons;
  /// The category state of the selected category button (null before load).
  categoryStatePtr selectedCategory() const;
  /// Where a column stands now, and its lowest position.
  float position(const engine::widgets::ScrollViewPtr& list) const;
  float lowest(const engine::widgets::ScrollViewPtr& list) const;
  /// The done button's normal scale, and its pop-up from the press-here hint.
  void activateDoneButton();
  void popDoneButton(float scale, double backMs);

 private:
  void placeArrows(const engine::GroupPtr& group, const engine::widgets::ScrollViewPtr& list);
  engine::widgets::ButtonPtr makeArrow(const engine::widgets::ScrollViewPtr& list, arrowDirection direction);
  void jump(const engine::widgets::ScrollViewPtr& list, float y);
  void startOpeningGlide();

  AppContext& context_;
  songVisit& visit_;
  const engine::NamedSheet& ui_;
  engine::GroupPtr group_;
  partCallback onPart_;
  doneCallback onDone_;
  std::vector<engine::Subscription> categoryHandlers_;
  std::vector<engine::Subscription> partHandlers_;
  engine::TweenHandle doneFade_, donePop_;
  bool touchable_ = true;
  bool openingGlide_ = false;
};

}  // namespace app::song1
