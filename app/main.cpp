// tinselhop: the app as a desktop program.
//   tinselhop                      a resizable window (F11: fullscreen); closing it ends the app
//   --assets DIR                   read the assets from DIR (default: installed, else the build's)
//   --simulator                    run as the desktop simulator: keys "s" (screenshot PNG, with the
//                                  display tree beside it as JSON) and "j" (the scene as JPEG) save
//                                  into the documents folder; errors are not swallowed
//   --log-links-only               links, store pages and mail forms are only logged, not opened
//   --capture-audio FILE           also write everything heard to FILE (16-bit stereo WAV)
//   --headless                     no window (offscreen pixels, silent null audio device)
//   --quit-after MS                end by itself after MS milliseconds
//   --window WxH                   the window's size in pixels (default 1136x640)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/folders.hpp"

namespace {

struct Arguments {
  bool simulator = false;
  bool headless = false;
  bool logLinksOnly = false;
  std::string captureAudio;
  double quitAfterMs = 0;
  int windowWidth = 1136, windowHeight = 640;
  bool ok = true;
};

Arguments parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 < argc) return argv[++i];
      engine::log(std::string("tinselhop: ") + std::string(arg) + " needs a value");
      a.ok = false;
      return {};
    };
    if (arg == "--simulator") {
      a.simulator = true;
    } else if (arg == "--log-links-only") {
      a.logLinksOnly = true;
    } else if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--capture-audio") {
      a.captureAudio = value();
    } else if (arg == "--quit-after") {
      a.quitAfterMs = std::atof(value().c_str());
    } else if (arg == "--window") {
      std::string size = value();
      if (std::sscanf(size.c_str(), "%dx%d", &a.windowWidth, &a.windowHeight) != 2 || a.windowWidth <= 0 ||
          a.windowHeight <= 0) {
        engine::log("tinselhop: --window wants WIDTHxHEIGHT, got \"" + size + "\"");
        a.ok = false;
      }
    } else if (arg == "--assets") {
      ++i;  // read by assetsArgument
    } else if (arg.starts_with("--assets=")) {
      // read by assetsArgument
    } else {
      engine::log("tinselhop: unknown switch " + std::string(arg));
      a.ok = false;
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args = parse(argc, argv);
  if (!args.ok) return 2;

  engine::FolderSources sources = engine::FolderSources::fromEnvironment(app::config::appFolder);
  if (auto assets = engine::assetsArgument(argc, argv)) sources.assetsArgument = *assets;
  sources.buildAssetDir = TINSEL_DEFAULT_ASSET_DIR;

  app::ApplicationOptions options;
  options.runtime.mode = args.headless ? engine::RuntimeMode::headless : engine::RuntimeMode::windowed;
  options.runtime.windowWidth = args.windowWidth;
  options.runtime.windowHeight = args.windowHeight;
  options.runtime.randomSeed = static_cast<std::uint64_t>(std::random_device{}());
  options.headlessAudio = args.headless;
  options.captureAudio = args.captureAudio;
  options.folders = sources;
  options.simulator = args.simulator;
  options.openLinksWithSystem = !args.logLinksOnly;

  app::Application application(std::move(options));
  application.start();
  if (args.quitAfterMs > 0)
    application.runtime().timers().performWithDelay(args.quitAfterMs,
                                                    [&application] { application.runtime().requestQuit(); });
  return application.run();
}
