#pragma once
// The draw list: textured, coloured triangles in content units, batched by texture and clip.
// Built from the display tree each frame; the renderer only submits it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/geometry.hpp"
#include "engine/gfx/texture.hpp"

namespace engine {

/// One vertex: position in content units, colour as 0–255 (straight alpha), texture coords 0–1.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

/// A run of triangles sharing a texture (or none: plain colour) and a clip box.
struct DrawBatch {
  TexturePtr texture;            ///< nullptr draws untextured colour
  std::optional<Bounds> clip;    ///< content-unit box the triangles are cut to, or none
  std::uint32_t firstIndex = 0;  ///< into DrawList::indices
  std::uint32_t indexCount = 0;
};

/// The triangles of one frame. Single-threaded; cleared and refilled per frame.
class DrawList {
 public:
  /// Appends triangles: `indices` are relative to `vertices`. Merges with the last batch when the
  /// texture and clip match.
  void add(const TexturePtr& texture, const std::optional<Bounds>& clip, std::span<const Vertex> vertices,
           std::span<const std::uint32_t> indices);
  /// The same for a caller that writes the vertices in place: returns room for `vertexCount`
  /// of them to fill before the next change of the list (empty, adding nothing, when `indices` is).
  std::span<Vertex> append(const TexturePtr& texture, const std::optional<Bounds>& clip,
                           std::size_t vertexCount, std::span<const std::uint32_t> indices);
  /// Appends a quad given its four corners (clockwise from top-left) with uv box u0,v0,u1,v1.
  void addQuad(const TexturePtr& texture, const std::optional<Bounds>& clip, const Point corners[4],
               const Bounds& uv, Color color);
  void clear();

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  /// True when `other` draws the same picture: the same indices, textures, clips, colours and
  /// texture coordinates, and every vertex within `tolerance` content units of its place there
  /// (textures never change once made, so the same texture is the same pixels).
  bool sameAs(const DrawList& other, float tolerance = 0) const;
  /// True when `other` draws the same triangles in the same order, with the same textures and
  /// clips: only where the vertices are and their colours and texture coordinates may differ.
  bool drawsSameTrianglesAs(const DrawList& other) const;

 private:
  // Appends `indices` shifted by `base` and merges them into the last batch where they may.
  void addIndices(const TexturePtr& texture, const std::optional<Bounds>& clip, std::uint32_t base,
                  std::span<const std::uint32_t> indices);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
};

/// Converts a colour (fractions, clamped) to the vertex's 0–255 channels.
void setVertexColor(Vertex& v, Color c);

}  // namespace engine
