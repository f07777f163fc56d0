#pragma once
// The triangles of a posed skeleton: one textured quad per visible region, in draw order,
// cut into batches wherever the atlas page changes. The drawing layer submits the batches.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/skeleton/skeleton.hpp"

namespace engine::skeleton {

/// A corner: position in the skeleton's space (flips applied), texture coordinate, colour.
struct MeshVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color color;
};

/// A run of consecutive quads on one page. Its indices count from its own first vertex.
struct MeshBatch {
  std::shared_ptr<const AtlasPage> page;
  uint32_t firstVertex = 0, vertexCount = 0;  ///< into the mesh's vertices
  uint32_t firstIndex = 0, indexCount = 0;    ///< into the mesh's indices
};

/// The bounding box of a mesh (all zero when empty).
struct MeshBounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

/// Rebuilt from a skeleton when it changed; keeps its buffers between builds (no allocations
/// once they have grown). `Vertex` has x, y, u, v and a colour of four floats (r, g, b, a), so
/// that the drawing layer can build straight into its own vertex type.
template <class Vertex>
class BasicSkeletonMesh {
 public:
  /// Builds every visible region of `skeleton` (slot colour × attachment colour × `tint`);
  /// slots whose colour has alpha 0 are left out.
  void build(const Skeleton& skeleton, const Color& tint = {});

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }
  /// How many quads the last build made.
  size_t quadCount() const { return vertices_.size() / 4; }
  MeshBounds bounds() const;

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<MeshBatch> batches_;
  std::vector<uint32_t> indexedLayout_;  // vertexCount of each batch that indices_ was written for
};

using SkeletonMesh = BasicSkeletonMesh<MeshVertex>;

template <class Vertex>
void BasicSkeletonMesh<Vertex>::build(const Skeleton& skeleton, const Color& tint) {
  const auto& slots = skeleton.slots();
  const auto& slotData = skeleton.data().slots;
  const auto& bones = skeleton.bones();
  vertices_.resize(slots.size() * 4);  // at most one quad per slot; trimmed below
  batches_.clear();
  size_t vertexCount = 0, indexCount = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    if (!slot.attachment) continue;
    const RegionAttachment& attachment = *slot.attachment;
    Color color = slot.color * attachment.color * tint;
    if (color.a <= 0) continue;
    const Bone& bone = bones[static_cast<size_t>(slotData[i].bone)];
    if (batches_.empty() || batches_.back().page != attachment.page)
      batches_.push_back(
          {attachment.page, static_cast<uint32_t>(vertexCount), 0, static_cast<uint32_t>(indexCount), 0});
    MeshBatch& batch = batches_.back();
    for (int corner = 0; corner < 4; ++corner) {
      Vertex& vertex = vertices_[vertexCount++];
      bone.localToWorld(attachment.corners[corner * 2], attachment.corners[corner * 2 + 1], vertex.x,
                        vertex.y);
      vertex.u = attachment.uvs[corner * 2];
      vertex.v = attachment.uvs[corner * 2 + 1];
      vertex.color = {color.r, color.g, color.b, color.a};
    }
    batch.vertexCount += 4;
    batch.indexCount += 6;
    indexCount += 6;
  }
  vertices_.resize(vertexCount);
  // The indices depend only on how many quads each batch holds, which seldom changes between
  // frames: write them only when it did.
  bool sameLayout =
      indexedLayout_.size() == batches_.size() &&
      std::equal(batches_.begin(), batches_.end(), indexedLayout_.begin(),
                 [](const MeshBatch& batch, uint32_t count) { return batch.vertexCount == count; });
  if (sameLayout) return;
  indices_.resize(indexCount);
  indexedLayout_.clear();
  for (const MeshBatch& batch : batches_) {
    // Corners go bottom-left, top-left, top-right, bottom-right: two triangles per quad.
    uint32_t* out = indices_.data() + batch.firstIndex;
    for (uint32_t base = 0; base < batch.vertexCount; base += 4)
      for (uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) *out++ = base + offset;
    indexedLayout_.push_back(batch.vertexCount);
  }
}

template <class Vertex>
MeshBounds BasicSkeletonMesh<Vertex>::bounds() const {
  if (vertices_.empty()) return {};
  MeshBounds box{vertices_[0].x, vertices_[0].y, vertices_[0].x, vertices_[0].y};
  for (const Vertex& vertex : vertices_) {
    box.minX = std::min(box.minX, vertex.x);
    box.minY = std::min(box.minY, vertex.y);
    box.maxX = std::max(box.maxX, vertex.x);
    box.maxY = std::max(box.maxY, vertex.y);
  }
  return box;
}

}  // namespace engine::skeleton
