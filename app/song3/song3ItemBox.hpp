#pragma once
// Song 3's item box: the scrolling column of the chosen category's items (with their tinted
// copies), the tabs that show which category is chosen, and the two arrows that scroll it.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/song3/song3Categories.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/song3/song3Sheets.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/input.hpp"
#include "engine/widgets/touch_controls.hpp"

namespace app::song3 {

/// One item in the box: its sprite and the slot it came from (`idx`, `fillColors`).
struct boxItem {
  engine::SpritePtr sprite;
  boxSlot slot;
  engine::Subscription handler;
};

/// The control of a box item (the decoration board's boxItemControl).
using boxItemControls = std::function<engine::widgets::DragControlOptions(const boxItem&)>;

/// How far one arrow press scrolls, and over how long (ms).
inline constexpr float arrowStep = 400;
inline constexpr double arrowScrollMs = 400;
/// Where the up arrow leaves the list at the top: a gap of 70 above the first item.
inline constexpr float pastTheTop = 70;

/// The target of an arrow press from content position `y` (0 at the top, negative further down)
/// with the list's end position `endPosition`.
float arrowTarget(float y, bool up, float endPosition);

class song3ItemBox {
 public:
  /// Fills `layout`'s box through `input` (focus hand-over) with `sheets`' pictures; all outlive it.
  song3ItemBox(engine::Input& input, song3Layout& layout, const song3Sheets& sheets);
  ~song3ItemBox();

  /// Marks tab `category` chosen, replaces the items by that category's (each a drag control made
  /// from `controlOf`) and scrolls the box to its top at once.
  void fillItemBox(kind category, const boxItemControls& controlOf);
  /// The end position of the list: its bottom margin against the box's bottom edge.
  float endPosition() const;
  /// Scrolls the list to content position `y` over `ms`.
  void scrollTo(float y, double ms);
  /// The list's content position now.
  float position() const;
  /// On "began": scrolls one step up or down (see arrowTarget) over 400 ms. The caller plays the click.
  /// Returns whether it scrolled.
  bool onArrow(const engine::TouchEvent& event, arrowDirection direction);

  /// The items now in the box, top to bottom.
  const std::vector<boxItem>& boxItems() const { return boxItems_; }

 private:
  void clear();
  engine::Input& input_;
  song3Layout& layout_;
  const song3Sheets& sheets_;
  std::vector<boxItem> boxItems_;
};

}  // namespace app::song3
