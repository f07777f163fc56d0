/*
 * Turns the program's arguments into a CommandLine and builds the texts that go with it. Parsing
 * walks the arguments once, checks each name against kSwitches, then either sets a flag or hands
 * the value to a reader, which stores it in the line or returns a problem. The first problem ends
 * the walk, and the refusal carries none of the settings read before it. A new switch needs a row
 * in kSwitches, which also feeds the usage and help texts, and an entry in readerFor or setPlain.
 */
#include "app/commandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <system_error>

#include "app/config.hpp"

namespace app {
namespace {

// Begins the refusals and the version text, and is named in the usage line and the hint; helpText
// spells the name out itself.
constexpr std::string_view kProgram = "tinselhop";
// Larger windows than this are a typing slip, not a screen.
constexpr int kLargestSide = 16384;

// A value as the refusal quotes it: control characters written as \xHH, so that the refusal
// stays the one line it is and a terminal shows what was typed instead of obeying it.
std::string inQuotes(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string quoted = "\"";
  // Unsigned, so that bytes from 0x80 up don't compare as negative and get escaped: UTF-8 text
  // passes through as typed.
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      // The high four bits, then the low four: the escape character 0x1b gives digits 1 and b,
      // written \x1b.
      quoted += "\\x";
      quoted += hex[c >> 4];
      quoted += hex[c & 15];
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

// The whole text must be a decimal int: empty text, "12px", " 12", "+12" and a number too large
// for int all give nullopt. A minus sign is accepted, so callers check the range.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Each switch that takes a value: reads it into the line, or returns what is wrong with it.
using valueReader = std::function<std::optional<std::string>(std::string_view value, CommandLine& line)>;

std::optional<std::string> readWindow(std::string_view value, CommandLine& line) {
  // Splits at the first x. "1136x640" gives 1136 and 640; "1136x640x2" leaves "640x2" for the
  // height, which is no whole number and is refused.
  const auto x = value.find('x');
  const auto w = x == std::string_view::npos ? std::nullopt : wholeNumber(value.substr(0, x));
  const auto h = x == std::string_view::npos ? std::nullopt : wholeNumber(value.substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > kLargestSide || *h > kLargestSide)
    return "--window wants WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide) +
           ", such as 1136x640; not " + inQuotes(value);
  // Stored only once both sides have passed, so a refused size changes neither.
  line.windowWidth = *w;
  line.windowHeight = *h;
  return std::nullopt;
}

std::optional<std::string> readQuitAfter(std::string_view value, CommandLine& line) {
  double ms = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
  // The end check refuses "2000ms", where reading stops at the m. from_chars also reads "inf" and
  // "nan", and nan would slip past the test against 0, hence isfinite. Fractions and exponents are
  // fine: "1e3" is 1000.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(ms) ||
      ms <= 0)
    return "--quit-after wants a number of milliseconds above 0, such as 2000; not " + inQuotes(value);
  line.quitAfterMs = ms;
  return std::nullopt;
}

std::optional<std::string> readAssets(std::string_view value, CommandLine& line) {
  // With an error code the folder test doesn't throw on a file system error; a missing or
  // unreadable path just counts as no folder.
  std::error_code code;
  if (value.empty() || !std::filesystem::is_directory(std::filesystem::path(value), code))
    return "--assets wants the assets folder; " + inQuotes(value) + " is not a folder";
  line.assets = std::string(value);
  return std::nullopt;
}

// Checks the place, not the file: one that already exists is accepted, and nothing is opened or
// created here.
std::optional<std::string> readCaptureAudio(std::string_view value, CommandLine& line) {
  const std::filesystem::path file(value);
  std::error_code code;
  if (value.empty() || std::filesystem::is_directory(file, code))
    return "--capture-audio wants a file to write; " + inQuotes(value) + " is not one";
  // A bare name such as "heard.wav" has an empty parent path, which is no folder to the test
  // below, so it stands for the current one.
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (!std::filesystem::is_directory(folder, code))
    return "--capture-audio cannot write " + inQuotes(value) + ": the folder " + inQuotes(folder.string()) +
           " does not exist";
  line.captureAudio = std::string(value);
  return std::nullopt;
}

// Null means that the switch takes no value. The table is static, so the returned pointer stays
// good after the call.
const valueReader* readerFor(std::string_view name) {
  static const std::pair<std::string_view, valueReader> readers[] = {
      {"--window", readWindow},
      {"--quit-after", readQuitAfter},
      {"--assets", readAssets},
      {"--capture-audio", readCaptureAudio},
  };
  for (const auto& [switchName, reader] : readers)
    if (switchName == name) return &reader;
  return nullptr;
}

// The plain switches: what each sets.
bool setPlain(std::string_view name, CommandLine& line) {
  // The assignment's own value, true, is the result.
  if (name == "--simulator") return line.simulator = true;
  if (name == "--headless") return line.headless = true;
  if (name == "--log-links-only") return line.logLinksOnly = true;
  return false;
}

bool isKnown(std::string_view name) {
  for (const auto& s : kSwitches)
    if (s.name == name) return true;
  return false;
}

// Starts from a fresh line, so only the action and the problem differ from the defaults.
CommandLine refused(std::string problem) {
  CommandLine line;
  line.action = CommandLine::refuse;
  line.problem = std::string(kProgram) + ": " + std::move(problem);
  return line;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with("--")) return refused("unexpected argument " + inQuotes(argument));
    const auto equals = argument.find('=');
    // Without "=" the position is npos, and substr then gives the whole argument.
    const std::string_view name = argument.substr(0, equals);
    if (!isKnown(name)) return refused("unknown switch " + inQuotes(name));
    if (name == "--help" || name == "--version") {
      if (equals != std::string_view::npos) return refused(std::string(name) + " takes no value");
      // Returns at once, so "--help --bogus" shows the help, while "--bogus --help" is refused at
      // its first word.
      line.action = name == "--help" ? CommandLine::help : CommandLine::version;
      return line;
    }
    const valueReader* reader = readerFor(name);
    if (!reader) {
      if (equals != std::string_view::npos) return refused(std::string(name) + " takes no value");
      setPlain(name, line);
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      // May be empty, as in "--window="; the readers refuse that themselves.
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Steps past the value so that the loop doesn't read it as a switch. Whatever comes next is
      // taken: "--window --headless" is refused as a bad size.
      value = arguments[++i];
    } else {
      // isKnown has already found the name in this table, so the loop always returns and no reader
      // runs without a value.
      for (const auto& s : kSwitches)
        if (s.name == name) return refused(std::string(name) + " needs a value (" + std::string(s.value) + ")");
    }
    if (auto problem = (*reader)(value, line)) return refused(*problem);
  }
  return line;
}

std::string usageLine() {
  std::string usage = "usage: " + std::string(kProgram);
  for (const auto& s : kSwitches) {
    usage += " [" + std::string(s.name);
    if (!s.value.empty()) usage += " " + std::string(s.value);
    usage += "]";
  }
  return usage;
}

std::string helpHint() {
  return "Try '" + std::string(kProgram) + " --help' for more information.";
}

std::string helpText(const std::filesystem::path& saveFile) {
  std::string text = "Tinselhop " + std::string(config::appVersion) +
                     ": a sing-along play app for toddlers. Four Christmas songs to play along with: dress a\n"
                     "snowman, play in a band, decorate a tree, build a gift for the sleigh. The Parents button\n"
                     "(held until its dots are full) opens the parents area.\n\n" +
                     usageLine() + "\n\n";
  // The column is as wide as the longest name, a space and its value: "--capture-audio FILE" makes
  // it 20. No left part is longer, so the resize below only pads.
  size_t width = 0;
  for (const auto& s : kSwitches) width = std::max(width, s.name.size() + 1 + s.value.size());
  for (const auto& s : kSwitches) {
    std::string left = std::string(s.name) + (s.value.empty() ? "" : " " + std::string(s.value));
    left.resize(width, ' ');
    text += "  " + left + "  " + std::string(s.help) + "\n";
  }
  text += "\nKeys: F11 fullscreen; Escape or Backspace is the back key (twice in the menu ends the app).\n";
  text += "Saves: the launch counter is kept in " + saveFile.string() +
          "\n       ($XDG_DATA_HOME/tinselhop/gamedata.json, else ~/.local/share/tinselhop/gamedata.json).\n";
  return text;
}

std::string versionText() {
  return std::string(kProgram) + " " + std::string(config::appVersion);
}

}  // namespace app
