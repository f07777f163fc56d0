#pragma once
// The app context: one object per running app that owns the shared service objects every scene
// uses (the sound set, the music set, the lyrics display, the skeleton loader, the snowfall slot,
// the common controls, the hold gate, the back-key handler, the saved data), the globals (screen
// frame, random, platform, rateOptions, the menu sheet) and the shared scene state of the menu.
// Scenes receive it from their factory (see app/scenes/sceneRegistry.hpp) and keep a reference;
// it outlives every scene. Tests make a fresh one per test through app/testing/appHarness.hpp.
// Event thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/libs/androidBackKeyClass.hpp"
#include "app/libs/assetPreload.hpp"
#include "app/libs/dataSave.hpp"
#include "app/libs/globals.hpp"
#include "app/libs/gui.hpp"
#include "app/libs/hold3Seconds.hpp"
#include "app/libs/lyrics.hpp"
#include "app/libs/musicClass.hpp"
#include "app/libs/skeletonLoader.hpp"
#include "app/libs/soundClass.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/os_services.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace app {

class snowClass;  // the falling snow (app/snow/snowClass.hpp), made by the scenes that show it

/// The fields of the shared scene state: set by start-up (dataSave, androidBackKeyHandler,
/// screenshotMode) and by the menu's create (the sheets, the sounds, the gate).
struct SharedSceneState {
  /// The saved-data record loaded from "gamedata.json" (its launch already counted).
  SaveRecord dataSave = SaveRecord::object();
  /// The back-key handler (made by start-up; null before it).
  std::unique_ptr<androidBackKeyClass> androidBackKeyHandler;
  /// Developer switch for store screenshots: the menu hides its Parents button.
  bool screenshotMode = false;
  /// The parents sprite sheet ("images/parent.png") with its frames by name.
  engine::NamedSheet parentSheet;
  /// "menu/sfx/button-press.mp3", "button-release.mp3", "start.mp3" (whole) and "ding.mp3" (stream).
  engine::AudioSource buttonPressSound, buttonReleaseSound, sceneSound, dingSound;
  /// The nine voice clips "menu/voice/santa-1.mp3" … "santa-9.mp3", in that order.
  std::vector<engine::AudioSource> santaSounds;
  /// The hold gate's display group (on the stage above every scene), with its fade `tween`.
  std::shared_ptr<hold3SecondsGroup> hold3Seconds;
};

/// What a context is made from; the referenced objects outlive it.
struct AppContextOptions {
  engine::Runtime& runtime;
  engine::Mixer& mixer;
  engine::OsServices& services;
  engine::Folders folders;
  std::string platform = "google";
  /// Scene names this run leaves out: registerScene skips them (the menu then reports them missing).
  std::set<std::string, std::less<>> leaveOutScenes{};
};

class AppContext {
 public:
  explicit AppContext(AppContextOptions options);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // The engine and the system.
  engine::Runtime& runtime;
  engine::Mixer& mixer;
  engine::OsServices& services;
  /// Documents (the save file), temporary (snapshots) and resource (the asset root) folders.
  const engine::Folders folders;

  /// Screen frame, random, platform, rateOptions, menuSheet.
  Globals globals;
  /// The shared scene state.
  SharedSceneState state;
  /// The saved-data store (`DATA`), in the documents folder.
  app::dataSave DATA;

  // The shared services the song scenes fill in create and empty when they leave.
  /// The sound set (effects by key, on free channels).
  app::soundClass sounds;
  /// The music set (the song on channel 1).
  app::musicClass music;
  /// The lyrics display.
  app::lyrics lyrics;
  /// The skeleton loader.
  app::skeletonLoader skeletons;
  /// The snowfall: empty until a scene that shows snow makes it; it stays for later visits.
  std::shared_ptr<snowClass> snow;
  /// Decodes scenes' pictures and sounds ahead on worker threads.
  assetPreloader preloads;

  // The common controls and the gate.
  /// Home button, play/stop pair, landscape backgrounds.
  app::gui gui;
  /// The hold-to-open gate in front of the parents area (one per app).
  app::hold3Seconds gate;

  /// Registers a scene factory with the scene manager under `name` and remembers the name
  /// (nothing for a name the options leave out), with what the scene loads when it is made and
  /// created: the menu decodes those ahead while the signs fall.
  void registerScene(const std::string& name, engine::SceneFactory factory, sceneAssets assets = {});
  /// True when a scene of that name has been registered.
  bool hasScene(std::string_view name) const;
  /// What the scene of that name loads (empty for an unknown name).
  const sceneAssets& assetsOf(std::string_view name) const;

  /// Plays a whole sound or stream once on the first free unreserved channel; returns the channel
  /// (0 when nothing played, e.g. an empty source). `onComplete` hears when it ends.
  int playSound(const engine::AudioSource& source, engine::CompletionCallback onComplete = {});
  /// The files playSound played, newest last (the last 64; tours and tests read it).
  const std::vector<std::string>& soundTrail() const { return soundTrail_; }
  /// Sets the back-key action (nothing before start-up made the handler).
  void setBackKeyAction(std::function<void()> action);
  /// Holds back-key presses until the next setBackKeyAction, which acts on one of them (a scene
  /// is on its way: the press is for it, not for the scene leaving).
  void holdBackKeyPresses();
  /// Ends a hold keeping the present action (which acts on a held press), for a scene that keeps
  /// the back-key action of the scene before it.
  void keepBackKeyAction();

  /// Recomputes the screen frame from what the runtime reports now (start-up does this twice).
  void computeScreenFrame();

 private:
  std::map<std::string, sceneAssets, std::less<>> registeredScenes_;
  std::set<std::string, std::less<>> leaveOutScenes_;
  std::vector<std::string> soundTrail_;
};

}  // namespace app
