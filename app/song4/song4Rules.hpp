#pragma once
// Song 4's small rules: when each voice prompt starts, the scene's timer lengths, and when scene B
// must offer its back button even though no gift can drop.

#include <span>

namespace app::song4 {

/// The scene's timers, ms.
inline constexpr double pressHereDelayMs = 6000;  ///< after a pick, twice
inline constexpr int pressHereRepeats = 2;
inline constexpr double chooseHouseDelayMs = 15000;  ///< after the switch to the houses, once
inline constexpr double createAnotherDelayMs = 7000;  ///< after the first drop, once
inline constexpr double stageStepMs = 500;            ///< from the wrap to the ribbon, ribbon to bow
inline constexpr double lightMs = 5000;               ///< a lit house
inline constexpr double pageTurnMs = 1500;

/// The press-here prompt follows picks until the first gift of the visit is delivered.
inline bool pressHereStarts(int deliveredCount) { return deliveredCount == 0; }
/// The choose-house prompt comes on the first three trips to the houses of a visit.
inline bool chooseHouseStarts(int deliveredCount) { return deliveredCount < 3; }
/// The create-another-gift prompt (with the back button's fly-in) follows the first drop only;
/// `deliveredCount` counts the drop that just happened.
inline bool createAnotherStarts(int deliveredCount) { return deliveredCount < 2; }

/// Whether some house can still take a gift (is not full).
bool someHouseTakesGifts(std::span<const bool> houseFull);
/// Scene B shows its back button at once when no house can take a gift: without it a build with
/// no back key could never leave the houses.
inline bool backButtonWithoutDrop(std::span<const bool> houseFull) { return !someHouseTakesGifts(houseFull); }

}  // namespace app::song4
