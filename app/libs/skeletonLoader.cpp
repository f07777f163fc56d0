/*
 * Builds skeleton characters from a rig's JSON plus an atlas or an image sheet, and advances the
 * playing ones from a single frame listener. The two load paths differ only in the region finder
 * they make; both end in finishLoading, which poses the rig, wraps it in a group and lists the
 * handle. The list feeds onFrame until remove or cleanUp takes a handle out. Handles and the frame
 * listener reach the loader through weak copies of self_, so they may outlive it. Files are read
 * through the binding, so init has to come before loading.
 */
#include "app/libs/skeletonLoader.hpp"

#include <algorithm>

#include "app/libs/ImageSheet.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/runtime.hpp"

namespace app {

using engine::skeleton::AnimationState;
using engine::skeleton::AnimationStateData;
using engine::skeleton::Skeleton;
using engine::skeleton::SkeletonError;
using engine::skeleton::SkeletonView;

SkeletonEngineBinding SkeletonEngineBinding::forRuntime(engine::Runtime& runtime) {
  SkeletonEngineBinding binding;
  binding.readText = [](std::string_view path) -> std::optional<std::string> {
    engine::FileContents contents = engine::readWholeFile(engine::assetFile(path));
    if (contents.status != engine::ReadStatus::ok) return std::nullopt;
    return std::move(contents.bytes);
  };
  binding.loadImage = [](std::string_view path) -> std::shared_ptr<engine::skeleton::PageImage> {
    engine::TexturePtr texture = engine::loadTexture(path);
    if (!texture) return nullptr;
    return std::make_shared<engine::skeleton::TexturePageImage>(std::move(texture));
  };
  binding.addFrameListener = [&runtime](std::function<void(const engine::FrameEvent&)> listener) {
    return runtime.frames().add(std::move(listener));
  };
  return binding;
}

// ---- the handle ----

void SkeletonHandle::combineSkins(const std::map<std::string, std::string>& skins) {
  const auto& data = skeleton->data();
  // Filled completely before setSkin, so an unknown name throws while the skeleton still wears its
  // old skin. Skins are added in the order of the map's keys.
  auto combined = std::make_shared<engine::skeleton::Skin>("combinedSkin");
  for (const auto& [key, skinName] : skins) {
    auto skin = data.findSkin(skinName);
    if (!skin) throw SkeletonError(data.sourceName + ": skin '" + skinName + "' not found");
    combined->addAll(*skin);
  }
  skeleton->setSkin(std::move(combined));
}

void SkeletonHandle::changeAnimation(std::string_view name, const ChangeAnimationOptions& options) {
  // Each handle gets its own AnimationStateData in finishLoading, so this default does not reach
  // other skeletons.
  state->data().defaultMix = options.transitionTime;
  if (!state->current(0)) {
    state->setAnimation(0, name, options.loop, 0);
    playing = true;
  } else {
    // `playing` is left alone here: a stopped skeleton takes the new animation but stays frozen
    // until play().
    state->setAnimation(0, name, options.loop);
  }
}

void SkeletonHandle::stop() {
  playing = false;
}

void SkeletonHandle::play() {
  // A scene may still hold a handle that was removed; that one cannot be started again.
  if (live_) playing = true;
}

void SkeletonHandle::remove() {
  playing = false;
  // The lock fails once the loader is destroyed; there is no list to leave then, and the group is
  // still taken down.
  if (auto loader = loader_.lock()) (*loader)->forget(*this);
  live_ = false;
  if (group) group->removeSelf();
}

// ---- the loader ----

skeletonLoader::skeletonLoader() : self_(std::make_shared<skeletonLoader*>(this)) {}

skeletonLoader::~skeletonLoader() {
  frameSubscription_.remove();
}

void skeletonLoader::init(SkeletonEngineBinding binding) {
  cleanUp();
  binding_ = std::move(binding);
  skeletons_.clear();
  // Without this, the first step after a second init would span all the time since the previous
  // driver's last frame.
  lastFrameSeconds_.reset();
  std::weak_ptr<skeletonLoader*> weakSelf = self_;
  frameSubscription_ = binding_.addFrameListener([weakSelf](const engine::FrameEvent& event) {
    if (auto self = weakSelf.lock()) (*self)->onFrame(event);
  });
}

void skeletonLoader::cleanUp() {
  frameSubscription_.remove();
  // The list is emptied before the groups go, while the local vector keeps the handles alive
  // through the loop.
  auto listed = std::move(skeletons_);
  skeletons_.clear();
  for (const auto& handle : listed) {
    handle->playing = false;
    handle->live_ = false;
    if (handle->group) handle->group->removeSelf();
  }
}

void skeletonLoader::forget(const SkeletonHandle& handle) {
  // Matched by address, so forgetting a handle that is no longer listed does nothing.
  std::erase_if(skeletons_, [&](const SkeletonHandlePtr& listed) { return listed.get() == &handle; });
}

void skeletonLoader::onFrame(const engine::FrameEvent& event) {
  double now = event.time / 1000.0;
  // The first frame after init starts from here: no jump over the time spent loading.
  double step = lastFrameSeconds_ ? std::max(0.0, now - *lastFrameSeconds_) : 0.0;
  // Kept up to date even when nothing plays, so a skeleton resumed after a pause continues from
  // its pose instead of jumping. Frames at 2000 and 2016 ms give a step of 0.016 s.
  lastFrameSeconds_ = now;
  // A callback may load, remove or stop skeletons; walk a copy, and skip the ones gone meanwhile.
  std::vector<SkeletonHandlePtr> listed = skeletons_;
  for (const auto& handle : listed) {
    if (!handle->playing || !handle->isLive()) continue;
    // The order matters: advance the time, write the pose into the bones, then compute world
    // transforms from that pose.
    handle->state->update(static_cast<float>(step));
    handle->state->apply(*handle->skeleton);
    handle->skeleton->updateWorldTransform();
  }
}

std::string skeletonLoader::readRequired(const std::string& path) const {
  // An unset readText counts as an unreadable file, so callers meet one kind of error.
  std::optional<std::string> text = binding_.readText ? binding_.readText(path) : std::nullopt;
  if (!text) throw SkeletonError(path + ": file cannot be read");
  return std::move(*text);
}

SkeletonHandlePtr skeletonLoader::loadSkeletonFromAtlas(const AtlasSkeletonOptions& options) {
  std::string atlasText = readRequired(options.atlasFile);
  std::string folder = options.atlasImagePath;
  auto loadImage = binding_.loadImage;
  // Folder and page name are joined as they stand: "rigs/" and "a.png" give "rigs/a.png", while
  // "rigs" would give "rigsa.png".
  engine::skeleton::Atlas atlas =
      engine::skeleton::readAtlas(atlasText, options.atlasFile, [&](const engine::skeleton::AtlasPage& page) {
        return loadImage ? loadImage(folder + page.name) : nullptr;
      });
  // Refers to the local atlas, so the finder is valid only until this function returns.
  engine::skeleton::RegionFinder regions = [&atlas](std::string_view name) { return atlas.findRegion(name); };
  return finishLoading(regions, {options.skeletonJson, options.displayGroup, options.scale, options.x,
                                 options.y, options.animationName, options.loop, options.autoplay});
}

SkeletonHandlePtr skeletonLoader::loadSkeletonFromImageSheet(const ImageSheetSkeletonOptions& options) {
  ImageSheet sheet = ImageSheet::create(options.imageSheetInfo, options.imageSheet, binding_.loadImage,
                                        options.imageSheetSubdir);
  engine::skeleton::RegionFinder regions = [&sheet](std::string_view name) { return sheet.findRegion(name); };
  return finishLoading(regions, {options.skeletonJson, options.displayGroup, options.scale, options.x,
                                 options.y, options.animationName, options.loop, options.autoplay});
}

SkeletonHandlePtr skeletonLoader::finishLoading(const engine::skeleton::RegionFinder& regions,
                                                const Common& common) {
  // `common` holds references into the caller's options and must not be kept beyond this call.
  if (!common.displayGroup) throw SkeletonError(common.skeletonJson + ": no displayGroup to load into");
  auto data = engine::skeleton::readSkeletonData(readRequired(common.skeletonJson), common.skeletonJson,
                                                 regions, common.scale);
  auto handle = std::make_shared<SkeletonHandle>();
  handle->skeleton = std::make_shared<Skeleton>(data);
  // Rigs are drawn y-up; the screen is y-down.
  handle->skeleton->setFlip(false, true);
  handle->skeleton->updateWorldTransform();
  handle->state = std::make_shared<AnimationState>(std::make_shared<AnimationStateData>(data));
  if (!common.animationName.empty()) {
    handle->state->setAnimation(0, common.animationName, common.loop);
    // Posed now, shown from the first frame it plays: until then the world stays in setup pose.
    handle->state->apply(*handle->skeleton);
  }
  handle->view = SkeletonView::create(handle->skeleton);
  handle->group = SkeletonGroup::create();
  handle->group->name = common.skeletonJson;
  handle->group->insert(handle->view);
  // Weak links, because the handle owns the group and the state; a strong one back to the handle
  // would form a cycle that is never freed.
  handle->group->skeletonCallback = handle;
  handle->group->stateCallback = handle->state;
  handle->group->x = common.x;
  handle->group->y = common.y;
  handle->playing = common.autoplay;
  handle->loader_ = self_;
  // Showing and listing come last, so a failure above, such as a missing file, leaves neither a
  // group on screen nor a handle in the list.
  common.displayGroup->insert(handle->group);
  skeletons_.push_back(handle);
  return handle;
}

}  // namespace app
