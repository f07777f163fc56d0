/*
 * Turns each frame into mean luminances of small blocks, marks the blocks that brightened or
 * darkened enough since their last change, and sums those marks over overlapping regions. A
 * region's alternating changes are kept for one second, and every two of them make a flash. The
 * first frame fixes the grid and the starting levels and counts nothing, so later frames must have
 * its size and come in time order. The worst count and its place are kept over the whole run.
 */
#include "tests/flash/flashCounter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace flashcheck {

namespace {
// sRGB to linear light, one entry per byte value.
const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int c = 0; c < 256; ++c) {
      // Dark bytes lie on the curve's straight part: 10 (0.0392) is divided by 12.92, while 11
      // (0.0431) already takes the power.
      const float s = static_cast<float>(c) / 255.0f;
      t[static_cast<size_t>(c)] = s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table;
}
}  // namespace

// The weights add up to 1, so white gives 1 and luminance differences compare directly with
// changeThreshold.
float relativeLuminance(unsigned char r, unsigned char g, unsigned char b) {
  const auto& linear = linearTable();
  return 0.2126f * linear[r] + 0.7152f * linear[g] + 0.0722f * linear[b];
}

// A region is 85 x 64 blocks, or the whole frame where that is smaller. The clamps set the last
// column and row flush with the edge: a frame 284 blocks wide has regions at 0, 4, ... 196 and
// then 199.
void flashCounter::makeRegions() {
  regionBlocksX_ = std::min(blocksX_, regionWidth / block);
  regionBlocksY_ = std::min(blocksY_, regionHeight / block);
  constexpr int step = 4;  // blocks between neighbouring regions
  for (int y = 0;; y += step) {
    y = std::min(y, blocksY_ - regionBlocksY_);
    for (int x = 0;; x += step) {
      x = std::min(x, blocksX_ - regionBlocksX_);
      regions_.push_back(region{x, y, {}, 0});
      if (x == blocksX_ - regionBlocksX_) break;
    }
    if (y == blocksY_ - regionBlocksY_) break;
  }
}

void flashCounter::addFrame(const engine::Picture& frame, double timeMs) {
  const int bx = frame.width / block, by = frame.height / block;
  if (bx <= 0 || by <= 0) return;
  const bool first = regions_.empty();
  if (first) {
    blocksX_ = bx;
    blocksY_ = by;
    low_.assign(static_cast<size_t>(bx * by), 0);
    high_.assign(low_.size(), 0);
    makeRegions();
  }
  // This frame's changes per block, as summed-area tables (one row and column of zeros in front).
  const int w = blocksX_ + 1;
  up_.assign(static_cast<size_t>(w * (blocksY_ + 1)), 0);
  down_.assign(up_.size(), 0);
  for (int y = 0; y < blocksY_; ++y) {
    for (int x = 0; x < blocksX_; ++x) {
      float sum = 0;
      for (int py = 0; py < block; ++py) {
        const unsigned char* p = &frame.rgba[static_cast<size_t>(((y * block + py) * frame.width + x * block) * 4)];
        for (int px = 0; px < block; ++px, p += 4) sum += relativeLuminance(p[0], p[1], p[2]);
      }
      const float l = sum / (block * block);
      const size_t i = static_cast<size_t>(y * blocksX_ + x);
      int upHere = 0, downHere = 0;
      if (first) {
        low_[i] = high_[i] = l;
      } else if (l - low_[i] >= changeThreshold && low_[i] < darkerBelow) {
        // Both extremes restart at the new level, so the next change is measured from here. Slow
        // fades count too: from 0.20 through 0.25 to 0.31 the change falls on the last frame.
        upHere = 1;
        low_[i] = high_[i] = l;
      } else if (high_[i] - l >= changeThreshold && l < darkerBelow) {
        downHere = 1;
        low_[i] = high_[i] = l;
      } else {
        low_[i] = std::min(low_[i], l);
        high_[i] = std::max(high_[i], l);
      }
      const size_t s = static_cast<size_t>((y + 1) * w + x + 1);
      // The entry above and the one to the left both contain the diagonal one, so it is taken off
      // once.
      up_[s] = upHere + up_[s - 1] + up_[s - w] - up_[s - w - 1];
      down_[s] = downHere + down_[s - 1] + down_[s - w] - down_[s - w - 1];
    }
  }
  if (first) return;
  // For a full region this is a quarter of 5440 blocks, 1360.
  const int needed = static_cast<int>(std::ceil(areaFraction * static_cast<float>(regionBlocksX_ * regionBlocksY_)));
  auto inRegion = [&](const std::vector<int>& sat, const region& r) {
    const int x0 = r.x, y0 = r.y, x1 = r.x + regionBlocksX_, y1 = r.y + regionBlocksY_;
    return sat[static_cast<size_t>(y1 * w + x1)] - sat[static_cast<size_t>(y0 * w + x1)] -
           sat[static_cast<size_t>(y1 * w + x0)] + sat[static_cast<size_t>(y0 * w + x0)];
  };
  for (auto& r : regions_) {
    // The region's net change: content sliding or scrolling past brightens as much as it darkens
    // and is motion, not a flash; a flash brightens (or darkens) a quarter of the region at once.
    const int net = inRegion(up_, r) - inRegion(down_, r);
    // With 2000 blocks brighter and 1500 darker the net is 500, below 1360, so nothing is counted.
    const int direction = net >= needed ? 1 : net <= -needed ? -1 : 0;
    while (!r.transitions.empty() && timeMs - r.transitions.front() >= 1000) r.transitions.pop_front();
    // A rise spread over several frames counts once. Stored changes therefore alternate, which is
    // what lets the halving below count pairs: three changes make one flash.
    if (direction == 0 || direction == r.lastDirection) continue;
    r.lastDirection = direction;
    r.transitions.push_back(timeMs);
    const int flashes = static_cast<int>(r.transitions.size()) / 2;
    if (flashes > worst_) {
      worst_ = flashes;
      worstPlace_ = "region at " + std::to_string(r.x * block) + "," + std::to_string(r.y * block) + " px, " +
                    std::to_string(flashes) + " flashes in the second before " +
                    std::to_string(static_cast<long>(timeMs)) + " ms";
    }
  }
}

}  // namespace flashcheck
