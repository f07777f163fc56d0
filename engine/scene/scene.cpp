/*
 * Creates scenes by name through registered factories and moves between them with at most one
 * timed transition at a time. Going to a scene, showing an overlay and hiding one follow the same
 * course: end the running change, send the "will" events, then hand a Transition to
 * startTransition. From there update moves the views frame by frame, and finishTransition runs the
 * stored closure that sends the "did" events. A scene that is left stays loaded with its view and
 * is not created again on return, while a hidden overlay is destroyed.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/time/easing.hpp"

namespace engine {

std::string_view phaseName(ScenePhase phase) {
  return phase == ScenePhase::will ? "will" : "did";
}

// An unknown name gives none, which startTransition treats as an immediate change.
SceneEffect effectByName(std::string_view name) {
  if (name == "fade") return SceneEffect::fade;
  if (name == "crossFade") return SceneEffect::crossFade;
  if (name == "slideLeft") return SceneEffect::slideLeft;
  if (name == "slideRight") return SceneEffect::slideRight;
  return SceneEffect::none;
}

void SceneState::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

// One running change: the views it moves, how, and the phases to run at the end.
struct SceneManager::Transition {
  SceneEffect effect = SceneEffect::none;
  double start = 0, time = 0;
  GroupPtr incoming, outgoing;  // views
  float distance = 960;
  // An overlay moves alone over the scene beneath it, which stays as it is.
  bool overlay = false;
  std::function<void()> finish;

  // Clamps p because a slow frame can pass the end. In a slide both views stay exactly one
  // distance apart: with distance 960 and slide at 720, slideLeft puts the incoming view at 240
  // and the outgoing one at -720.
  void apply(double p) const {
    p = std::clamp(p, 0.0, 1.0);
    auto slide = static_cast<float>(easing::outQuad(p)) * distance;
    switch (effect) {
      case SceneEffect::none:
        break;
      case SceneEffect::slideLeft:
        if (incoming) incoming->x = distance - slide;
        if (outgoing) outgoing->x = -slide;
        break;
      case SceneEffect::slideRight:
        if (incoming) incoming->x = -distance + slide;
        if (outgoing) outgoing->x = slide;
        break;
      case SceneEffect::fade:
        // An overlay fades in or out over the whole time.
        if (overlay) {
          if (incoming) incoming->alpha = static_cast<float>(p);
          if (outgoing) outgoing->alpha = static_cast<float>(1 - p);
          break;
        }
        // Between scenes: out first, then in, so the two never show together.
        if (outgoing) outgoing->alpha = static_cast<float>(std::max(0.0, 1 - 2 * p));
        // Each view gets half the time: at p = 0.25 the outgoing alpha is 0.5 and the incoming 0,
        // at 0.5 both are 0, at 0.75 the incoming reaches 0.5.
        if (incoming) incoming->alpha = static_cast<float>(std::max(0.0, 2 * p - 1));
        break;
      case SceneEffect::crossFade:
        if (outgoing) outgoing->alpha = static_cast<float>(1 - p);
        if (incoming) incoming->alpha = static_cast<float>(p);
        break;
    }
  }
};

SceneManager::SceneManager(GroupPtr sceneLayer, GroupPtr overlayLayer, std::function<Bounds()> visibleArea)
    : sceneLayer_(std::move(sceneLayer)),
      overlayLayer_(std::move(overlayLayer)),
      visibleArea_(std::move(visibleArea)) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, SceneFactory factory) {
  factories_[std::move(name)] = std::move(factory);
}

ScenePtr SceneManager::getScene(std::string_view name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

std::string SceneManager::currentSceneName() const {
  return current_ ? current_->name_ : std::string();
}

bool SceneManager::isTransitioning() const {
  return transition_ != nullptr;
}

// Returns the loaded scene if there is one, so a name maps to one object until it is destroyed.
// Does not run create: gotoScene and showOverlay do that when the scene is first shown.
ScenePtr SceneManager::load(std::string_view name) {
  if (auto existing = getScene(name)) return existing;
  auto factory = factories_.find(name);
  if (factory == factories_.end()) {
    log("scene: no scene named \"" + std::string(name) + "\"");
    return nullptr;
  }
  ScenePtr scene;
  guarded([&] { scene = factory->second(); });
  if (!scene) {
    log("scene: the factory of \"" + std::string(name) + "\" made nothing");
    return nullptr;
  }
  scene->name_ = std::string(name);
  scene->manager_ = this;
  loaded_[std::string(name)] = scene;
  return scene;
}

void SceneManager::startTransition(std::unique_ptr<Transition> transition) {
  // Counts from the time of the last update, not from the moment of the call.
  transition->start = now_;
  Bounds area = visibleArea_ ? visibleArea_() : Bounds{0, 0, 960, 640};
  transition->distance = area.width();
  // With no effect or no time the closure runs inside this call, so the "did" events arrive before
  // the caller returns.
  if (transition->effect == SceneEffect::none || transition->time <= 0) {
    transition_ = std::move(transition);
    finishTransition();
    return;
  }
  // Puts the incoming view at its starting place or alpha now, so that it is not drawn at rest
  // before the first update.
  transition->apply(0);
  transition_ = std::move(transition);
}

void SceneManager::finishTransition() {
  if (!transition_) return;
  // Taken out first: phases run at the end may start the next change.
  std::unique_ptr<Transition> done = std::move(transition_);
  // A slide or fade leaves the outgoing view displaced or transparent, and its scene may be shown
  // again. Resetting before the closure also covers a change that was cut short.
  for (auto& view : {done->incoming, done->outgoing})
    if (view) {
      view->x = 0;
      view->alpha = 1;
    }
  if (done->finish) done->finish();
}

void SceneManager::update(double nowMs) {
  now_ = nowMs;
  if (!transition_) return;
  double p = transition_->time > 0 ? (nowMs - transition_->start) / transition_->time : 1;
  transition_->apply(p);
  // The tolerance keeps rounding in the clock from costing an extra frame. For example, a start of
  // 1000 and a time of 400 give p = 0.25 at 1100 and finish at 1400.
  if (p >= 1 - 1e-9) finishTransition();
}

// The order is hide "will", create (first time only), show "will", then at the end hide "did" and
// show "did". Going to the current scene changes nothing beyond ending a running transition.
void SceneManager::gotoScene(std::string_view name, GotoOptions options) {
  finishTransition();
  ScenePtr target = load(name);
  if (!target || target == current_) return;
  if (overlay_) hideOverlay({});

  // Events carry only a raw pointer to the parameters; the closure's shared copy keeps them alive
  // until the "did" events.
  auto params = std::make_shared<SceneParams>(std::move(options.params));
  ScenePtr outgoing = current_;
  SceneEvent will{ScenePhase::will, params.get(), nullptr};
  if (outgoing) guarded([&] { outgoing->hide(will); });

  current_ = target;
  sceneLayer_->insert(target->view_);
  target->view_->isVisible = true;
  if (!target->created_) {
    // Set before the call, so that create is not entered a second time if it leads back here.
    target->created_ = true;
    SceneEvent created{ScenePhase::did, params.get(), nullptr};
    guarded([&] { target->create(created); });
  }
  guarded([&] { target->show(will); });

  auto transition = std::make_unique<Transition>();
  transition->effect = options.effect;
  transition->time = options.time;
  transition->incoming = target->view_;
  transition->outgoing = outgoing ? outgoing->view_ : nullptr;
  transition->finish = [this, target, outgoing, params] {
    SceneEvent did{ScenePhase::did, params.get(), nullptr};
    if (outgoing) {
      outgoing->view_->removeSelf();
      guarded([&] { outgoing->hide(did); });
    }
    // The hide handler just above may already have gone to another scene; this one then gets no
    // show "did".
    if (current_ == target) guarded([&] { target->show(did); });
  };
  startTransition(std::move(transition));
}

void SceneManager::destroyScene(const ScenePtr& scene) {
  scene->view_->removeSelf();
  SceneEvent event{ScenePhase::did, nullptr, nullptr};
  // Handlers get an empty parameter set instead of null. It lives only for this call, so they must
  // not keep the pointer.
  SceneParams none;
  event.params = &none;
  guarded([&] { scene->destroy(event); });
  // Emptied only after destroy, whose handler can still reach the view's children.
  scene->view_->removeAll();
  auto it = loaded_.find(scene->name_);
  if (it != loaded_.end() && it->second == scene) loaded_.erase(it);
}

void SceneManager::removeScene(std::string_view name) {
  ScenePtr scene = getScene(name);
  if (!scene) return;
  // Ends the change first, so a scene on its way out gets its hide "did" before destroy.
  if (transition_ && (transition_->outgoing == scene->view_ || transition_->incoming == scene->view_))
    finishTransition();
  if (scene == current_) {
    log("scene: \"" + std::string(name) + "\" is on screen and cannot be removed");
    return;
  }
  if (scene == overlay_) {
    log("scene: \"" + std::string(name) + "\" is the overlay; hide it instead");
    return;
  }
  destroyScene(scene);
}

void SceneManager::showOverlay(std::string_view name, OverlayOptions options) {
  finishTransition();
  if (overlay_) hideOverlay({});
  ScenePtr overlay = load(name);
  if (!overlay) return;
  // A name has one loaded scene with one view, which cannot serve both layers.
  if (overlay == current_) {
    log("scene: \"" + std::string(name) + "\" is on screen and cannot also be the overlay");
    return;
  }
  overlay_ = overlay;
  overlayModal_ = options.isModal;
  auto params = std::make_shared<SceneParams>(std::move(options.params));
  ScenePtr parent = current_;
  overlayLayer_->insert(overlay->view_);
  overlay->view_->swallowsTouches = options.isModal;
  if (!overlay->created_) {
    overlay->created_ = true;
    SceneEvent created{ScenePhase::did, params.get(), parent};
    guarded([&] { overlay->create(created); });
  }
  SceneEvent will{ScenePhase::will, params.get(), parent};
  guarded([&] { overlay->show(will); });
  auto transition = std::make_unique<Transition>();
  transition->effect = options.effect;
  transition->time = options.time;
  transition->incoming = overlay->view_;
  transition->overlay = true;
  transition->finish = [this, overlay, parent, params] {
    SceneEvent did{ScenePhase::did, params.get(), parent};
    if (overlay_ == overlay) guarded([&] { overlay->show(did); });
  };
  startTransition(std::move(transition));
}

void SceneManager::hideOverlay(HideOverlayOptions options) {
  // If the overlay was already on its way out, this completes that and clears overlay_, so the
  // call ends below.
  finishTransition();
  ScenePtr overlay = overlay_;
  if (!overlay) return;
  ScenePtr parent = current_;
  auto params = std::make_shared<SceneParams>();
  SceneEvent will{ScenePhase::will, params.get(), parent};
  guarded([&] { overlay->hide(will); });
  auto transition = std::make_unique<Transition>();
  transition->effect = options.effect;
  transition->time = options.time;
  transition->outgoing = overlay->view_;
  transition->overlay = true;
  transition->finish = [this, overlay, parent, params] {
    // Cleared before hide "did", so that its handler may show an overlay again. If it shows this
    // same one, overlay_ points to it once more and the check at the end spares it from being
    // destroyed.
    if (overlay_ == overlay) overlay_ = nullptr;
    overlay->view_->removeSelf();
    overlay->view_->swallowsTouches = false;
    SceneEvent did{ScenePhase::did, params.get(), parent};
    guarded([&] { overlay->hide(did); });
    // An overlay is made anew each time it is shown.
    if (overlay_ != overlay) destroyScene(overlay);
  };
  startTransition(std::move(transition));
}

}  // namespace engine
