#pragma once
// Song 3's decoration categories (the five tabs, top to bottom) and what each puts into the item
// box: one slot per picture of its sheet, with tinted copies right after the pictures they copy.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gfx/geometry.hpp"

namespace app::song3 {

/// The categories by tab number (1 to 5).
enum class kind { ornament = 1, lights = 2, treeWrap = 3, treeTop = 4, gift = 5 };

/// The tab number of a category (1 to 5 from the top).
constexpr int tabNumber(kind what) {
  return static_cast<int>(what);
}
/// A category stands for its tab number: `currentCategory == 2` asks for the lights.
constexpr bool operator==(kind what, int number) {
  return tabNumber(what) == number;
}

/// One category: its sheet, size in the box, slot height and tab icon.
struct category {
  kind what;
  std::string_view texture;  ///< the sprite sheet's picture (its descriptor lies beside it)
  float scaleVal;            ///< the items' scale in the box
  float space;               ///< the slot height; slots stand 20 apart
  std::string_view tabIcon;  ///< frame of "song3/images/ui.png"
};

/// The five categories in tab order.
inline constexpr std::array<category, 5> categories{{
    {kind::ornament, "song3/images/ornaments.png", 0.75f, 80, "icon-ornaments"},
    {kind::lights, "song3/images/lights.png", 0.13f, 110, "icon-lights"},
    {kind::treeWrap, "song3/images/treewraps.png", 0.15f, 110, "icon-treewrap"},
    {kind::treeTop, "song3/images/treetops.png", 0.5f, 80, "icon-treetop"},
    {kind::gift, "song3/images/gifts.png", 0.4f, 100, "icon-gifts"},
}};

/// The category of tab `number` (1 to 5; others give the first).
const category& categoryNumber(int number);
/// The category of a kind.
inline const category& categoryOf(kind what) {
  return categoryNumber(tabNumber(what));
}

/// The tints of the copies, in order (a tinted item multiplies its picture by the colour).
inline constexpr std::array<engine::Color, 4> tintColours{{
    {255 / 255.0f, 50 / 255.0f, 67 / 255.0f, 1},
    {12 / 255.0f, 245 / 255.0f, 225 / 255.0f, 1},
    {232 / 255.0f, 86 / 255.0f, 196 / 255.0f, 1},
    {255 / 255.0f, 194 / 255.0f, 36 / 255.0f, 1},
}};

/// One item of the box: its picture's frame number, its tint, and where it stands.
struct boxSlot {
  int idx = 1;                                ///< frame number in the category's sheet
  std::optional<engine::Color> fillColors{};  ///< the tint of a copy
  float x = 55, y = 0;                        ///< centre in the box's content
};

/// The slots of a category whose sheet has `frameCount` pictures, top to bottom.
std::vector<boxSlot> boxSlots(const category& of, int frameCount);

}  // namespace app::song3
