#pragma once
// Drawing a skeleton in the display tree: a display object that emits one textured quad per
// visible region, batched per atlas page, tinted by its slot colours, its own tint and the
// alpha of its parents. It rebuilds its triangles only when the skeleton changed.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/draw_context.hpp"
#include "engine/display/object.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_mesh.hpp"

namespace engine::skeleton {

/// An atlas page whose picture is an engine texture.
struct TexturePageImage : PageImage {
  explicit TexturePageImage(TexturePtr texture) : texture(std::move(texture)) {}
  TexturePtr texture;
};

/// A page loader that loads each page as the texture of asset path `folder` + page name
/// ("chars/images/" + "fox.png"); a missing picture fails the atlas load.
PageLoader texturePageLoader(std::string folder);

/// The display object of one skeleton. Its local coordinates are the skeleton's (y down once the
/// skeleton is flipped in y); anchors do not move it. Event thread only.
class SkeletonView : public DisplayObject {
 public:
  /// Shares `skeleton` with its owner (the view keeps it alive while it is shown).
  static std::shared_ptr<SkeletonView> create(std::shared_ptr<const Skeleton> skeleton);
  explicit SkeletonView(std::shared_ptr<const Skeleton> skeleton);

  const Skeleton& skeleton() const { return *skeleton_; }
  /// Multiplies every region's colour (white: as drawn).
  engine::Color tint{1, 1, 1, 1};

  /// The box around every visible region, in local coordinates.
  Bounds localBounds() const override;
  float width() const override { return localBounds().width(); }
  float height() const override { return localBounds().height(); }
  void draw(DrawContext& context) const override;

  /// How many times the triangles were rebuilt (a stopped skeleton does not rebuild).
  long rebuildCount() const { return rebuilds_; }

 private:
  // Brings the cached triangles up to the skeleton's revision and the tint.
  void refresh() const;

  std::shared_ptr<const Skeleton> skeleton_;
  mutable BasicSkeletonMesh<LocalVertex> mesh_;
  mutable std::vector<TexturePtr> textures_;  // one per batch
  mutable unsigned long builtRevision_ = 0;
  mutable engine::Color builtTint_{1, 1, 1, 1};
  mutable bool built_ = false;
  mutable long rebuilds_ = 0;
};

}  // namespace engine::skeleton
