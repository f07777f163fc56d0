#pragma once
// The menu's dusk background (also behind the loading text): drawn on the 2048 x 1296 px
// reference, shown as 1140 x 720 units (and written at that density, `writeBackdrop`), with two garland ropes at the heights where the signs hang.

#include "kit/kit.hpp"

namespace assetgen::art {

kit::Recipe menuBackground();

}  // namespace assetgen::art
