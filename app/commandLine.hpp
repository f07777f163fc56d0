#pragma once
// The program's switches: the table of them, reading them, and the texts of --help, --version
// and a refusal. app/main.cpp acts on the result; nothing here prints or ends anything.
//
//   auto line = app::parseCommandLine(arguments);   // the arguments after the program's name
//   if (line.action == app::CommandLine::refuse) { print line.problem, usageLine(), helpHint(); exit 2 }

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// One switch, as --help lists it.
struct switchInfo {
  std::string_view name;   ///< "--window"
  std::string_view value;  ///< what it takes ("WxH"), empty for a plain switch
  std::string_view help;   ///< one line
};

/// Every switch of the program, in the order --help lists them.
inline constexpr switchInfo kSwitches[] = {
    {"--window", "WxH", "the window's size in pixels (default 1136x640); F11 toggles fullscreen"},
    {"--headless", "", "no window: offscreen pixels and a silent sound device"},
    {"--quit-after", "MS", "end by itself after MS milliseconds (with --headless, or in a window)"},
    {"--simulator", "", "the desktop simulator: key s saves a screenshot, key j the scene, in the saves folder"},
    {"--capture-audio", "FILE", "also write everything heard to FILE (16-bit stereo WAV)"},
    {"--log-links-only", "", "log links, store pages and mail forms instead of opening them"},
    {"--assets", "DIR", "read the assets from DIR (default: the installed ones)"},
    {"--help", "", "show this help and end"},
    {"--version", "", "show the version and end"},
};

/// What the switches ask for.
struct CommandLine {
  enum actionKind { run, help, version, refuse };
  actionKind action = run;
  std::string problem{};  ///< refuse: the line saying what is wrong ("tinselhop: ...")

  bool simulator = false;
  bool headless = false;
  bool logLinksOnly = false;
  std::string captureAudio{};  ///< empty: no capture
  std::string assets{};        ///< empty: the default asset folder
  double quitAfterMs = 0;      ///< 0: never by itself
  int windowWidth = 1136, windowHeight = 640;
};

/// Reads the arguments after the program's name. Values come as the next argument or after "="
/// ("--window 960x720", "--window=960x720"). The first problem refuses the whole line: an unknown
/// switch or a stray word, a missing value, a value a switch cannot take (a window size that is
/// not WIDTHxHEIGHT, milliseconds that are not a number above 0, an assets folder that is not a
/// folder, a capture file whose folder does not exist), or a value given to a plain switch.
/// --help and --version answer at once, whatever follows them.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

/// "usage: tinselhop [--window WxH] [--headless] ..." (one line, every switch).
std::string usageLine();
/// "Try 'tinselhop --help' for more information."
std::string helpHint();
/// What the program is, every switch with one line, and where the saves go (`saveFile`).
std::string helpText(const std::filesystem::path& saveFile);
/// "tinselhop 1.0.0".
std::string versionText();

}  // namespace app
