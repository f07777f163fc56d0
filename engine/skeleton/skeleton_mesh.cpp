/*
 * Turns a posed skeleton into quads, written as vertices, indices and batches. The build walks the
 * slots in order and appends, so slot order becomes draw order. The bounds come from whatever
 * vertices the last build left.
 */
#include "engine/skeleton/skeleton_mesh.hpp"

#include <algorithm>

namespace engine::skeleton {

void SkeletonMesh::build(const Skeleton& skeleton, const Color& tint) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  const auto& slots = skeleton.slots();
  const auto& slotData = skeleton.data().slots;
  const auto& bones = skeleton.bones();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    if (!slot.attachment) continue;
    const RegionAttachment& attachment = *slot.attachment;
    // Alpha is tested after the multiplication, so a zero in the slot, the attachment or the tint
    // is enough to drop the quad.
    Color color = slot.color * attachment.color * tint;
    if (color.a <= 0) continue;
    const Bone& bone = bones[static_cast<size_t>(slotData[i].bone)];
    // Only the latest batch is compared: pages A, A, B, A give three batches, because joining the
    // last quad to the first batch would draw it before B.
    if (batches_.empty() || batches_.back().page != attachment.page)
      batches_.push_back({attachment.page, static_cast<uint32_t>(vertices_.size()), 0,
                          static_cast<uint32_t>(indices_.size()), 0});
    MeshBatch& batch = batches_.back();
    // Taken before vertexCount grows below. The second quad of a batch has base 4 and writes 4, 5,
    // 6, 6, 7, 4.
    uint32_t base = batch.vertexCount;
    for (int corner = 0; corner < 4; ++corner) {
      MeshVertex vertex;
      bone.localToWorld(attachment.corners[corner * 2], attachment.corners[corner * 2 + 1], vertex.x,
                        vertex.y);
      vertex.u = attachment.uvs[corner * 2];
      vertex.v = attachment.uvs[corner * 2 + 1];
      vertex.color = color;
      vertices_.push_back(vertex);
    }
    // Corners go bottom-left, top-left, top-right, bottom-right: two triangles.
    for (uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(base + offset);
    batch.vertexCount += 4;
    batch.indexCount += 6;
  }
}

SkeletonMesh::Bounds SkeletonMesh::bounds() const {
  if (vertices_.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the skeleton lies away from
  // it.
  Bounds box{vertices_[0].x, vertices_[0].y, vertices_[0].x, vertices_[0].y};
  for (const MeshVertex& vertex : vertices_) {
    box.minX = std::min(box.minX, vertex.x);
    box.minY = std::min(box.minY, vertex.y);
    box.maxX = std::max(box.maxX, vertex.x);
    box.maxY = std::max(box.maxY, vertex.y);
  }
  return box;
}

}  // namespace engine::skeleton
