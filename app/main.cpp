// tinselhop: the app as a desktop program. The switches are app/commandLine.hpp's table
// (`tinselhop --help` lists them); a refused line exits with status 2.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.hpp"
#include "app/commandLine.hpp"
#include "engine/platform/folders.hpp"

int main(int argc, char** argv) {
  // Skips the program name. The views point into argv, which lasts as long as main does.
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const app::CommandLine line = app::parseCommandLine(arguments);

  // Set up before the switch because both the help text and a normal run need the folders.
  engine::FolderSources sources = engine::FolderSources::fromEnvironment(app::config::appFolder);
  sources.assetsArgument = line.assets;
  sources.buildAssetDir = TINSEL_DEFAULT_ASSET_DIR;

  // The other actions return from here, before an Application is constructed.
  switch (line.action) {
    case app::CommandLine::refuse:
      std::cerr << line.problem << "\n" << app::usageLine() << "\n" << app::helpHint() << "\n";
      return 2;
    case app::CommandLine::help:
      // Folders are resolved here so that the help can show the actual gamedata.json path on this
      // machine.
      std::cout << app::helpText(engine::Folders::resolve(sources).documents() / "gamedata.json");
      return 0;
    case app::CommandLine::version:
      std::cout << app::versionText() << "\n";
      return 0;
    case app::CommandLine::run:
      break;
  }

  app::ApplicationOptions options;
  options.runtime.mode = line.headless ? engine::RuntimeMode::headless : engine::RuntimeMode::windowed;
  options.runtime.windowWidth = line.windowWidth;
  options.runtime.windowHeight = line.windowHeight;
  // Start-up timing from outside (bench/startup): a line when the first frames reach the window.
  options.runtime.logPresents = std::getenv("TINSEL_LOG_PRESENTS") != nullptr;
  // Drawn anew at each launch; the cast widens random_device's unsigned int to the seed's 64 bits.
  options.runtime.randomSeed = static_cast<std::uint64_t>(std::random_device{}());
  options.headlessAudio = line.headless;
  options.captureAudio = line.captureAudio;
  options.folders = sources;
  options.simulator = line.simulator;
  options.openLinksWithSystem = !line.logLinksOnly;

  // `options` is moved from here on, so every setting has to be made above.
  app::Application application(std::move(options));
  application.start();
  // Zero or less sets no timer. The callback may hold `application` by reference because it lives
  // until main returns.
  if (line.quitAfterMs > 0)
    application.runtime().timers().performWithDelay(line.quitAfterMs,
                                                    [&application] { application.runtime().requestQuit(); });
  return application.run();
}
