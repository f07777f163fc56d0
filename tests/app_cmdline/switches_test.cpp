// The program's switches, run as a person runs them: the real program with each line of
// switches, its exit status and what it prints. --help, --version, unknown switches and each
// switch's bad values; the good lines of the value switches run headless and end by themselves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/commandLine.hpp"
#include "app/config.hpp"

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. A status of -1 means that it did not exit by itself,
// which no case here expects.
struct Ran {
  int status = -1;
  std::string out, err;
};

// Reads the file to its end. One that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with `switches` (a shell word list), its saves in a scratch folder.
Ran runProgram(const std::string& switches, const fs::path& scratch) {
  const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
  // The shell first enters the scratch folder, so a relative path among the switches, such as
  // mix.wav, lands there. The folder and program paths stand in single quotes, but the switches
  // are pasted in bare: the shell must split them into words and run the $(printf ...) in some of
  // them.
  const std::string command = "cd '" + scratch.string() + "' && XDG_DATA_HOME='" + (scratch / "data").string() +
                              "' '" TINSELHOP_PROGRAM "' " + switches + " >'" + out.string() + "' 2>'" +
                              err.string() + "'";
  const int raw = std::system(command.c_str());
  Ran ran;
  // std::system returns a wait status, not the exit code, so exit code 2 has to be unpacked before
  // it can be compared. A run ended by a signal becomes -1.
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ran.out = slurp(out);
  ran.err = slurp(err);
  return ran;
}

// One line of switches and what it must lead to. The name becomes both the test's name and part of
// its folder's, so it has to be unique and made of letters, digits and underscores.
struct SwitchCase {
  const char* name;
  std::string switches;
  int status;
  std::string saysOut;  // a fragment of standard output ("" when nothing is looked for)
  std::string saysErr;  // a fragment of standard error
};

class Switches : public ::testing::TestWithParam<SwitchCase> {
 protected:
  void SetUp() override {
    // The process id and the case name keep tests that run at the same time out of each other's
    // folders.
    scratch_ = fs::temp_directory_path() / ("tinselhop-switches-" + std::to_string(::getpid()) + "-" + GetParam().name);
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(scratch_);
    // Makes the scratch folder along with "out", the existing folder that the
    // capture_onto_a_folder case names. The "data" folder is deliberately not made, since its
    // absence shows that a refused line saved nothing.
    fs::create_directories(scratch_ / "out");
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_P(Switches, ExitWithTheirStatusAndSayWhy) {
  const auto& c = GetParam();
  const Ran ran = runProgram(c.switches, scratch_);
  EXPECT_EQ(ran.status, c.status) << "stdout:\n" << ran.out << "stderr:\n" << ran.err;
  if (!c.saysOut.empty()) {
    EXPECT_NE(ran.out.find(c.saysOut), std::string::npos) << ran.out;
  }
  if (!c.saysErr.empty()) {
    EXPECT_NE(ran.err.find(c.saysErr), std::string::npos) << ran.err;
  }
  if (c.status == 2) {
    // A refusal: one line saying what is wrong, then the usage line and how to ask for help.
    EXPECT_NE(ran.err.find(app::usageLine() + "\n" + app::helpHint()), std::string::npos) << ran.err;
    // A position of 0 from rfind means that standard error begins with the prefix, so nothing was
    // logged before the refusal.
    EXPECT_EQ(ran.err.rfind("tinselhop: ", 0), 0u) << ran.err;
    // The usage line must start right after the first newline: with a message of 40 characters the
    // newline is at 40 and the usage line at 41. A message broken over two lines would push the
    // usage line further on and fail here.
    EXPECT_EQ(ran.err.find('\n') + 1, ran.err.find(app::usageLine())) << ran.err;
    EXPECT_TRUE(ran.out.empty()) << ran.out;
    EXPECT_FALSE(fs::exists(scratch_ / "data")) << "a refused line starts nothing and saves nothing";
  }
}

// A std::string, so that it can be joined to the literals in the version case below.
const std::string version = std::string(app::config::appVersion);

// Every case becomes a test of its own, named by the lambda at the end. The doubled backslashes
// leave the escape for the shell's printf to turn into a real control byte: \\033 reaches the
// program as byte 0x1b, and the refusal must show it as the four characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Program, Switches,
    ::testing::Values(
        // Asking.
        SwitchCase{"help", "--help", 0, "--quit-after MS", ""},
        SwitchCase{"help_names_the_saves", "--help", 0, "/data/tinselhop/gamedata.json", ""},
        SwitchCase{"help_wins_over_what_follows", "--help --no-such", 0, "usage: tinselhop", ""},
        SwitchCase{"version", "--version", 0, "tinselhop " + version + "\n", ""},
        // Unknown.
        SwitchCase{"unknown_switch", "--fullscreen", 2, "", "tinselhop: unknown switch \"--fullscreen\""},
        SwitchCase{"stray_word", "song3", 2, "", "unexpected argument \"song3\""},
        SwitchCase{"single_dash", "-h", 2, "", "unexpected argument \"-h\""},
        // Control characters are shown, not sent: the refusal stays one line.
        SwitchCase{"word_with_a_newline", "\"$(printf 'song\\n3')\"", 2, "", "unexpected argument \"song\\x0a3\""},
        SwitchCase{"value_with_an_escape", "--window \"$(printf '\\033[2J')\"", 2, "", "not \"\\x1b[2J\""},
        // Bad values.
        SwitchCase{"quit_after_not_a_number", "--headless --quit-after abc", 2, "", "--quit-after wants a number"},
        SwitchCase{"quit_after_with_units", "--headless --quit-after 2s", 2, "", "not \"2s\""},
        SwitchCase{"quit_after_zero", "--headless --quit-after 0", 2, "", "above 0"},
        SwitchCase{"quit_after_negative", "--headless --quit-after=-5", 2, "", "above 0"},
        SwitchCase{"quit_after_missing", "--headless --quit-after", 2, "", "--quit-after needs a value (MS)"},
        SwitchCase{"window_not_a_size", "--window big", 2, "", "--window wants WIDTHxHEIGHT"},
        SwitchCase{"window_trailing_junk", "--window 1136x640px", 2, "", "not \"1136x640px\""},
        SwitchCase{"window_zero", "--window 0x640", 2, "", "--window wants"},
        SwitchCase{"window_huge", "--window 100000x640", 2, "", "--window wants"},
        SwitchCase{"window_missing", "--window", 2, "", "--window needs a value (WxH)"},
        SwitchCase{"assets_not_a_folder", "--assets /no/such/folder", 2, "", "\"/no/such/folder\" is not a folder"},
        SwitchCase{"assets_empty", "--assets=", 2, "", "is not a folder"},
        SwitchCase{"capture_into_no_folder", "--capture-audio /no/such/folder/mix.wav", 2, "",
                   "the folder \"/no/such/folder\" does not exist"},
        SwitchCase{"capture_onto_a_folder", "--capture-audio out", 2, "", "is not one"},
        SwitchCase{"plain_switch_with_a_value", "--headless=yes", 2, "", "--headless takes no value"},
        SwitchCase{"help_with_a_value", "--help=all", 2, "", "--help takes no value"},
        // Good lines run and end by themselves.
        SwitchCase{"headless_quits", "--headless --quit-after 300", 0, "", ""},
        SwitchCase{"values_after_equals", "--headless --quit-after=300 --window=960x720 --log-links-only", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test without the fixture, so it makes and removes its own scratch folder.
TEST(Switches, ACaptureFileIsWrittenWhereItWasAsked) {
  const fs::path scratch = fs::temp_directory_path() / ("tinselhop-capture-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const Ran ran = runProgram("--headless --quit-after 500 --capture-audio mix.wav", scratch);
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Stops the test here when there is no file, because file_size would throw on a missing one.
  ASSERT_TRUE(fs::exists(scratch / "mix.wav"));
  EXPECT_GT(fs::file_size(scratch / "mix.wav"), 44u) << "a WAV header and some sound";
  fs::remove_all(scratch);
}

// Calls the text functions directly, without starting the program, and walks the switch table
// itself, so a switch added there is checked without a new case.
TEST(Switches, HelpListsEverySwitchOnALineOfItsOwn) {
  const std::string text = app::helpText("/x/gamedata.json");
  for (const auto& s : app::kSwitches) {
    // The two leading spaces tie the match to the indented list, as a switch merely mentioned
    // after a single space does not count.
    const std::string line = "  " + std::string(s.name);
    EXPECT_NE(text.find(line), std::string::npos) << s.name;
    EXPECT_NE(text.find(std::string(s.help)), std::string::npos) << s.name;
    // Only the opening bracket is matched, since a switch that takes a value has more text before
    // the closing one.
    EXPECT_NE(app::usageLine().find("[" + std::string(s.name)), std::string::npos) << s.name;
  }
  EXPECT_NE(text.find("/x/gamedata.json"), std::string::npos);
}

}  // namespace
