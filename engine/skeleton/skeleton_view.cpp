/*
 * Shows a skeleton through a cached mesh. Measuring and drawing both go through refresh first,
 * which rebuilds when the skeleton's revision or the tint differs from the ones last built. The
 * texture list runs parallel to the mesh's batches, and draw relies on that.
 */
#include "engine/skeleton/skeleton_view.hpp"

#include <span>

#include "engine/skeleton/error.hpp"

namespace engine::skeleton {

PageLoader texturePageLoader(std::string folder) {
  // Folder and page name are joined as they are, so the folder must end with its own separator.
  return [folder = std::move(folder)](const AtlasPage& page) -> std::shared_ptr<PageImage> {
    TexturePtr texture = loadTexture(folder + page.name);
    if (!texture) return nullptr;
    return std::make_shared<TexturePageImage>(std::move(texture));
  };
}

std::shared_ptr<SkeletonView> SkeletonView::create(std::shared_ptr<const Skeleton> skeleton) {
  return std::make_shared<SkeletonView>(std::move(skeleton));
}

SkeletonView::SkeletonView(std::shared_ptr<const Skeleton> skeleton) : skeleton_(std::move(skeleton)) {
  // Checked once here, since the other methods dereference the pointer without a test.
  if (!skeleton_) throw SkeletonError("skeleton view: no skeleton");
}

void SkeletonView::refresh() const {
  // The built_ flag forces the first build, when a skeleton at revision 0 with a white tint would
  // already match the initial values.
  if (built_ && builtRevision_ == skeleton_->revision() && builtTint_ == tint) return;
  mesh_.build(*skeleton_, {tint.r, tint.g, tint.b, tint.a});
  textures_.clear();
  for (const MeshBatch& batch : mesh_.batches()) {
    auto* picture = batch.page ? dynamic_cast<const TexturePageImage*>(batch.page->image.get()) : nullptr;
    // A null is stored too, so that index i means the same batch in both lists.
    textures_.push_back(picture ? picture->texture : nullptr);
  }
  builtRevision_ = skeleton_->revision();
  builtTint_ = tint;
  built_ = true;
  ++rebuilds_;
}

Bounds SkeletonView::localBounds() const {
  refresh();
  auto box = mesh_.bounds();
  return {box.minX, box.minY, box.maxX, box.maxY};
}

void SkeletonView::draw(DrawContext& context) const {
  refresh();
  std::span<const LocalVertex> vertices(mesh_.vertices());
  std::span<const std::uint32_t> indices(mesh_.indices());
  const auto& batches = mesh_.batches();
  for (size_t i = 0; i < batches.size(); ++i) {
    // A page without a texture (no picture loader) has nothing to draw with.
    if (!textures_[i]) continue;
    const MeshBatch& batch = batches[i];
    // Indices count from the batch's own first vertex, so they fit only this slice of the
    // vertices.
    context.emit(textures_[i], vertices.subspan(batch.firstVertex, batch.vertexCount),
                 indices.subspan(batch.firstIndex, batch.indexCount));
  }
}

}  // namespace engine::skeleton
