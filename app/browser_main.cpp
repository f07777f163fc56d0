// tinselhop in the browser: the same app as the desktop program, on the page's canvas. The page
// (web/site/loader.js) has put the shared asset pack under /assets and the browser's storage under
// /saves before this runs; the app's loop then runs on the browser's animation frames.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/song3/song3Scene.hpp"
#include "app/testing/busySong3.hpp"
#include "engine/display/group.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/browser_services.hpp"

namespace {

std::unique_ptr<app::Application> application;

// The page's size in CSS pixels: the window SDL makes on the canvas starts at it and follows it.
// clang-format off
EM_JS(int, tinsel_page_width, (), { return Math.max(1, window.innerWidth | 0); });
EM_JS(int, tinsel_page_height, (), { return Math.max(1, window.innerHeight | 0); });
// clang-format on

// Every object named `name` below `object`, depth first, bottom to top.
void collectNamed(const engine::DisplayObjectPtr& object, std::string_view name,
                  std::vector<engine::DisplayObjectPtr>& found) {
  if (!object) return;
  if (object->name == name) found.push_back(object);
  if (auto group = std::dynamic_pointer_cast<engine::Group>(object))
    for (const auto& child : group->children()) collectNamed(child, name, found);
}

// True when the topmost of `hits` is `object` or lies inside it.
bool reaches(const std::vector<engine::DisplayObjectPtr>& hits, const engine::DisplayObjectPtr& object) {
  if (hits.empty()) return false;
  for (auto at = hits.front(); at; at = at->parent())
    if (at == object) return true;
  return false;
}

// True when `object` and every group above it are visible and not fully transparent.
bool isDrawn(const engine::DisplayObjectPtr& object) {
  for (engine::DisplayObjectPtr at = object; at; at = at->parent())
    if (!at->isVisible || at->alpha <= 0) return false;
  return true;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

std::shared_ptr<app::song3Scene> song3OnScreen() {
  if (!application || application->runtime().scenes().isTransitioning()) return nullptr;
  return std::dynamic_pointer_cast<app::song3Scene>(application->runtime().scenes().currentScene());
}

const char* countsJson(const app::testing::Song3Counts& counts) {
  static std::string text;
  text = "{\"decorations\":" + std::to_string(counts.decorations) + ",\"snow\":" + std::to_string(counts.snow) + "}";
  return text.c_str();
}

}  // namespace

extern "C" {

/// The browser's back (the page's history): the app's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void tinsel_back_key() {
  if (!application) return;
  auto& input = application->runtime().input();
  input.dispatchKey({"back", engine::KeyPhase::down});
  input.dispatchKey({"back", engine::KeyPhase::up});
}

/// For the browser tests: the current scene, the launch count, the voices sounding, and the
/// frames stepped and drawn so far, as JSON. The string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* tinsel_test_state() {
  static std::string text;
  if (!application) return "{}";
  auto& context = application->context();
  const auto& record = context.state.dataSave;
  const auto runCount = record.contains("runCount") && record["runCount"].is_number_integer()
                            ? record["runCount"].get<long long>()
                            : -1;
  int voices = 0;
  for (int channel = 1; channel <= engine::Mixer::channelCount; ++channel)
    if (context.mixer.isChannelPlaying(channel)) ++voices;
  text = "{\"scene\":\"" + escaped(application->runtime().scenes().currentSceneName()) +
         "\",\"runCount\":" + std::to_string(runCount) + ",\"voices\":" + std::to_string(voices) +
         ",\"transitioning\":" + (application->runtime().scenes().isTransitioning() ? "true" : "false") +
         ",\"framesStepped\":" + std::to_string(application->runtime().frameCount()) +
         ",\"framesDrawn\":" + std::to_string(application->runtime().framesDrawn()) + "}";
  return text.c_str();
}

/// For the browser tests: the centre and box of the display object named `name`, in CSS pixels of
/// the page, as JSON {"x","y","left","top","right","bottom","listens"}: of the first of that name a touch at its centre would reach, else
/// of the first drawn; "null" when none is drawn. "listens" says whether it takes touches yet.
/// The string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* tinsel_test_centre(const char* name) {
  static std::string text;
  if (!application) return "null";
  auto& runtime = application->runtime();
  std::vector<engine::DisplayObjectPtr> named;
  collectNamed(runtime.stage(), name, named);
  // The first a finger reaches; else (a picture that takes no touches) the first one drawn.
  std::stable_partition(named.begin(), named.end(), [&](const engine::DisplayObjectPtr& object) {
    const auto box = object->contentBounds();
    return reaches(runtime.input().hitTest((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2), object);
  });
  for (const auto& object : named) {
    if (!isDrawn(object)) continue;
    const auto box = object->contentBounds();
    const float cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    const auto& screen = runtime.screen();
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    const auto cssX = [&](float x) { return screen.toPixelX(x) / pixelRatio; };
    const auto cssY = [&](float y) { return screen.toPixelY(y) / pixelRatio; };
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "{\"x\":%.1f,\"y\":%.1f,\"left\":%.1f,\"top\":%.1f,\"right\":%.1f,\"bottom\":%.1f,"
                  "\"listens\":%s}",
                  cssX(cx), cssY(cy), cssX(box.xMin), cssY(box.yMin), cssX(box.xMax), cssY(box.yMax),
                  runtime.input().hasTouchListener(object.get()) ? "true" : "false");
    text = buffer;
    return text.c_str();
  }
  return "null";
}

/// For the browser tests: true when the build has the scene `name`.
EMSCRIPTEN_KEEPALIVE int tinsel_test_has_scene(const char* name) {
  return application && application->context().hasScene(name) ? 1 : 0;
}

/// For the frame benchmarks: song 3, on screen and settled, at its busiest (the scene the
/// desktop's benchmark measures): 60 decorations placed and a tap on the way outside. Returns
/// the counts as JSON {"decorations","snow"}, or "null" when song 3 is not on screen.
EMSCRIPTEN_KEEPALIVE const char* tinsel_test_song3_busy() {
  auto scene = song3OnScreen();
  if (!scene) return "null";
  app::testing::dressTreeFully(*scene);
  const auto& outside = scene->layout->outsideButton;
  application->runtime().tap(outside->x, outside->y);
  return countsJson(app::testing::countsOf(*scene));
}

/// For the frame benchmarks: song 3's counts now, as above.
EMSCRIPTEN_KEEPALIVE const char* tinsel_test_song3_counts() {
  auto scene = song3OnScreen();
  return scene ? countsJson(app::testing::countsOf(*scene)) : "null";
}

}  // extern "C"

int main() {
  engine::FolderSources sources;
  sources.appFolder = app::config::appFolder;
  sources.xdgDataHome = "/saves";  // the browser's storage, mounted by the page
  sources.home = "/saves";
  sources.tmpDir = "/tmp";
  sources.assetsArgument = "/assets";

  app::ApplicationOptions options;
  options.runtime.mode = engine::RuntimeMode::windowed;
  options.runtime.windowWidth = tinsel_page_width();
  options.runtime.windowHeight = tinsel_page_height();
  options.runtime.randomSeed = static_cast<std::uint64_t>(std::random_device{}());
  options.headlessAudio = false;
  options.folders = sources;
  options.makeServices = [](engine::Runtime&) {
    return std::make_unique<engine::BrowserServices>(
        engine::BrowserServicesOptions{.appVersion = std::string(app::config::appVersion)});
  };

  application = std::make_unique<app::Application>(std::move(options));
  application->start();
  // Runs on the browser's animation frames; returns at once, the page keeps the app alive.
  return application->run();
}
