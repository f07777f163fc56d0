/*
 * Chooses the app's documents, temporary and resource folders, and creates folders on demand.
 * FolderSources::fromEnvironment gathers the environment and the program's location,
 * assetsArgument reads the command line, and Folders::resolve ranks its inputs and falls back from
 * one to the next. Resolving creates nothing; ensureDocuments and ensureTemporary do that, through
 * ensureFolder.
 */
#include "engine/platform/folders.hpp"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Unset and empty variables look the same to callers, and both lead to a fallback.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string accountHome() {
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// The program's own folder, as SDL finds it (it reads /proc/self/exe on Linux).
std::string programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

FolderSources FolderSources::fromEnvironment(std::string_view appFolder) {
  FolderSources sources;
  sources.appFolder = appFolder;
  sources.xdgDataHome = environment("XDG_DATA_HOME");
  sources.home = environment("HOME");
  if (sources.home.empty()) sources.home = accountHome();
  sources.tmpDir = environment("TMPDIR");
  // With the program in /usr/bin/ and an app folder named game, the result is /usr/share/game.
  if (const std::string program = programFolder(); !program.empty()) {
    // SDL's base path ends with a separator ("/usr/bin/"): the first parent_path() drops it.
    sources.installedShareDir =
        (fs::path(program).parent_path().parent_path() / "share" / appFolder).string();
  }
  return sources;
}

Folders Folders::resolve(const FolderSources& sources) {
  Folders folders;
  const std::string& appFolder = sources.appFolder;
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (!sources.xdgDataHome.empty() && fs::path(sources.xdgDataHome).is_absolute()) {
    folders.documents_ = fs::path(sources.xdgDataHome) / appFolder;
  } else if (!sources.home.empty()) {
    folders.documents_ = fs::path(sources.home) / ".local" / "share" / appFolder;
  } else {
    folders.documents_ = fs::current_path() / (appFolder + "-data");
  }

  fs::path temporaryRoot;
  if (!sources.tmpDir.empty()) {
    temporaryRoot = sources.tmpDir;
  } else {
    std::error_code error;
    temporaryRoot = fs::temp_directory_path(error);
    if (error) temporaryRoot = "/tmp";
  }
  folders.temporary_ = temporaryRoot / appFolder;

  // An explicit folder wins even if it does not exist: the log tells of it, and no other folder is
  // tried.
  if (!sources.assetsArgument.empty()) {
    folders.resource_ = sources.assetsArgument;
    if (!isFolder(sources.assetsArgument)) log("assets folder not found: " + sources.assetsArgument);
  } else if (isFolder(sources.installedShareDir)) {
    folders.resource_ = sources.installedShareDir;
  } else {
    folders.resource_ = sources.buildAssetDir;
  }
  return folders;
}

bool ensureFolder(const fs::path& folder, std::string* error) {
  std::error_code code;
  if (fs::is_directory(folder, code)) return true;
  // Each missing folder is made the owner's alone (0700), as the desktop's data folders are.
  fs::path made;
  // The first check may have left a not-found code, which would read as a failed mkdir below.
  code.clear();
  // Walks the path from its root: /a/b is tested as /, /a and /a/b, and only the missing ones are
  // made.
  for (const fs::path& part : folder) {
    made /= part;
    if (std::error_code ignored; made.empty() || fs::is_directory(made, ignored)) continue;
    // EEXIST is accepted because another process may have made the folder since the check; a plain
    // file at the final name is caught by the check after the loop.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      code = std::error_code(errno, std::generic_category());
      break;
    }
  }
  if (!code && fs::is_directory(folder, code)) return true;
  const std::string reason = "cannot create folder " + folder.string() + ": " +
                             (code ? code.message() : std::string("not a folder"));
  if (error) {
    *error = reason;
  } else {
    log(reason);
  }
  return false;
}

bool Folders::ensureDocuments() const {
  return ensureFolder(documents_);
}
bool Folders::ensureTemporary() const {
  return ensureFolder(temporary_);
}

// The last switch wins: --assets a --assets=b gives b.
std::optional<std::string> assetsArgument(std::span<const std::string_view> arguments) {
  constexpr std::string_view kSwitch = "--assets";
  std::optional<std::string> found;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == kSwitch) {
      // A folder found earlier in the list is still returned.
      if (i + 1 >= arguments.size()) {
        log("--assets needs a folder; ignored");
        break;
      }
      // Stepping i past the value keeps it from being read as a switch itself.
      found = std::string(arguments[++i]);
    } else if (argument.starts_with(kSwitch) && argument.size() > kSwitch.size() &&
               argument[kSwitch.size()] == '=') {
      // A bare --assets= gives an empty string, not an empty optional; resolve treats an empty
      // assetsArgument as not given.
      found = std::string(argument.substr(kSwitch.size() + 1));
    }
  }
  return found;
}

std::optional<std::string> assetsArgument(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  // Starts at 1 to skip the program's name.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return assetsArgument(arguments);
}

}  // namespace engine
