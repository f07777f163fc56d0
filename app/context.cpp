/*
 * Ties together what the scenes share: sounds, music, lyrics, saved data, screen frame and back
 * key. Scenes are registered here and passed on to the runtime, and their sounds and back key
 * actions go through here to the mixer and the key handler.
 */
#include "app/context.hpp"

#include "app/config.hpp"

namespace app {

// Members are built in the order the class declares them, whatever the order here. Folders must
// come before those that read it, since options.folders has been moved from.
AppContext::AppContext(AppContextOptions options)
    : runtime(options.runtime),
      mixer(options.mixer),
      services(options.services),
      folders(std::move(options.folders)),
      globals(options.runtime.random()),
      DATA({.documentsFolder = folders.documents()}),
      sounds(options.mixer, folders.resource()),
      music(options.mixer, folders.resource()),
      lyrics(options.runtime, globals),
      preloads(options.runtime, options.mixer, folders.resource()),
      gui(*this),
      gate(*this),
      leaveOutScenes_(std::move(options.leaveOutScenes)) {
  globals.platform = options.platform;
  globals.rateOptions = config::rateOptionsFor(options.platform);
  computeScreenFrame();
}

// Application shuts the audio down after the context is gone, so the mixer still answers here.
AppContext::~AppContext() {
  // Stop what plays before the services go, so no completion reaches a dead scene.
  mixer.stopAll();
  lyrics.cleanUp();
  skeletons.cleanUp();
}

// A left-out name reaches neither the record nor the runtime. Registering a name again replaces
// its assets.
void AppContext::registerScene(const std::string& name, engine::SceneFactory factory, sceneAssets assets) {
  if (leaveOutScenes_.count(name)) return;
  registeredScenes_.insert_or_assign(name, std::move(assets));
  runtime.scenes().registerScene(name, std::move(factory));
}

bool AppContext::hasScene(std::string_view name) const {
  return registeredScenes_.find(name) != registeredScenes_.end();
}

const sceneAssets& AppContext::assetsOf(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid.
  static const sceneAssets none;
  auto found = registeredScenes_.find(name);
  return found == registeredScenes_.end() ? none : found->second;
}

int AppContext::playSound(const engine::AudioSource& source, engine::CompletionCallback onComplete) {
  // An empty source plays nothing, and onComplete is then never called.
  if (!source) return 0;
  const int channel = mixer.play(source, {.onComplete = std::move(onComplete)});
  // Drops the oldest name first, so the trail holds the last 64 at most.
  if (soundTrail_.size() >= 64) soundTrail_.erase(soundTrail_.begin());
  soundTrail_.push_back(source.name());
  return channel;
}

void AppContext::setBackKeyAction(std::function<void()> action) {
  auto& handler = state.androidBackKeyHandler;
  if (!handler) return;
  // Passed as a copy, because the same action may be queued below.
  handler->setCallback(action);
  // A press held while this scene was on its way is its own: acted on at the next frame, not
  // inside the scene phase that set the action.
  if (handler->takeHeldPress() && action) runtime.timers().performWithDelay(0, std::move(action));
}

void AppContext::keepBackKeyAction() {
  // Setting the same callback again lets a held press through to it.
  if (state.androidBackKeyHandler) setBackKeyAction(state.androidBackKeyHandler->callback());
}

void AppContext::holdBackKeyPresses() {
  if (state.androidBackKeyHandler) state.androidBackKeyHandler->holdPresses();
}

void AppContext::computeScreenFrame() {
  // Assigns only the ScreenFrame part of globals, leaving platform and rateOptions alone. The
  // app:: prefix picks the free function over this method.
  static_cast<ScreenFrame&>(globals) = app::computeScreenFrame(config::contentWidth, config::contentHeight,
                                                               runtime.visibleArea(), runtime.safeInsets());
}

}  // namespace app
