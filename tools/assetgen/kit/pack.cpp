/*
 * Keeps a list of free rectangles that may overlap one another and cuts each placed rectangle out
 * of it. packRects puts the fixed spots down first, then takes the rest from largest to smallest
 * and picks for each the free rectangle that leaves the least room over. Every placement goes
 * through place before the next choice, since that choice reads the updated list.
 */
#include "kit/pack.hpp"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen::kit {

namespace {
struct Rect {
  int x, y, w, h;
};

// Shared edges count as inside, so two equal rectangles contain each other; the pruning in place
// has to allow for that.
bool contains(const Rect& a, const Rect& b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Splits every free rectangle that `used` overlaps into the up to four parts around it.
void place(std::vector<Rect>& free, const Rect& used) {
  std::vector<Rect> next;
  for (const Rect& f : free) {
    if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
      next.push_back(f);
      continue;
    }
    // The parts overlap at the corners: left and right keep the full height, top and bottom the
    // full width. Cutting 102 x 52 at (0, 0) out of 258 x 130 leaves (102, 0) 156 x 130 and (0,
    // 52) 258 x 78.
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
    if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
    if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
    if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
  }
  // Drop free rectangles contained in others.
  std::vector<Rect> pruned;
  for (std::size_t i = 0; i < next.size(); ++i) {
    bool inside = false;
    // Of several equal rectangles the first one stays; without the index test they would all
    // remove each other.
    for (std::size_t j = 0; j < next.size() && !inside; ++j)
      if (i != j && contains(next[j], next[i]) && !(contains(next[i], next[j]) && j > i)) inside = true;
    if (!inside) pruned.push_back(next[i]);
  }
  free = std::move(pruned);
}
}  // namespace

std::optional<std::vector<Spot>> packRects(const std::vector<RectSize>& sizes, int binW, int binH,
                                           int gutter) {
  // Each rectangle claims its size plus the gutter on the right and bottom; the bin grows by the
  // gutter so that the last column and row need none.
  std::vector<Rect> free{{0, 0, binW + gutter, binH + gutter}};
  std::vector<Spot> spots(sizes.size());
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t i : order)
    if (sizes[i].at) {
      Rect r{sizes[i].at->first, sizes[i].at->second, sizes[i].w + gutter, sizes[i].h + gutter};
      if (r.x < 0 || r.y < 0 || r.x + r.w > binW + gutter || r.y + r.h > binH + gutter) return std::nullopt;
      spots[i] = {r.x, r.y};
      place(free, r);
    }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto ka = std::max(sizes[a].w, sizes[a].h), kb = std::max(sizes[b].w, sizes[b].h);
    if (ka != kb) return ka > kb;
    return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
  });
  for (std::size_t i : order) {
    if (sizes[i].at) continue;
    const int w = sizes[i].w + gutter, h = sizes[i].h + gutter;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    Rect best{-1, -1, w, h};
    for (const Rect& f : free) {
      if (f.w < w || f.h < h) continue;
      const int shortSide = std::min(f.w - w, f.h - h), longSide = std::max(f.w - w, f.h - h);
      // The smaller leftover decides, then the larger one, then the topmost and leftmost position.
      // With those two parts free, a 32 x 32 claim leaves 98 at best in the first and 46 in the
      // second, so it goes to (0, 52).
      if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong) ||
          (shortSide == bestShort && longSide == bestLong &&
           (f.y < best.y || (f.y == best.y && f.x < best.x)))) {
        bestShort = shortSide;
        bestLong = longSide;
        best = {f.x, f.y, w, h};
      }
    }
    if (best.x < 0) return std::nullopt;
    spots[i] = {best.x, best.y};
    place(free, best);
  }
  return spots;
}

}  // namespace assetgen::kit
