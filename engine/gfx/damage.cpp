#include "engine/gfx/damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Pixels a box of content units may touch, one pixel wider on each side: sampling and the
// rasteriser's rounding may colour the pixel next to an edge.
PixelBox touchedPixels(float xMin, float yMin, float xMax, float yMax, const PixelMapping& map) {
  const int x0 = static_cast<int>(std::floor((xMin - map.originX) * map.scale)) - 1;
  const int y0 = static_cast<int>(std::floor((yMin - map.originY) * map.scale)) - 1;
  const int x1 = static_cast<int>(std::ceil((xMax - map.originX) * map.scale)) + 1;
  const int y1 = static_cast<int>(std::ceil((yMax - map.originY) * map.scale)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// The batch's clip in pixels, rounded outwards as the back end sets it; the whole area without one.
PixelBox clipOf(const DrawBatch& batch, const PixelMapping& map) {
  const PixelBox area{0, 0, map.width, map.height};
  if (!batch.clip) return area;
  const Bounds& c = *batch.clip;
  const int x0 = static_cast<int>(std::floor((c.xMin - map.originX) * map.scale));
  const int y0 = static_cast<int>(std::floor((c.yMin - map.originY) * map.scale));
  const int x1 = static_cast<int>(std::ceil((c.xMax - map.originX) * map.scale));
  const int y1 = static_cast<int>(std::ceil((c.yMax - map.originY) * map.scale));
  return PixelBox::intersect(area, {x0, y0, x1 - x0, y1 - y0});
}

PixelBox triangleBox(const std::vector<Vertex>& v, const std::uint32_t* corner, const PixelMapping& map) {
  const Vertex &a = v[corner[0]], &b = v[corner[1]], &c = v[corner[2]];
  return touchedPixels(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                       std::max({a.y, b.y, c.y}), map);
}

bool sameVertex(const Vertex& a, const Vertex& b) {
  static_assert(sizeof(Vertex) == 5 * sizeof(float));  // no padding: its bytes are its values
  return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
}

// Adds a box to the set, merging it with any box that drawing together costs no more pixels than
// drawing both apart (overlapping ones, mostly), until no such pair is left.
void addBox(std::vector<PixelBox>& boxes, PixelBox box) {
  if (box.isEmpty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox both = PixelBox::unite(boxes[i], box);
      if (both.area() <= boxes[i].area() + box.area()) {
        box = both;
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  boxes.push_back(box);
}

// Merges the pair whose union adds the fewest pixels until at most `count` boxes are left.
void reduceTo(std::vector<PixelBox>& boxes, std::size_t count) {
  while (boxes.size() > std::max<std::size_t>(count, 1)) {
    std::size_t bestI = 0, bestJ = 1;
    long bestCost = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const long cost = PixelBox::unite(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
        if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
      }
    const PixelBox both = PixelBox::unite(boxes[bestI], boxes[bestJ]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestI));
    addBox(boxes, both);
  }
}

}  // namespace

PixelBox PixelBox::unite(const PixelBox& a, const PixelBox& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

PixelBox PixelBox::intersect(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox pixelBoundsOf(const DrawList& list, const DrawBatch& batch, const PixelMapping& map) {
  const auto& v = list.vertices();
  const std::uint32_t* index = list.indices().data() + batch.firstIndex;
  PixelBox box;
  for (std::uint32_t k = 0; k + 2 < batch.indexCount; k += 3)
    box = PixelBox::unite(box, triangleBox(v, index + k, map));
  return PixelBox::intersect(box, clipOf(batch, map));
}

std::optional<std::vector<PixelBox>> changedAreas(const DrawList& before, const DrawList& after,
                                                  const PixelMapping& map, std::size_t maxBoxes) {
  if (!after.drawsSameTrianglesAs(before)) return std::nullopt;
  const auto &was = before.vertices(), &is = after.vertices();
  std::vector<bool> moved(is.size());
  bool anyMoved = false;
  for (std::size_t i = 0; i < is.size(); ++i) anyMoved |= (moved[i] = !sameVertex(was[i], is[i]));
  std::vector<PixelBox> boxes;
  if (!anyMoved) return boxes;
  const auto& indices = after.indices();
  for (const DrawBatch& batch : after.batches()) {
    const PixelBox clip = clipOf(batch, map);
    for (std::uint32_t k = batch.firstIndex; k + 2 < batch.firstIndex + batch.indexCount; k += 3) {
      const std::uint32_t* corner = indices.data() + k;
      if (!moved[corner[0]] && !moved[corner[1]] && !moved[corner[2]]) continue;
      // Where it was shows what is under it now; where it is shows it.
      addBox(boxes, PixelBox::intersect(triangleBox(was, corner, map), clip));
      addBox(boxes, PixelBox::intersect(triangleBox(is, corner, map), clip));
    }
  }
  reduceTo(boxes, maxBoxes);
  // Drawing most of the area box by box costs more than drawing it once.
  long changed = 0;
  for (const PixelBox& box : boxes) changed += box.area();
  if (changed * 4 >= static_cast<long>(map.width) * map.height * 3) return std::nullopt;
  return boxes;
}

bool drawsOpaquely(const DrawList& list, const DrawBatch& batch) {
  if (batch.texture && !batch.texture->isOpaque()) return false;
  const auto& v = list.vertices();
  const std::uint32_t* index = list.indices().data() + batch.firstIndex;
  for (std::uint32_t k = 0; k < batch.indexCount; ++k)
    if (v[index[k]].a != 255) return false;
  return true;
}

bool coversOpaquely(const DrawList& list, const PixelBox& box, const PixelMapping& map) {
  if (list.batches().empty()) return box.isEmpty();
  const DrawBatch& first = list.batches().front();
  if (!clipOf(first, map).contains(box) || !drawsOpaquely(list, first)) return false;
  // Look for two triangles that together make an upright rectangle over the box: four corners,
  // the two they share opposite each other.
  const auto& v = list.vertices();
  const std::uint32_t* index = list.indices().data() + first.firstIndex;
  for (std::uint32_t k = 0; k + 5 < first.indexCount; k += 6) {
    const Vertex* t[2][3] = {{&v[index[k]], &v[index[k + 1]], &v[index[k + 2]]},
                             {&v[index[k + 3]], &v[index[k + 4]], &v[index[k + 5]]}};
    float xs[2] = {t[0][0]->x, t[0][0]->x}, ys[2] = {t[0][0]->y, t[0][0]->y};
    for (auto& triangle : t)
      for (const Vertex* c : triangle) {
        xs[0] = std::min(xs[0], c->x), xs[1] = std::max(xs[1], c->x);
        ys[0] = std::min(ys[0], c->y), ys[1] = std::max(ys[1], c->y);
      }
    bool upright = xs[0] < xs[1] && ys[0] < ys[1];
    int shared = 0, sharedCorners[2][2] = {};
    for (auto& triangle : t)
      for (const Vertex* c : triangle) upright &= (c->x == xs[0] || c->x == xs[1]) && (c->y == ys[0] || c->y == ys[1]);
    if (!upright) continue;
    bool distinct = true;  // each triangle has three different corners
    for (auto& triangle : t)
      for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
          distinct &= triangle[i]->x != triangle[j]->x || triangle[i]->y != triangle[j]->y;
    if (!distinct) continue;
    for (const Vertex* a : t[0])
      for (const Vertex* b : t[1])
        if (a->x == b->x && a->y == b->y) {
          if (shared < 2) sharedCorners[shared][0] = a->x == xs[1], sharedCorners[shared][1] = a->y == ys[1];
          ++shared;
        }
    if (shared != 2 || sharedCorners[0][0] == sharedCorners[1][0] || sharedCorners[0][1] == sharedCorners[1][1])
      continue;
    // The pixels whose centres lie inside the rectangle (one on an edge may go either way).
    const int x0 = static_cast<int>(std::floor((xs[0] - map.originX) * map.scale - 0.5f)) + 1;
    const int y0 = static_cast<int>(std::floor((ys[0] - map.originY) * map.scale - 0.5f)) + 1;
    const int x1 = static_cast<int>(std::ceil((xs[1] - map.originX) * map.scale - 0.5f));
    const int y1 = static_cast<int>(std::ceil((ys[1] - map.originY) * map.scale - 0.5f));
    if (PixelBox{x0, y0, x1 - x0, y1 - y0}.contains(box)) return true;
  }
  return false;
}

}  // namespace engine
