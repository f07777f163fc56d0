#include "app/startup.hpp"

#include <chrono>
#include <cmath>
#include <string>

#include "app/config.hpp"
#include "app/context.hpp"
#include "app/displayTree.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"

namespace app {

StartUp::~StartUp() {
  finishSavedData();
  resizeListener_.remove();
  screenshotKeys_.remove();
  immersiveWaitTimer_.cancel();
  reapplyTimer_.cancel();
}

std::optional<int> StartUp::majorDigit(std::string_view osVersion) {
  if (osVersion.empty() || osVersion[0] < '0' || osVersion[0] > '9') return std::nullopt;
  return osVersion[0] - '0';
}

void StartUp::run() {
  AppContext& ctx = context_;
  const std::string platform = ctx.globals.platform;
  const bool simulator = ctx.services.isSimulator();

  // 1. The status bar.
  ctx.services.setStatusBarHidden(true);

  // 2. The saved data: load, count this launch, save at once (the result is not looked at:
  // a read-only folder keeps the old file and the counted record stays in memory). On a thread
  // of its own: the disk's flushes would hold up the first frame.
  countLaunchOnItsOwn();

  // 3. The back-key handler and the build settings.
  ctx.state.androidBackKeyHandler = std::make_unique<androidBackKeyClass>(ctx.runtime.input());
  ctx.state.screenshotMode = config::screenshotMode;
  ctx.globals.rateOptions = config::rateOptionsFor(platform);

  // 4. The screen frame; 5. random is the runtime's generator (Globals::random).
  ctx.computeScreenFrame();

  // 6. The back key, everywhere but Apple's builds.
  if (config::handlesBackKey(platform)) ctx.state.androidBackKeyHandler->start();

  // 8. The developer's screenshot keys in the simulator; 9. the error hook on a device.
  if (simulator) {
    installScreenshotKeys();
  } else {
    engine::setUnhandledErrorHandler([](const std::string& message) {
      engine::log(std::string(kUnhandledErrorPrefix) + message);
      return true;
    });
  }

  // 10. Objects are placed by their centre unless the code says otherwise.
  engine::DisplayObject::setDefaultAnchor(config::defaultAnchorX, config::defaultAnchorY);

  // 11. The system bars, then the first scene.
  if (!config::isAndroidFamily(platform)) {
    enterFirstScene();
    return;
  }
  const auto v = majorDigit(ctx.services.osVersion());
  if (!simulator && v && (*v == 4 || *v == 5)) {
    resizeListener_ =
        ctx.runtime.input().addResizeListener([this](const engine::ResizeEvent&) { enterFirstScene(); });
    ctx.services.setSystemUiVisibility(engine::kImmersiveSticky);
    immersiveWaitPending_ = true;
    immersiveWaitTimer_ = ctx.runtime.timers().performWithDelay(immersiveWaitMs, [this] {
      immersiveWaitPending_ = false;
      enterFirstScene();
    });
    return;
  }
  ctx.services.setSystemUiVisibility(engine::kLowProfile);
  enterFirstScene();
}

namespace {

SaveRecord countedLaunch(const dataSave& data) {
  // Held from the load to the save: two launches at once must each count.
  const engine::FolderLock lock = data.lockFolder();
  SaveRecord record = data.loadTable(kSaveFileName);
  countLaunch(record);
  data.saveTable(record, kSaveFileName);
  return record;
}

}  // namespace

void StartUp::countLaunchOnItsOwn() {
  AppContext& ctx = context_;
#ifdef __EMSCRIPTEN__
  // No threads in the browser's page (and its storage is flushed later anyway).
  ctx.state.dataSave = countedLaunch(ctx.DATA);
#else
  // Nothing else reads or writes the saved data meanwhile: the store is this thread's until then.
  counting_ = std::async(std::launch::async, [&data = ctx.DATA] { return countedLaunch(data); });
  countedPump_ = ctx.runtime.addCompletionPump([this] {
    if (counting_.valid() && counting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      finishSavedData();
  });
#endif
}

void StartUp::finishSavedData() {
  countedPump_.remove();
  if (counting_.valid()) context_.state.dataSave = counting_.get();
}

void StartUp::enterFirstScene() {
  if (entered_) return;
  entered_ = true;
  AppContext& ctx = context_;
  ctx.computeScreenFrame();
  // The scenes lay themselves out once for this frame; whatever the window does later, the
  // runtime keeps showing exactly this area (scaled, with bars).
  ctx.runtime.holdVisibleArea();
  resizeListener_.remove();
  // A resize came first: the wait is over, and from now on every resize re-hides the bars.
  if (immersiveWaitPending_) {
    immersiveWaitPending_ = false;
    immersiveWaitTimer_.cancel();
    resizeListener_ =
        ctx.runtime.input().addResizeListener([this](const engine::ResizeEvent&) { reapplyImmersive(); });
  }
  ctx.runtime.scenes().gotoScene("loadingScene");
}

void StartUp::reapplyImmersive() {
  reapplyTimer_.cancel();
  reapplyTimer_ = context_.runtime.timers().performWithDelay(
      reapplyDelayMs, [this] { context_.services.setSystemUiVisibility(engine::kImmersiveSticky); });
}

void StartUp::installScreenshotKeys() {
  screenshotKeys_ = context_.runtime.input().addKeyListener([this](const engine::KeyEvent& event) {
    if (event.phase != engine::KeyPhase::down || (event.keyName != "s" && event.keyName != "j")) return false;
    AppContext& ctx = context_;
    const auto& screen = ctx.runtime.screen();
    const std::string stem = std::to_string(screen.pixelWidth) + "x" + std::to_string(screen.pixelHeight) +
                             "_" +
                             std::to_string(static_cast<long long>(std::floor(ctx.runtime.elapsedMs())));
    ctx.folders.ensureDocuments();
    if (event.keyName == "s") {
      // The display tree beside the picture tells what the picture should show.
      if (ctx.runtime.saveScreenshot(ctx.folders.documents() / (stem + ".png"))) {
        auto tree = describeStage(ctx.runtime);
        // Where the sound heard so far ends, so that a captured mix can be lined up with the picture.
        tree["mixSeconds"] = static_cast<double>(ctx.mixer.renderedFrames()) / ctx.mixer.sampleRate();
        tree["streamUnderruns"] = ctx.mixer.streamUnderruns();
        engine::writeFileAtomically(ctx.folders.documents() / (stem + ".json"), tree.dump(1));
      }
      return false;
    }
    if (auto scene = ctx.runtime.scenes().currentScene())
      ctx.runtime.saveCapture(*scene->view(), ctx.folders.documents() / (stem + ".jpeg"),
                              {.visibleAreaOnly = true});
    return true;
  });
}

}  // namespace app
