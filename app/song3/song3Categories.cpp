/*
 * Turns a category and its sheet's picture count into the column of slots for the item box, with
 * the tinted copies worked into the order.
 */
#include "app/song3/song3Categories.hpp"

namespace app::song3 {

namespace {

// Which pictures are followed by tinted copies, and of which pictures.
struct copiesAfter {
  kind what;
  int afterFrame;
  std::array<int, 2> copiesOf;  // 0: none
};

constexpr std::array<copiesAfter, 3> tintedCopies{{
    {kind::treeWrap, 3, {3, 0}},
    {kind::treeWrap, 4, {4, 0}},
    {kind::lights, 4, {1, 2}},
}};

}  // namespace

const category& categoryNumber(int number) {
  if (number < 1 || number > static_cast<int>(categories.size())) return categories[0];
  return categories[static_cast<size_t>(number - 1)];
}

// A slot's y follows from the number of slots before it: with space 110 the centres are at 65,
// 195, 325. Lights with 4 pictures give 12 slots: pictures 1 to 4, then 1 and 2 in four tints
// each.
std::vector<boxSlot> boxSlots(const category& of, int frameCount) {
  std::vector<boxSlot> slots;
  auto add = [&](int idx, std::optional<engine::Color> tint) {
    const auto k = static_cast<float>(slots.size());
    slots.push_back({idx, tint, 55, 10 + of.space / 2 + k * (of.space + 20)});
  };
  for (int f = 1; f <= frameCount; ++f) {
    add(f, std::nullopt);
    for (const auto& copies : tintedCopies) {
      if (copies.what != of.what || copies.afterFrame != f) continue;
      for (int picture : copies.copiesOf)
        if (picture > 0)
          for (const auto& tint : tintColours) add(picture, tint);
    }
  }
  return slots;
}

}  // namespace app::song3
