/*
 * Collects triangles into one vertex array, one index array and batches that slice the indices.
 * Both ways of adding vertices end in addIndices, which makes a caller's local indices list-wide
 * and either lengthens the last batch or opens a new one. Comparison goes in two steps:
 * drawsSameTrianglesAs checks the structure, and sameAs then checks the vertices.
 */
#include "engine/gfx/draw_list.hpp"

#include <cmath>
#include <cstring>

#include <algorithm>

namespace engine {
namespace {

bool sameClip(const std::optional<Bounds>& a, const std::optional<Bounds>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b;
}

std::uint8_t channel(float f) {
  // Clamped first, since converting a float out of the byte's range is undefined. Adding 0.5
  // rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
  return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void setVertexColor(Vertex& v, Color c) {
  v.r = channel(c.r);
  v.g = channel(c.g);
  v.b = channel(c.b);
  v.a = channel(c.a);
}

void DrawList::add(const TexturePtr& texture, const std::optional<Bounds>& clip,
                   std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
  if (indices.empty()) return;
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  addIndices(texture, clip, base, indices);
}

std::span<Vertex> DrawList::append(const TexturePtr& texture, const std::optional<Bounds>& clip,
                                   std::size_t vertexCount, std::span<const std::uint32_t> indices) {
  if (indices.empty()) return {};
  auto base = static_cast<std::uint32_t>(vertices_.size());
  // Growing the vector may move its storage, so the span is built after this, and one from an
  // earlier call must no longer be written.
  vertices_.resize(base + vertexCount);
  addIndices(texture, clip, base, indices);
  return {vertices_.data() + base, vertexCount};
}

// `base` is the vertex count from before the caller's vertices went in: with 4 already there, a
// quad's 0, 1, 2, 0, 2, 3 is stored as 4, 5, 6, 4, 6, 7.
void DrawList::addIndices(const TexturePtr& texture, const std::optional<Bounds>& clip, std::uint32_t base,
                          std::span<const std::uint32_t> indices) {
  auto first = static_cast<std::uint32_t>(indices_.size());
  if (indices.size() <= 12) {
    // A quad or two (sprites, shapes): a push_back each costs less than sizing the vector.
    for (auto i : indices) indices_.push_back(base + i);
  } else {
    // Whole meshes: sized once and filled by a plain loop that vectorises.
    indices_.resize(first + indices.size());
    std::uint32_t* out = indices_.data() + first;
    for (std::size_t k = 0; k < indices.size(); ++k) out[k] = base + indices[k];
  }
  if (!batches_.empty()) {
    DrawBatch& last = batches_.back();
    // Id 0 stands for no texture, so untextured runs merge too. Only the last batch is tried:
    // joining an earlier one would change the drawing order and split its run of indices.
    std::uint64_t lastId = last.texture ? last.texture->id() : 0, id = texture ? texture->id() : 0;
    if (lastId == id && sameClip(last.clip, clip)) {
      last.indexCount += static_cast<std::uint32_t>(indices.size());
      return;
    }
  }
  batches_.push_back({texture, clip, first, static_cast<std::uint32_t>(indices.size())});
}

void DrawList::addQuad(const TexturePtr& texture, const std::optional<Bounds>& clip, const Point corners[4],
                       const Bounds& uv, Color color) {
  Vertex v[4];
  const float us[4] = {uv.xMin, uv.xMax, uv.xMax, uv.xMin};
  const float vs[4] = {uv.yMin, uv.yMin, uv.yMax, uv.yMax};
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[i].x;
    v[i].y = corners[i].y;
    v[i].u = us[i];
    v[i].v = vs[i];
    setVertexColor(v[i], color);
  }
  // Both triangles share the diagonal from corner 0 to corner 2, the pattern coversOpaquely looks
  // for.
  static constexpr std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
  add(texture, clip, v, quad);
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

bool DrawList::drawsSameTrianglesAs(const DrawList& other) const {
  if (vertices_.size() != other.vertices_.size() || indices_ != other.indices_ ||
      batches_.size() != other.batches_.size())
    return false;
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const DrawBatch &a = batches_[i], &b = other.batches_[i];
    if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) return false;
    if (a.clip.has_value() != b.clip.has_value()) return false;
    if (a.clip && (a.clip->xMin != b.clip->xMin || a.clip->yMin != b.clip->yMin || a.clip->xMax != b.clip->xMax ||
                   a.clip->yMax != b.clip->yMax))
      return false;
  }
  return true;
}

bool DrawList::sameAs(const DrawList& other, float tolerance) const {
  if (!drawsSameTrianglesAs(other)) return false;
  if (tolerance <= 0) {
    // Vertex has no padding: its bytes are its values.
    static_assert(sizeof(Vertex) == 5 * sizeof(float));
    // Stricter than comparing values: 0.0 and -0.0 differ here. An empty vector's data() may be
    // null, which memcmp must not be given.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
  }
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex &a = vertices_[i], &b = other.vertices_[i];
    // The tolerance holds for each axis on its own: with 0.5, an x of 10 matches 10.4 but not
    // 10.6. Colours and texture coordinates must be equal.
    if (std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance || a.r != b.r || a.g != b.g ||
        a.b != b.b || a.a != b.a || a.u != b.u || a.v != b.v)
      return false;
  }
  return true;
}

}  // namespace engine
