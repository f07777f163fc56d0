#pragma once
// Song 1's body-part categories: what the picker's columns show and what the snowman rig wears.
//
// One table, read by the picker (its buttons and rings), the scene (the snowman's skins) and the
// tests that check the rig holds every picture and skin named here. Item n of a category shows the
// atlas image prefix + n + suffix and dresses the snowman with the skin skinPrefix + n.

#include <array>
#include <string>
#include <string_view>

namespace app::songdata {

/// One body-part category of the picker, in column order.
struct BodyPartCategory {
  int idx;                      ///< place in the category column, from 1
  std::string_view key;         ///< "body", "eyes", ...: also the snowman's skins map key
  std::array<int, 3> ring255;   ///< the buttons' ring colour, 0..255
  std::string_view prefix;      ///< atlas image name before n
  std::string_view suffix;      ///< atlas image name after n
  std::string_view skinPrefix;  ///< skin name before n
  int numObjects;               ///< items, n = 1 .. numObjects
  int defaultItem;              ///< the item the category button shows
};

inline constexpr std::array<BodyPartCategory, 10> song1Categories{{
    {1, "body", {179, 249, 255}, "snowman", "-body", "body", 3, 1},
    {2, "eyes", {255, 182, 2}, "eyes", "", "eyes", 10, 8},
    {3, "nose", {225, 68, 157}, "nose", "", "nose", 11, 10},
    {4, "mouth", {136, 221, 92}, "mouth", "", "mouth", 11, 7},
    {5, "hat", {245, 255, 179}, "hat", "", "hat", 12, 1},
    {6, "scarf", {52, 185, 205}, "scarf", "", "scarf", 10, 1},
    {7, "arms", {169, 238, 83}, "arm", "-left", "arm", 6, 1},
    {8, "buttons", {157, 157, 157}, "buttons", "", "buttons", 10, 4},
    {9, "shoes", {191, 143, 231}, "shoes", "", "shoes", 5, 4},
    {10, "hold", {255, 80, 80}, "hold", "", "hold", 8, 5},
}};

/// The atlas image of item n ("snowman2-body", "arm3-left", "eyes8").
inline std::string imageName(const BodyPartCategory& category, int n) {
  return std::string(category.prefix) + std::to_string(n) + std::string(category.suffix);
}

/// The skin of item n ("body2", "arm3").
inline std::string skinName(const BodyPartCategory& category, int n) {
  return std::string(category.skinPrefix) + std::to_string(n);
}

/// The category of a key, or null.
inline const BodyPartCategory* findCategory(std::string_view key) {
  for (const auto& category : song1Categories)
    if (category.key == key) return &category;
  return nullptr;
}

}  // namespace app::songdata
