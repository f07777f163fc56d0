/*
 * Reads a source tree as text and lists each line that breaks the layer rules. The entry function
 * first checks that every folder in engine/ has a level, then walks engine, app and tools and
 * hands each source file to one Checker, which gathers the messages. The Checker matches lines
 * with regular expressions and does not preprocess, so includes in inactive branches count too.
 * The rule tables come from the header.
 */
#include "tests/layers/layer_rules.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace layers {
namespace {

namespace fs = std::filesystem;

// An unknown room gives nothing rather than a default level, so callers can tell it from level 0.
std::optional<int> levelOf(std::string_view room) {
  for (const Room& r : kRooms)
    if (r.name == room) return r.level;
  return std::nullopt;
}

bool isSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc";
}

// Compares the whole path, so it must be relative to the root and written with forward slashes.
bool isSeam(const std::string& relative) {
  return std::find(std::begin(kSdlSeams), std::end(kSdlSeams), relative) != std::end(kSdlSeams);
}

// The room of an engine path ("engine/gfx/sheet.cpp" → "gfx"), empty outside the engine.
std::string roomOf(const std::string& relative) {
  // The prefix "engine/" is 7 characters long. For "engine/gfx/sheet.cpp" the next slash is at 10,
  // which leaves 3 characters, "gfx"; a file directly in engine/ has no second slash and so no
  // room.
  if (!relative.starts_with("engine/")) return {};
  const size_t end = relative.find('/', 7);
  return end == std::string::npos ? std::string() : relative.substr(7, end - 7);
}

struct Checker {
  fs::path root;
  std::vector<std::string> breaks;
  // Kept in the order of kAppWords, because a match is reported by looking up the pattern's text
  // at the same index.
  std::vector<std::regex> appWords;

  void report(const std::string& file, int line, const std::string& what) {
    breaks.push_back(file + ":" + std::to_string(line) + ": " + what);
  }

  void checkFile(const fs::path& file) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string room = roomOf(relative);
    const bool inEngine = relative.starts_with("engine/");

    // Accepts both include forms and captures the path in group 2. It is static so that the
    // pattern is compiled once, not for each file.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch m;
      if (std::regex_search(text, m, include)) {
        const std::string target = m[2];
        const bool sdl = target.starts_with("SDL") || target.starts_with("SDL2/");
        // This rule holds for app and tools as well; the ones below look at engine files alone.
        if (sdl && !isSeam(relative)) report(relative, number, "includes <" + target + "> outside the SDL seam files");
        if (inEngine && (target.starts_with("app/") || target.starts_with("tools/")))
          report(relative, number, "engine code includes \"" + target + "\"");
        const std::string targetRoom = roomOf(target);
        if (inEngine && !targetRoom.empty() && targetRoom != room) {
          const auto from = levelOf(room), to = levelOf(targetRoom);
          // Equal levels count as a break, so time and input, both at 3, may not include each
          // other. A room without a level is skipped here.
          if (from && to && *to >= *from)
            report(relative, number,
                   "room \"" + room + "\" includes \"" + target + "\" of a room at its level or above");
        }
      }
      if (inEngine) {
        // Comments and strings are searched too, and a line that matches several patterns is
        // reported once for each.
        for (size_t w = 0; w < appWords.size(); ++w)
          if (std::regex_search(text, appWords[w]))
            report(relative, number, "app word (" + std::string(kAppWords[w]) + ") in the engine: " + text);
      }
    }
  }
};

}  // namespace

std::vector<std::string> findLayerBreaks(const fs::path& root) {
  Checker checker{root, {}, {}};
  for (std::string_view word : kAppWords)
    checker.appWords.emplace_back(std::string(word), std::regex::ECMAScript | std::regex::icase);
  // Iterating over a missing folder would throw, so a tree without engine/ skips this step.
  if (fs::is_directory(root / "engine")) {
    for (const auto& entry : fs::directory_iterator(root / "engine"))
      if (entry.is_directory() && !levelOf(entry.path().filename().string()))
        checker.report("engine/" + entry.path().filename().string(), 0, "room has no place in the room order");
  }
  for (const char* top : {"engine", "app", "tools"}) {
    if (!fs::is_directory(root / top)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_regular_file() && (isSource(entry.path()) || entry.path().filename() == "CMakeLists.txt"))
        files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) checker.checkFile(file);
  }
  return checker.breaks;
}

}  // namespace layers
