#pragma once
// Song 3 at its busiest, the scene the frame benchmarks measure on the desktop and in the
// browser alike: 60 decorations on the tree (lights, a wrap, a tree top, 52 ornaments over the
// tree and 5 gifts under it). Going outside into the snow is the caller's tap.
//
//   auto counts = app::testing::dressTreeFully(*scene);
//   rt.tap(scene->layout->outsideButton->x, scene->layout->outsideButton->y);

namespace app {
class song3Scene;
}

namespace app::testing {

/// What the benchmarks print beside their figures.
struct Song3Counts {
  int decorations = 0;  ///< on the tree and under it
  int snow = 0;         ///< snowflakes falling, front and rear
};

/// Places the 60 decorations in `scene` (on screen, its layout built); returns the counts then.
Song3Counts dressTreeFully(song3Scene& scene);

/// The counts of `scene` now.
Song3Counts countsOf(const song3Scene& scene);

}  // namespace app::testing
