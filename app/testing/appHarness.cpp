/*
 * Builds a whole app inside a scratch folder and drives it as a player would, so a test can send
 * input, let time pass and look at the result. The constructor fills the options, creates the
 * application, writes any prepared save file and then runs start-up, and that order matters
 * because start-up reads the save. Touches, keys and time go to the runtime, and gestures are
 * built from the simpler touch and time calls. The looking methods read the live display tree, the
 * scenes, the mixer or the save file when called and cache nothing.
 */
#include "app/testing/appHarness.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <system_error>

#include "app/scenes/menuScene.hpp"
#include "engine/display/group.hpp"
#include "engine/platform/files.hpp"

namespace app::testing {

// Data, home and temporary folders all lie under `scratch`, so a run leaves the user's own saved
// data alone. `scratch` must outlive the app made from these options, since only its paths are
// copied.
ApplicationOptions scratchApplicationOptions(const ScratchFolder& scratch, engine::RuntimeMode mode) {
  ApplicationOptions ao;
  ao.runtime.mode = mode;
  ao.headlessAudio = true;
  ao.folders.xdgDataHome = (scratch.path() / "data").string();
  ao.folders.home = scratch.path().string();
  ao.folders.tmpDir = (scratch.path() / "tmp").string();
  ao.folders.assetsArgument = TINSEL_DEFAULT_ASSET_DIR;
  ao.folders.buildAssetDir = TINSEL_DEFAULT_ASSET_DIR;
  ao.platform = "google";
  ao.makeServices = [](engine::Runtime&) { return std::make_unique<engine::RecordingServices>(); };
  return ao;
}

AppHarness::AppHarness(HarnessOptions options) : options_(std::move(options)) {
  // The capture starts before the application is made, so lines logged during construction are
  // kept too.
  log_ = std::make_unique<engine::LogCapture>();
  ApplicationOptions ao = scratchApplicationOptions(scratch_, options_.mode);
  ao.runtime.windowWidth = options_.screenWidth;
  ao.runtime.windowHeight = options_.screenHeight;
  ao.runtime.randomSeed = options_.randomSeed;
  ao.platform = options_.platform;
  ao.leaveOutScenes = options_.leaveOutScenes;
  if (!options_.assets.empty()) ao.folders.assetsArgument = options_.assets.string();
  // The application takes ownership of the services; `services_` is a borrowed pointer for reading
  // the recordings and is valid only while `app_` lives.
  ao.makeServices = [this](engine::Runtime&) {
    auto services = std::make_unique<engine::RecordingServices>(options_.services);
    services_ = services.get();
    return services;
  };
  app_ = std::make_unique<Application>(std::move(ao));
  app_->runtime().setSafeInsets(options_.insets);
  // The frame is computed again because the insets were set after the application was made.
  app_->context().computeScreenFrame();
  // Scenes are entered on the same frame however fast the workers decode.
  app_->context().preloads.setWaitsForDecodes(true);

  // The file must be in place before start-up loads it. When both options are given, the raw bytes
  // win, which lets a test supply a damaged file.
  if (options_.savedRecord || options_.savedBytes) {
    std::filesystem::create_directories(documents());
    std::ofstream out(saveFile(), std::ios::binary);
    out << (options_.savedBytes ? *options_.savedBytes : options_.savedRecord->dump());
  }
  if (options_.start) start();
}

AppHarness::~AppHarness() {
  // The app goes first, while the log capture and the scratch folder still exist for whatever it
  // logs or saves as it closes.
  app_.reset();
  log_.reset();
}

void AppHarness::start() {
  app_->start();
  // The launch is counted on a thread of its own: tests read the file and the record at once.
  app_->startUp().finishSavedData();
}

std::filesystem::path AppHarness::documents() const {
  return app_->context().folders.documents();
}

nlohmann::json AppHarness::savedRecord() const {
  auto contents = engine::readWholeFile(saveFile());
  if (contents.status != engine::ReadStatus::ok) return nullptr;
  // With exceptions off, unparsable text gives a discarded value (see is_discarded()) instead of
  // throwing.
  return nlohmann::json::parse(contents.bytes, nullptr, false);
}

void AppHarness::advance(double ms) {
  runtime().advance(ms);
}

// `done` is tested before the clock, so a condition that already holds costs no frame and one met
// by the last step still counts. Whole frames may overshoot the limit: with 16.7 ms frames and a
// limit of 40, it gives up after three steps, at 50 ms.
bool AppHarness::advanceUntil(const std::function<bool()>& done, double limitMs) {
  const double end = runtime().elapsedMs() + limitMs;
  while (!done()) {
    if (runtime().elapsedMs() >= end) return false;
    runtime().step(runtime().frameMs());
  }
  return true;
}

bool AppHarness::advanceToMenu() {
  return advanceUntil([this] {
    auto menu = runtime().scenes().getScene("menuScene");
    auto sign = find("sign1");
    return menu && currentScene() == "menuScene" && !runtime().scenes().isTransitioning() && sign &&
           runtime().input().hasTouchListener(sign.get());
  });
}

bool AppHarness::touchDown(float x, float y, engine::TouchId id) {
  return runtime().touch(engine::TouchPhase::began, x, y, id);
}
bool AppHarness::touchMove(float x, float y, engine::TouchId id) {
  return runtime().touch(engine::TouchPhase::moved, x, y, id);
}
bool AppHarness::touchUp(float x, float y, engine::TouchId id) {
  return runtime().touch(engine::TouchPhase::ended, x, y, id);
}
bool AppHarness::touchCancel(float x, float y, engine::TouchId id) {
  return runtime().touch(engine::TouchPhase::cancelled, x, y, id);
}

void AppHarness::tap(float x, float y, engine::TouchId id) {
  runtime().tap(x, y, id);
}

engine::Point AppHarness::centreOf(const engine::DisplayObjectPtr& object) {
  // A missing object yields a default point, and tapping it still sends a touch there, so test the
  // result of find() first.
  if (!object) return {};
  auto b = object->contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void AppHarness::tap(const engine::DisplayObjectPtr& object, engine::TouchId id) {
  auto p = centreOf(object);
  tap(p.x, p.y, id);
}

void AppHarness::hold(float x, float y, double ms, engine::TouchId id) {
  touchDown(x, y, id);
  advance(ms);
  touchUp(x, y, id);
}

void AppHarness::drag(engine::Point from, engine::Point to, double ms, int steps, engine::TouchId id) {
  touchDown(from.x, from.y, id);
  // At least one step, which also keeps the divisions below from dividing by zero. Going from x 0
  // to 100 in 200 ms with 4 steps waits 50 ms before each move, to 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    advance(ms / steps);
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
  }
  touchUp(to.x, to.y, id);
}

bool AppHarness::pressBack() {
  runtime().key("back", engine::KeyPhase::down);
  return runtime().key("back", engine::KeyPhase::up);
}

engine::DisplayObjectPtr AppHarness::find(std::string_view name) const {
  return app_->runtime().findByName(name);
}

std::vector<engine::DisplayObjectPtr> AppHarness::findAll(std::string_view name) const {
  std::vector<engine::DisplayObjectPtr> found;
  // A std::function because the walk calls itself; an object is added before its children.
  std::function<void(const engine::DisplayObjectPtr&)> walk = [&](const engine::DisplayObjectPtr& object) {
    if (object->name == name) found.push_back(object);
    if (auto group = std::dynamic_pointer_cast<engine::Group>(object))
      for (const auto& child : group->children()) walk(child);
  };
  walk(app_->runtime().stage());
  return found;
}

std::vector<int> AppHarness::builtSongs() const {
  std::vector<int> songs;
  // Signs count from 1 but scene names from 0: sign 3 asks for songSceneName(2).
  for (int sign = 1; sign <= 4; ++sign)
    if (app_->context().hasScene(menuScene::songSceneName(sign - 1))) songs.push_back(sign);
  return songs;
}

bool AppHarness::isShown(const engine::DisplayObjectPtr& object) {
  if (!object) return false;
  float alpha = 1;
  for (engine::DisplayObjectPtr current = object; current; current = current->parent()) {
    if (!current->isVisible) return false;
    alpha *= current->alpha;
    // The topmost ancestor must be the stage; an object removed from it may still be visible and
    // opaque but is not shown.
    if (!current->parent() && current->name != "stage") return false;
  }
  return alpha > 0;
}

std::string AppHarness::currentScene() const {
  return app_->runtime().scenes().currentSceneName();
}

std::string AppHarness::overlayName() const {
  auto overlay = app_->runtime().scenes().overlay();
  return overlay ? overlay->sceneName() : std::string();
}

bool AppHarness::isChannelPlaying(int channel) const {
  return app_->audio().mixer().isChannelPlaying(channel);
}

std::vector<std::string> AppHarness::playedSounds() const {
  std::vector<std::string> names;
  for (const auto& path : app_->context().soundTrail())
    names.push_back(std::filesystem::path(path).filename().string());
  return names;
}

}  // namespace app::testing
