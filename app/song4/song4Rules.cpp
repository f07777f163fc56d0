/*
 * Tells whether at least one house is not full; no houses gives false.
 */
#include "app/song4/song4Rules.hpp"

#include <algorithm>

namespace app::song4 {

bool someHouseTakesGifts(std::span<const bool> houseFull) {
  return std::any_of(houseFull.begin(), houseFull.end(), [](bool full) { return !full; });
}

}  // namespace app::song4
