#pragma once
// Counts general flashes in a run of frames, the way photosensitivity guidance defines them: a
// flash is a pair of opposing changes in relative luminance of 10 % or more (of the brightest
// white), the darker state below 0.80, over at least a quarter of some 341 x 256 pixel region
// at once. Frames are fed in order with their time; `worstPerSecond` is the most flashes any
// region showed within one second.
//
//   flashCounter counter;
//   for (...) counter.addFrame(runtime.screenshot(), timeMs);
//   EXPECT_LE(counter.worstPerSecond(), 3);
//
// Pixels are looked at in 4 x 4 blocks (their mean luminance), regions stepped by 4 blocks. A
// region changes when the blocks that brightened outnumber those that darkened (or the other way)
// by a quarter of the region, so that content sliding past (a scene change, a scroll) is motion.

#include <deque>
#include <string>
#include <vector>

#include "engine/gfx/texture.hpp"

namespace flashcheck {

/// sRGB relative luminance of a colour given in bytes (0 black, 1 white).
float relativeLuminance(unsigned char r, unsigned char g, unsigned char b);

class flashCounter {
 public:
  static constexpr float changeThreshold = 0.10f;  ///< least luminance change that counts
  static constexpr float darkerBelow = 0.80f;      ///< the darker state of a change must be below this
  static constexpr int regionWidth = 341, regionHeight = 256;
  static constexpr float areaFraction = 0.25f;     ///< share of a region that must change together
  static constexpr int block = 4;                  ///< pixels per block side

  /// Adds the next frame (every frame the same size) shown at `timeMs`.
  void addFrame(const engine::Picture& frame, double timeMs);
  /// The most flashes in any one-second window of any region so far.
  int worstPerSecond() const { return worst_; }
  /// Where and when that was ("region at 120,64 px, 4 flashes from 1200 ms").
  const std::string& worstPlace() const { return worstPlace_; }

 private:
  struct region {
    int x = 0, y = 0;                 // in blocks
    std::deque<double> transitions;   // times of its alternating changes within the last second
    int lastDirection = 0;
  };
  void makeRegions();

  int blocksX_ = 0, blocksY_ = 0, regionBlocksX_ = 0, regionBlocksY_ = 0;
  std::vector<float> low_, high_;     // per block: luminance extremes since its last change
  std::vector<int> up_, down_;        // summed-area tables of this frame's changes
  std::vector<region> regions_;
  int worst_ = 0;
  std::string worstPlace_;
};

}  // namespace flashcheck
