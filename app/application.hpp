#pragma once
// One running app: the runtime, the audio, the OS services, the app context with its scenes,
// and start-up. The windowed program (app/main.cpp) and the test harness
// (app/testing/appHarness.hpp) both make one. Event thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/config.hpp"
#include "app/context.hpp"
#include "app/startup.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/os_services.hpp"
#include "engine/runtime/runtime.hpp"

namespace app {

/// How to run the app.
struct ApplicationOptions {
  engine::RuntimeOptions runtime{};  ///< mode, window size, seed (content size and fps are set here)
  bool headlessAudio = true;         ///< the null device (audio moves with the stepped clock)
  std::string captureAudio{};        ///< also write what is heard to this WAV file
  engine::FolderSources folders{};   ///< where documents, temporary files and assets are
  std::string platform = std::string(config::buildPlatform);
  /// Makes the OS services once the runtime exists (the desktop's when empty).
  std::function<std::unique_ptr<engine::OsServices>(engine::Runtime&)> makeServices{};
  bool simulator = false;           ///< for the desktop services: run as the simulator
  bool openLinksWithSystem = true;  ///< false: the desktop services only log the links
  /// Scenes not to register (tests of the menu's path for a song that is not there).
  std::set<std::string, std::less<>> leaveOutScenes{};
};

class Application {
 public:
  explicit Application(ApplicationOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Registers the scenes and runs start-up (the loading scene follows).
  void start();
  /// The windowed loop until the app ends (the back key twice in the menu, or the window closes).
  int run();

  engine::Runtime& runtime() { return *runtime_; }
  engine::AudioSystem& audio() { return *audio_; }
  engine::OsServices& services() { return *services_; }
  AppContext& context() { return *context_; }
  StartUp& startUp() { return *startUp_; }

 private:
  // Taken down in this order (see the destructor): start-up, the runtime with its scenes (whose
  // code may still reach the context, the mixer and the services), the context, the services,
  // the audio.
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::OsServices> services_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<StartUp> startUp_;
};

}  // namespace app
