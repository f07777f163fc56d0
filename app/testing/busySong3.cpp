/*
 * Places a fixed set of decorations at fixed spots, then counts children in the layout's groups,
 * so the figures show what the groups hold, not a tally of calls.
 */
#include "app/testing/busySong3.hpp"

#include "app/song3/song3Categories.hpp"
#include "app/song3/song3Decorations.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/song3/song3Scene.hpp"

namespace app::testing {

Song3Counts dressTreeFully(song3Scene& scene) {
  auto& d = *scene.decorations;
  d.newLights(3, 480, 320)->place();
  d.newTreeWrap(2, 480, 320, song3::tintColours[1])->place();
  d.newTreeTop(4, 480, 60)->place();
  // Eight to a row from the top down, each row as wide as the tree is there.
  for (int i = 0; i < 52; ++i) {
    // The integer division gives the row: i = 51 is in row 6, so y is 470 and halfWidth about 178,
    // widening from zero at y = 60.
    const float y = 140 + static_cast<float>(i / 8) * 55, halfWidth = (y - 60) * 200 / 460;
    // Kinds run 1 to 34, then repeat from 1 at i = 34.
    d.newOrnament(1 + i % 34, 480 - halfWidth + static_cast<float>(i % 8) * halfWidth / 4, y)->place();
  }
  for (int i = 0; i < 5; ++i) d.newGift(1 + i, 300 + static_cast<float>(i) * 90, 560)->place();
  return countsOf(scene);
}

Song3Counts countsOf(const song3Scene& scene) {
  const auto& l = *scene.layout;
  // Adding a decoration group means adding it here too.
  return {.decorations = l.grpOrnaments->numChildren() + l.grpLight->numChildren() +
                         l.grpWrap->numChildren() + l.grpGift->numChildren(),
          .snow = l.grpSnowFront->numChildren() + l.grpSnowRear->numChildren()};
}

}  // namespace app::testing
