#pragma once
// The triangles of a posed skeleton: one textured quad per visible region, in draw order,
// cut into batches wherever the atlas page changes. The drawing layer submits the batches.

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
  uint32_t firstVertex = 0, vertexCount = 0;  ///< into SkeletonMesh::vertices
  uint32_t firstIndex = 0, indexCount = 0;    ///< into SkeletonMesh::indices
};

/// Rebuilt from a skeleton when it changed; keeps its buffers between builds (no allocations
/// once they have grown).
class SkeletonMesh {
 public:
  /// Builds every visible region of `skeleton` (slot colour × attachment colour × `tint`);
  /// slots whose colour has alpha 0 are left out.
  void build(const Skeleton& skeleton, const Color& tint = {});

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }
  /// How many quads the last build made.
  size_t quadCount() const { return vertices_.size() / 4; }

  /// The bounding box of all vertices (empty mesh: all zero).
  struct Bounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  Bounds bounds() const;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<MeshBatch> batches_;
};

}  // namespace engine::skeleton
