#pragma once
// Scenes: named screens made by factories, with the phases create (once per scene object),
// show "will"/"did", hide "will"/"did" and destroy, transitions between them, modal overlays and
// the shared scene state.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/group.hpp"

namespace engine {

class SceneManager;

/// Before ("will") or after ("did") the transition.
enum class ScenePhase { will, did };
std::string_view phaseName(ScenePhase phase);

/// Parameters handed from gotoScene/showOverlay to the scene's phases.
using SceneParams = std::map<std::string, std::any, std::less<>>;

class Scene;

/// What a phase is told.
struct SceneEvent {
  ScenePhase phase = ScenePhase::will;  ///< for show and hide; create and destroy use `did`
  const SceneParams* params = nullptr;  ///< the params of the goto/showOverlay call (never null in phases)
  std::shared_ptr<Scene> parent;        ///< for an overlay: the scene beneath it
};

/// One scene. Subclass it and override the phases you need; build into view(). Event thread only.
class Scene : public std::enable_shared_from_this<Scene> {
 public:
  virtual ~Scene() = default;

  /// Once per scene object, before its first show; the view exists already.
  virtual void create(const SceneEvent&) {}
  /// Each visit: before (will) and after (did) the transition in.
  virtual void show(const SceneEvent&) {}
  /// Each leave: before (will) and after (did) the transition out.
  virtual void hide(const SceneEvent&) {}
  /// When the scene is removed; the view is discarded afterwards.
  virtual void destroy(const SceneEvent&) {}

  /// The scene's display group (owned by the scene; on the stage while shown).
  const GroupPtr& view() const { return view_; }
  /// The name it was registered under.
  const std::string& sceneName() const { return name_; }
  /// The manager it belongs to (valid while the scene is loaded).
  SceneManager& manager() const { return *manager_; }

 private:
  friend class SceneManager;
  GroupPtr view_ = Group::create();
  std::string name_;
  SceneManager* manager_ = nullptr;
  bool created_ = false;
};

using ScenePtr = std::shared_ptr<Scene>;
using SceneFactory = std::function<ScenePtr()>;

/// Transition effects. Between scenes, "fade" fades the old scene out over the first half of the
/// time and the new one in over the second; an overlay's "fade" fades the overlay alone over the
/// whole time while the scene beneath stays as it is.
enum class SceneEffect { none, fade, crossFade, slideLeft, slideRight };
/// The effect with a name ("fade", "crossFade", "slideLeft", "slideRight"); none for others.
SceneEffect effectByName(std::string_view name);

/// Options of gotoScene.
struct GotoOptions {
  SceneEffect effect = SceneEffect::none;
  double time = 500;  ///< ms of the whole transition (ignored for none)
  SceneParams params{};
};

/// Options of showOverlay.
struct OverlayOptions {
  bool isModal = false;  ///< true: the overlay takes every touch, nothing below it is reached
  SceneEffect effect = SceneEffect::none;
  double time = 500;
  SceneParams params{};
};

/// Options of hideOverlay.
struct HideOverlayOptions {
  SceneEffect effect = SceneEffect::none;
  double time = 500;
};

/// The string-keyed table every scene reads and writes (shared assets, services, flags).
class SceneState {
 public:
  /// Stores a value under a key, replacing what was there.
  template <class T>
  void set(std::string key, T value) {
    values_[std::move(key)] = std::move(value);
  }
  /// The value under a key as T, or nullptr when absent or of another type.
  template <class T>
  T* get(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void erase(std::string_view key);
  void clear() { values_.clear(); }

 private:
  std::map<std::string, std::any, std::less<>> values_;
};

/// The scene manager of one runtime. Event thread only.
class SceneManager {
 public:
  /// Scenes go into `sceneLayer`, overlays into `overlayLayer` (both on the stage).
  /// `visibleArea` tells the transitions how far to slide (the visible width in content units).
  SceneManager(GroupPtr sceneLayer, GroupPtr overlayLayer, std::function<Bounds()> visibleArea);
  ~SceneManager();

  /// Registers a factory under a name (a later registration replaces it; loaded scenes stay).
  void registerScene(std::string name, SceneFactory factory);
  /// Goes to a scene: made (and created) when not loaded; hide of the current scene and show
  /// of the new one with "will" before and "did" after the transition. Going to the current
  /// scene does nothing. An overlay that is showing is hidden first, at once. A goto during a
  /// transition finishes that transition at once first. Unknown name: a log line, nothing else.
  void gotoScene(std::string_view name, GotoOptions options = {});
  /// Destroys a loaded scene that is not on screen (its view leaves the stage); the next goto
  /// makes it anew. The current scene is not removed (log line). Unknown or unloaded: nothing.
  void removeScene(std::string_view name);
  /// The loaded scene of that name, or nullptr.
  ScenePtr getScene(std::string_view name) const;
  /// Name of the current scene ("" before the first goto).
  std::string currentSceneName() const;
  ScenePtr currentScene() const { return current_; }

  /// Shows a scene as an overlay above the current one (its parent). Replaces a showing overlay.
  void showOverlay(std::string_view name, OverlayOptions options = {});
  /// Hides the overlay (hide will, transition, hide did with the parent), then removes it.
  void hideOverlay(HideOverlayOptions options = {});
  /// The overlay showing, or nullptr.
  ScenePtr overlay() const { return overlay_; }

  /// The shared scene state.
  SceneState& state() { return state_; }

  /// True while a transition runs.
  bool isTransitioning() const;
  /// Advances transitions to `nowMs`. Called by the runtime (after tweens; independent of them,
  /// so cancelling every tween never stalls a scene change).
  void update(double nowMs);

 private:
  struct Transition;
  ScenePtr load(std::string_view name);
  void finishTransition();
  void startTransition(std::unique_ptr<Transition> transition);
  void destroyScene(const ScenePtr& scene);

  GroupPtr sceneLayer_, overlayLayer_;
  std::function<Bounds()> visibleArea_;
  std::map<std::string, SceneFactory, std::less<>> factories_;
  std::map<std::string, ScenePtr, std::less<>> loaded_;
  ScenePtr current_, overlay_;
  bool overlayModal_ = false;
  SceneState state_;
  std::unique_ptr<Transition> transition_;
  double now_ = 0;
};

}  // namespace engine
