#pragma once
// Song 4's gift items: the four item lists of the icon strip (toys, wraps, ribbons, bows) with the
// sheet and icon scale of each stage, and the strip's layout rules (where each icon and its
// highlight rectangle stand, how far the strip glides when it shows the child that it scrolls).

#include <span>
#include <string_view>
#include <vector>

namespace app::song4 {

/// The stages of one gift.
enum gameStages : int { stageToy = 1, stageWrap = 2, stageRibbon = 3, stageBow = 4, stageDelivery = 5 };

/// Which of the scene's sheets an item comes from.
enum class itemSheet { bowsToys, wrapsRibbons };

/// One item of a list: its frame name and an optional shift of its highlight rectangle only.
struct itemEntry {
  std::string_view name;
  float yShift = 0;
};

/// The items a stage offers.
struct stageItems {
  std::span<const itemEntry> items;
  itemSheet sheet;
  float iconScale;
};

/// The lists in display order.
std::span<const itemEntry> toyItems();
std::span<const itemEntry> wrapItems();
std::span<const itemEntry> ribbonItems();
std::span<const itemEntry> bowItems();
/// The items of stage 1 to 4; nullptr for any other stage.
const stageItems* itemsOfStage(int stage);

/// Where one icon stands in the strip's content (its bottom-left corner) and its highlight
/// rectangle (bottom-left corner and size).
struct iconSlot {
  float x = 0, y = 0;
  float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
};
/// The strip's icon row: icons anchored at their bottom-left corners from x = 20 at y = 120,
/// each followed by 35 units of room; rectangles 10 wider on each side and shifted by yShift.
struct iconRow {
  std::vector<iconSlot> slots;
  float contentWidth = 0;  ///< the right edge of the last icon
};
/// `sizes` are the frames' unscaled sizes in list order (one per entry of `items`).
iconRow layoutIcons(std::span<const itemEntry> items, std::span<const std::pair<float, float>> sizes,
                    float scale);

/// Only the first toys of a visit glide along the strip by themselves.
bool stripShowsItScrolls(int deliveredCount, int gameStage);
/// The far position of that glide: −(content width − strip width + 50).
float stripGlideTarget(float contentWidth, float stripWidth);

}  // namespace app::song4
