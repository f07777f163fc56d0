#include "app/libs/dataSave.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <fstream>
#include <functional>

#include "engine/core/log.hpp"
#include "tests/support/scratch_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An object holding `levels` - 1 nested arrays around a number: `levels` levels in all.
std::string nested(int levels) {
  const auto inner = static_cast<size_t>(levels - 1);
  return "{\"deep\":" + std::string(inner, '[') + "0" + std::string(inner, ']') + "}";
}

class DataSaveTest : public ::testing::Test {
 protected:
  fs::path file() const { return documents_ / kSaveFileName; }
  fs::path badFile() const { return documents_ / "gamedata.json.bad"; }

  void writeFile(const std::string& bytes) const {
    fs::create_directories(documents_);
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  std::string readFile(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  json savedRecord() const { return json::parse(readFile(file())); }

  // What start-up does with the store: load, count the launch, save.
  json launch(const dataSave& store) const {
    json record = store.loadTable(kSaveFileName);
    countLaunch(record);
    store.saveTable(record, kSaveFileName);
    return record;
  }
  dataSave store() const { return dataSave({.documentsFolder = documents_}); }

  testsupport::ScratchFolder scratch_{"datasave"};
  const fs::path root_ = scratch_.path();
  const fs::path documents_ = root_ / "documents";
};

TEST_F(DataSaveTest, FirstLaunchCreatesTheFolderAndCountsOne) {
  const json record = launch(store());
  EXPECT_EQ(record, json({{"runCount", 1}}));
  EXPECT_EQ(savedRecord(), json({{"runCount", 1}}));
  EXPECT_EQ(launch(store())["runCount"], 2) << "each later launch adds exactly one";
  EXPECT_EQ(savedRecord()["runCount"], 2);
}

TEST_F(DataSaveTest, LaterLaunchKeepsOtherKeysOfEveryJsonType) {
  const json before = {{"runCount", 41},
                       {"name", "Ada ☃"},
                       {"sound", false},
                       {"volume", 0.75},
                       {"big", 18446744073709551615ull},
                       {"negative", -12},
                       {"nothing", nullptr},
                       {"list", {1, "two", json::array()}},
                       {"nested", {{"a", {{"b", true}}}}}};
  writeFile(before.dump());
  const json record = launch(store());
  json expected = before;
  expected["runCount"] = 42;
  EXPECT_EQ(record, expected);
  EXPECT_EQ(savedRecord(), expected);
}

TEST_F(DataSaveTest, RunCountThatIsNotAWholeNumberCountsAsAbsent) {
  struct Case {
    std::optional<json> runCount;  // nullopt: the key is absent
    int counted;
  };
  const Case cases[] = {
      {std::nullopt, 1},     {"41", 1},  {41.5, 1},  {-3, 1}, {true, 1}, {nullptr, 1},
      {json::array({4}), 1}, {1e300, 1}, {41.0, 42}, {0, 1},  {41u, 42},
  };
  for (const Case& c : cases) {
    json record = {{"other", "kept"}};
    if (c.runCount) record["runCount"] = *c.runCount;
    countLaunch(record);
    const std::string label = c.runCount ? c.runCount->dump() : "absent";
    EXPECT_EQ(record["runCount"], c.counted) << label;
    EXPECT_TRUE(record["runCount"].is_number_integer()) << label;
    EXPECT_EQ(record["other"], "kept") << label;
  }
}

TEST_F(DataSaveTest, FileThatIsNotAJsonObjectIsMovedAsideOnce) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short", R"({"runCount": 4, "na)"},
      {"an array", "[1, 2, 3]"},
      {"a number", "41"},
      {"a string", R"("runCount")"},
      {"not UTF-8", "{\"name\": \"\xC3\x28\xFF\"}"},
      {"a number too big for a double", R"({"runCount": 1e999})"},
      {"nested too deep to write back", nested(100000)},
      {"one level past the deepest kept", nested(kDeepestNesting + 1)},
      {"bytes after a NUL", std::string(R"({"runCount": 4})") + '\0' + R"({"name": "x"})"},
      {"larger than any record", "{\"pad\": \"" + std::string(kLargestRecordBytes, 'a') + "\"}"},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents_);
    writeFile(c.bytes);
    engine::LogCapture log;
    const json record = launch(store());
    EXPECT_EQ(record, json({{"runCount", 1}})) << c.what;
    EXPECT_EQ(savedRecord(), json({{"runCount", 1}})) << c.what;
    EXPECT_EQ(readFile(badFile()), c.bytes) << c.what << ": the bad file is kept as it was";
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.count("moved aside to " + badFile().string()), 1) << c.what;

    // The next launch finds a good file: nothing more is moved or logged.
    engine::LogCapture again;
    EXPECT_EQ(launch(store())["runCount"], 2) << c.what;
    EXPECT_TRUE(again.lines().empty()) << c.what;
    EXPECT_EQ(readFile(badFile()), c.bytes) << c.what;
  }
}

// A second broken file (and a third) is kept beside the first, numbered, never over it.
TEST_F(DataSaveTest, EveryBrokenFileIsKeptNumbered) {
  const std::string broken[] = {"first", "[2]", "{\"third\""};
  for (const std::string& bytes : broken) {
    writeFile(bytes);
    EXPECT_EQ(launch(store())["runCount"], 1);
  }
  EXPECT_EQ(readFile(badFile()), broken[0]);
  EXPECT_EQ(readFile(documents_ / "gamedata.json.bad.2"), broken[1]);
  EXPECT_EQ(readFile(documents_ / "gamedata.json.bad.3"), broken[2]);
}

// A runCount that cannot be counted is reset with a line that says so; a good one says nothing.
TEST_F(DataSaveTest, AnInvalidRunCountIsResetWithALogLine) {
  for (const json& count : {json("41"), json(-3), json(41.5)}) {
    engine::LogCapture log;
    json record = {{"runCount", count}};
    countLaunch(record);
    EXPECT_EQ(log.count("saved data: runCount " + count.dump() + " is not a count"), 1) << count.dump();
  }
  engine::LogCapture log;
  json record = {{"runCount", 41}};
  countLaunch(record);
  json fresh = json::object();
  countLaunch(fresh);
  EXPECT_TRUE(log.lines().empty());
}

// A save killed half way leaves its temporary file: the next launch clears such leftovers and
// nothing else.
TEST_F(DataSaveTest, TemporariesLeftByAKilledSaveAreRemovedAtStart) {
  writeFile(R"({"runCount": 5})");
  for (const char* name : {".gamedata.json.a1B2c3", ".gamedata.json.ZZZZZZ", ".gamedata.json.bad", "notes.txt",
                           ".gamedata.json.toolongname"})
    std::ofstream(documents_ / name) << "x";
  EXPECT_EQ(launch(store())["runCount"], 6);
  EXPECT_FALSE(fs::exists(documents_ / ".gamedata.json.a1B2c3"));
  EXPECT_FALSE(fs::exists(documents_ / ".gamedata.json.ZZZZZZ"));
  for (const char* kept : {".gamedata.json.bad", "notes.txt", ".gamedata.json.toolongname", "gamedata.json"})
    EXPECT_TRUE(fs::exists(documents_ / kept)) << kept;
}

// Two launches at once: each holds the folder's lock from its load to its save, so none loses
// the other's count.
TEST_F(DataSaveTest, LaunchesAtTheSameTimeEachCount) {
  fs::create_directories(documents_);
  {
    const auto held = store().lockFolder();
    ASSERT_TRUE(held);
    const int other = ::open(documents_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a second launch waits";
    ::close(other);
  }
  constexpr int kLaunches = 12;
  std::vector<pid_t> children;
  for (int i = 0; i < kLaunches; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const dataSave own = store();
      const auto lock = own.lockFolder();
      json record = own.loadTable(kSaveFileName);
      countLaunch(record);
      ::_exit(own.saveTable(record, kSaveFileName) ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(savedRecord()["runCount"], kLaunches);
}

// The folders a save makes are the player's alone (0700), as the desktop's data folders are.
TEST_F(DataSaveTest, FoldersASaveMakesAreThePlayersAlone) {
  const fs::path deep = root_ / "data" / "app";
  const dataSave s({.documentsFolder = deep});
  launch(s);
  for (const fs::path& folder : {root_ / "data", deep})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

TEST_F(DataSaveTest, RecordNestedAsDeepAsAllowedIsKept) {
  writeFile(nested(kDeepestNesting));
  engine::LogCapture log;
  const json record = launch(store());
  EXPECT_EQ(record["deep"], json::parse(nested(kDeepestNesting))["deep"]);
  EXPECT_FALSE(fs::exists(badFile()));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataSaveTest, FolderThatCannotBeMadeLetsTheLaunchGoOn) {
  // Tests run as root, who may write anywhere; a folder below a regular file cannot exist for anyone.
  std::ofstream(root_ / "blocker") << "x";
  const dataSave blocked({.documentsFolder = root_ / "blocker" / "documents"});
  engine::LogCapture log;
  const json record = launch(blocked);
  EXPECT_EQ(record["runCount"], 1) << "the counted record stays in memory";
  EXPECT_GE(log.count("saved data: cannot save"), 1);
  EXPECT_EQ(readFile(root_ / "blocker"), "x");
}

TEST_F(DataSaveTest, FailedSaveLeavesTheFileUnchanged) {
  const std::string before = R"({"runCount": 41, "colour": "red"})";
  writeFile(before);
  engine::AtomicWriteOptions readOnly;
  readOnly.writeBytes = [](int fd, std::string_view bytes) {
    // The write dies half way, as on a full disk or a folder that went read-only.
    (void)!::write(fd, bytes.data(), bytes.size() / 2);
    errno = EROFS;
    return false;
  };
  const dataSave failing({.documentsFolder = documents_, .writeOptions = readOnly});
  engine::LogCapture log;
  const json record = launch(failing);
  EXPECT_EQ(record["runCount"], 42);
  EXPECT_EQ(record["colour"], "red");
  EXPECT_FALSE(failing.saveTable(record, kSaveFileName));
  EXPECT_EQ(readFile(file()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(documents_), {}), 1) << "no temporary file is left behind";
  EXPECT_GE(log.count("saved data: cannot save " + file().string()), 1);
}

TEST_F(DataSaveTest, UnreadableFileIsLeftAlone) {
  fs::create_directories(file() / "inside");  // something is there, but it cannot be read as a file
  engine::LogCapture log;
  EXPECT_EQ(store().loadTable(kSaveFileName), dataSave::defaultRecord());
  EXPECT_EQ(log.count("saved data: cannot read " + file().string()), 1);
  EXPECT_TRUE(fs::is_directory(file() / "inside"));
  EXPECT_FALSE(fs::exists(badFile())) << "not corrupt, so not moved aside";
}

// What could not be read may still be the player's only copy: the launch goes on with a fresh
// count in memory, and its save must not replace the file.
TEST_F(DataSaveTest, LaunchNeverSavesOverAFileItCouldNotReadOrMoveAside) {
  // A socket cannot be opened for reading even by root (tests run as root, who reads any file),
  // yet a rename would replace it like a file.
  const auto socketInPlace = [this] {
    fs::create_directories(documents_);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = file().string();
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
  };
  // A broken file that cannot be moved aside (the rename fails, as on a folder that refuses it).
  const auto broken = [this] { writeFile(R"({"runCount": 41, "name": "Ro)"); };
  const auto renameFails = [](const fs::path&, const fs::path&, std::error_code& error) {
    error = std::make_error_code(std::errc::permission_denied);
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<bool()> leftAsItWas;
    bool renameFails = false;
  };
  const Case cases[] = {
      {"a socket in its place", socketInPlace, [this] { return fs::is_socket(file()); }},
      {"broken, and it cannot be moved aside", broken,
       [this] { return readFile(file()) == R"({"runCount": 41, "name": "Ro)"; }, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents_);
    c.prepare();
    const dataSave s = c.renameFails ? dataSave({.documentsFolder = documents_, .rename = renameFails}) : store();
    engine::LogCapture log;
    EXPECT_EQ(launch(s), json({{"runCount", 1}})) << c.what << ": the launch goes on, counted in memory";
    EXPECT_TRUE(c.leftAsItWas()) << c.what;
    EXPECT_EQ(log.count("saved data: not saving over " + file().string()), 1) << c.what;
    EXPECT_FALSE(s.saveTable(json({{"runCount", 2}}), kSaveFileName)) << c.what;
    EXPECT_TRUE(c.leftAsItWas()) << c.what;
  }
  // Once the file reads well again, saves go through as before.
  fs::remove_all(documents_);
  writeFile(R"({"runCount": 9})");
  const dataSave s = store();
  EXPECT_EQ(launch(s)["runCount"], 10);
  EXPECT_EQ(savedRecord()["runCount"], 10);
}

TEST_F(DataSaveTest, BaseFolderOverridesTheDocumentsFolder) {
  const fs::path other = root_ / "other";
  const dataSave s = store();
  json record = s.loadTable("x.json", other);
  EXPECT_EQ(record, dataSave::defaultRecord());
  EXPECT_TRUE(fs::exists(other / "x.json"));
  record["k"] = "v";
  EXPECT_TRUE(s.saveTable(record, "x.json", other));
  EXPECT_EQ(s.loadTable("x.json", other), record);
  EXPECT_FALSE(fs::exists(documents_));
}

}  // namespace
}  // namespace app
