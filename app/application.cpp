#include "app/application.hpp"

#include <filesystem>
#include <system_error>

#include "app/scenes/loadingScene.hpp"
#include "app/scenes/sceneRegistry.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/desktop_services.hpp"

namespace app {

Application::Application(ApplicationOptions options) {
  if (options.folders.appFolder.empty()) options.folders.appFolder = config::appFolder;
  engine::Folders folders = engine::Folders::resolve(options.folders);
  // A wrong or empty --assets folder would otherwise show up only as a screen of missing
  // pictures: say so once, plainly, and go on showing what can be shown.
  if (std::error_code error; std::filesystem::is_directory(folders.resource(), error) &&
                             !std::filesystem::exists(folders.resourcePath(config::assetMarker), error))
    engine::log("assets: " + folders.resource().string() + " holds none of this app's assets (no " +
                std::string(config::assetMarker) + "); showing what can be shown");
  engine::RuntimeOptions ro = options.runtime;
  if (ro.title.empty()) ro.title = config::appTitle;
  if (ro.mode == engine::RuntimeMode::windowed) {
    ro.windowClass = std::string(config::appId);
    ro.windowIcon = engine::loadPicture(folders.resourcePath(config::windowIconPath));
  }
  ro.contentWidth = config::contentWidth;
  ro.contentHeight = config::contentHeight;
  ro.framesPerSecond = config::framesPerSecond;
  ro.assetRoot = folders.resource();
  // The loading scene's picture is decoded while the window and its renderer are being made.
  ro.firstPictures = {loadingScene::backgroundPath};
  runtime_ = std::make_unique<engine::Runtime>(ro);
  audio_ = std::make_unique<engine::AudioSystem>(engine::AudioSystemOptions{
      .headless = options.headlessAudio, .captureFile = options.captureAudio, .openLater = true});
  audio_->attachTo(*runtime_);
  // The sound card is looked for once the first frame is on screen (the music starts after the
  // loading scene's hold).
  runtime_->afterFirstFrame([audio = audio_.get()] { audio->openDevice(); });
  if (options.makeServices) services_ = options.makeServices(*runtime_);
  if (!services_) {
    engine::Runtime* rt = runtime_.get();
    services_ = std::make_unique<engine::DesktopServices>(
        engine::DesktopServicesOptions{.appVersion = std::string(config::appVersion),
                                       .simulator = options.simulator,
                                       .openLinksWithSystem = options.openLinksWithSystem,
                                       .onExitRequest = [rt] { rt->requestQuit(); }});
  }
  context_ =
      std::make_unique<AppContext>(AppContextOptions{.runtime = *runtime_,
                                                     .mixer = audio_->mixer(),
                                                     .services = *services_,
                                                     .folders = std::move(folders),
                                                     .platform = options.platform,
                                                     .leaveOutScenes = std::move(options.leaveOutScenes)});
  startUp_ = std::make_unique<StartUp>(*context_);
}

Application::~Application() {
  // SDL's audio may still be starting beside its video: let it finish before video goes.
  audio_->waitForDevice();
  startUp_.reset();
  runtime_.reset();
  context_.reset();
  services_.reset();
  audio_->shutDown();
}

void Application::start() {
  registerScenes(*context_);
  startUp_->run();
}

int Application::run() {
  return runtime_->run();
}

}  // namespace app
