#pragma once
// skeletonLoader: loads the scene's skeleton characters into display groups, keeps the list of
// them, drives every playing one once per frame, and gives each a few handy operations.
// A scene calls init in its create and cleanUp when it leaves. Event thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/skeleton/runtime.hpp"
#include "engine/skeleton/skeleton_view.hpp"
#include "engine/time/frames.hpp"

namespace engine {
class Runtime;
}

namespace app {

class SkeletonHandle;
class skeletonLoader;

/// What the loader needs of the engine; tests give their own.
struct SkeletonEngineBinding {
  /// The text of a resource file, or nothing when it cannot be read.
  std::function<std::optional<std::string>(std::string_view path)> readText;
  /// The page picture of a texture asset path, or null when it is missing.
  std::function<std::shared_ptr<engine::skeleton::PageImage>(std::string_view path)> loadImage;
  /// Adds a per-frame listener (frame time in ms since launch); returns its handle.
  std::function<engine::Subscription(std::function<void(const engine::FrameEvent&)>)> addFrameListener;

  /// The engine's own: resource files, the texture cache and the frame events of `runtime`
  /// (which outlives the loader's use of it).
  static SkeletonEngineBinding forRuntime(engine::Runtime& runtime);
};

/// The display group of a skeleton: named after its JSON path, it leads back to the handle and
/// the animation state, so that a touch handler given only the group reaches both.
class SkeletonGroup : public engine::Group {
 public:
  static std::shared_ptr<SkeletonGroup> create() { return std::make_shared<SkeletonGroup>(); }
  /// The handle (empty once the handle is gone).
  std::weak_ptr<SkeletonHandle> skeletonCallback;
  /// The animation state.
  std::weak_ptr<engine::skeleton::AnimationState> stateCallback;
};

/// Options of changeAnimation.
struct ChangeAnimationOptions {
  bool loop = false;
  float transitionTime = 0.2f;  ///< seconds of crossfade; becomes the skeleton's default
};

/// One loaded skeleton: the runtime's skeleton with its group, its animation state and the
/// operations scenes use. Shared by the loader's list and the scene.
class SkeletonHandle : public std::enable_shared_from_this<SkeletonHandle> {
 public:
  /// Where the skeleton draws itself; move, scale or hide it to move, scale or hide the character.
  std::shared_ptr<SkeletonGroup> group;
  /// The animation state; scenes may set its completion listener.
  std::shared_ptr<engine::skeleton::AnimationState> state;
  /// The posed skeleton (bones, slots, skins).
  std::shared_ptr<engine::skeleton::Skeleton> skeleton;
  /// The display object inside `group` that draws the skeleton.
  std::shared_ptr<engine::skeleton::SkeletonView> view;
  /// True while the per-frame driver advances this skeleton.
  bool playing = false;

  /// Builds the skin "combinedSkin" from every named skin (the map's values; its keys are the
  /// caller's) and makes it the only skin: slots whose setup attachment the combined skin has
  /// show it, other slots keep what they show. Throws SkeletonError for an unknown skin.
  void combineSkins(const std::map<std::string, std::string>& skins);
  /// Sets an animation on track 0, crossfading over transitionTime (which becomes the default);
  /// on an empty track without a crossfade, and the skeleton starts playing. Throws SkeletonError
  /// for an unknown animation.
  void changeAnimation(std::string_view name, const ChangeAnimationOptions& options = {});
  /// Freezes the skeleton in its pose (no advancing, no redrawing).
  void stop();
  /// Lets the driver advance it again.
  void play();
  /// Stops it, takes it out of the loader's list and its group out of the display.
  void remove();
  /// True from loading until remove or the loader's cleanUp.
  bool isLive() const { return live_; }

 private:
  friend class skeletonLoader;
  std::weak_ptr<skeletonLoader*> loader_;
  bool live_ = true;
};

using SkeletonHandlePtr = std::shared_ptr<SkeletonHandle>;

/// Options of loadSkeletonFromAtlas.
struct AtlasSkeletonOptions {
  std::string skeletonJson{};       ///< path of the skeleton JSON file
  std::string atlasFile{};          ///< path of the atlas text file
  std::string atlasImagePath{};     ///< folder of the atlas's PNGs, ending in a slash
  engine::GroupPtr displayGroup{};  ///< where the skeleton's group goes (required)
  float scale = 1;                  ///< data scale
  float x = 0, y = 0;               ///< position of the group
  std::string animationName{};      ///< set at once on track 0 (none when empty)
  bool loop = false;
  bool autoplay = false;
};

/// Options of loadSkeletonFromImageSheet.
struct ImageSheetSkeletonOptions {
  std::string skeletonJson{};
  const engine::SheetDescriptor* imageSheetInfo = nullptr;  ///< the descriptor (not kept)
  std::string imageSheet{};                                 ///< path of the descriptor's texture PNG
  std::string imageSheetSubdir{};  ///< frames under this sub-folder serve the rig ("penguin1")
  engine::GroupPtr displayGroup{};
  float scale = 1;
  float x = 0, y = 0;
  std::string animationName{};
  bool loop = false;
  bool autoplay = false;
};

class skeletonLoader {
 public:
  skeletonLoader();
  ~skeletonLoader();
  skeletonLoader(const skeletonLoader&) = delete;
  skeletonLoader& operator=(const skeletonLoader&) = delete;

  /// cleanUp, then takes the binding (`SkeletonEngineBinding::forRuntime` for the app's runtime),
  /// empties the list and starts the per-frame driver. The first frame after init advances by zero.
  void init(SkeletonEngineBinding binding);
  /// Stops the driver, removes every listed skeleton's group from the display, forgets the list.
  void cleanUp();

  /// Loads a rig with its atlas file. Throws on broken or missing files (nothing is shown then).
  SkeletonHandlePtr loadSkeletonFromAtlas(const AtlasSkeletonOptions& options);
  /// Loads a rig whose pictures come from a sprite sheet (ImageSheet).
  SkeletonHandlePtr loadSkeletonFromImageSheet(const ImageSheetSkeletonOptions& options);

  /// The loaded skeletons, in load order.
  const std::vector<SkeletonHandlePtr>& skeletons() const { return skeletons_; }
  /// True while the per-frame driver runs.
  bool isDriving() const { return frameSubscription_.isActive(); }

 private:
  friend class SkeletonHandle;
  struct Common {
    const std::string& skeletonJson;
    const engine::GroupPtr& displayGroup;
    float scale, x, y;
    const std::string& animationName;
    bool loop, autoplay;
  };
  SkeletonHandlePtr finishLoading(const engine::skeleton::RegionFinder& regions, const Common& common);
  std::string readRequired(const std::string& path) const;
  void onFrame(const engine::FrameEvent& event);
  void forget(const SkeletonHandle& handle);

  SkeletonEngineBinding binding_;
  std::vector<SkeletonHandlePtr> skeletons_;
  engine::Subscription frameSubscription_;
  std::optional<double> lastFrameSeconds_;
  std::shared_ptr<skeletonLoader*> self_;  // handles reach the loader through a weak copy
};

}  // namespace app
