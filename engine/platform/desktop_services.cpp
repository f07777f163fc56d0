/*
 * Serves OS requests on the desktop through SDL, uname and the DMI files under /sys. The model and
 * the kernel release are read once, in the constructor, and then served from members. Link, mail
 * and rating requests are turned into URLs and meet in openLogged, which tries to open them if the
 * options allow it and logs the outcome in one line. An exit request sets a flag and then reaches
 * the main program by callback or by an SDL event.
 */
#include "engine/platform/desktop_services.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <array>
#include <fstream>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, since getline then leaves the line empty.
std::string firstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return line;
}

// Placeholders that board makers leave in the DMI tables instead of a name.
bool isPlaceholder(std::string_view name) {
  constexpr std::array kPlaceholders{std::string_view("To Be Filled By O.E.M."),
                                     std::string_view("System Product Name"),
                                     std::string_view("Default string"), std::string_view("None")};
  for (std::string_view placeholder : kPlaceholders) {
    if (name == placeholder) return true;
  }
  // An empty name counts as a placeholder, so a missing DMI file leads machineModel to the uname
  // fallback.
  return name.empty();
}

}  // namespace

std::string kernelRelease() {
  utsname names{};
  if (uname(&names) != 0) return {};
  return names.release;
}

std::string machineModel() {
  const std::string product = firstLine("/sys/class/dmi/id/product_name");
  if (!isPlaceholder(product)) return product;
  utsname names{};
  if (uname(&names) != 0) return "unknown";
  return names.machine;
}

DesktopServices::DesktopServices(DesktopServicesOptions options)
    : options_(std::move(options)), deviceModel_(machineModel()), osVersion_(kernelRelease()) {}

bool DesktopServices::openLogged(std::string_view action, std::string_view url) {
  // The line is built up first and logged last, so the reason for a failure stands in the same
  // entry.
  std::string line = std::string(action) + ": " + std::string(url);
  bool opened = false;
  if (!options_.openLinksWithSystem) {
    line += " (not opened: links are only logged)";
  } else if (SDL_OpenURL(std::string(url).c_str()) == 0) {
    opened = true;
  } else {
    line += " (not opened: " + std::string(SDL_GetError()) + ")";
  }
  log(line);
  return opened;
}

bool DesktopServices::openUrl(std::string_view url) {
  return openLogged("open url", url);
}

bool DesktopServices::showMailForm(std::string_view address, std::string_view subject) {
  // The desktop's mail form is the mail program that the mailto link opens.
  return openLogged("open url", mailtoUrl(address, subject));
}

bool DesktopServices::showStoreRating(const RateOptions& options) {
  const std::string url = storeRatingUrl(options);
  if (url.empty()) {
    log("store rating: no store page for platform \"" + options.platform + "\"");
    return false;
  }
  return openLogged("store rating", url);
}

void DesktopServices::setSystemUiVisibility(std::string_view mode) {
  log("system ui: " + std::string(mode) + " (no effect on the desktop)");
}

void DesktopServices::setStatusBarHidden(bool hidden) {
  log(std::string("status bar: ") + (hidden ? "hidden" : "shown") + " (no effect on the desktop)");
}

void DesktopServices::requestExit() {
  if (!exitRequested_) log("exit requested");
  exitRequested_ = true;
  // A callback replaces the SDL event. With neither a callback nor SDL's event subsystem, only
  // exitRequested() shows the request.
  if (options_.onExitRequest) {
    options_.onExitRequest();
  } else if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace engine
