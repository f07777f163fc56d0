#pragma once
// The four song signs of the menu: wooden boards with a painted picture of their song, hanging
// from a ribbon loop whose top sits on the pivot 12 units below the sign's top edge.

#include "kit/kit.hpp"

namespace assetgen::art {

/// Sign of song `song` (1 snowman, 2 band drum, 3 Christmas tree, 4 wrapped gift), 375 x 318 units.
kit::Recipe songSign(int song);

}  // namespace assetgen::art
