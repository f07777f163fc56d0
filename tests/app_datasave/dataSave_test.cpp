#include "app/libs/dataSave.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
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
  // A broken file whose ".bad" name is taken by a folder with something in it.
  const auto brokenWithAsideTaken = [this] {
    writeFile(R"({"runCount": 41, "name": "Ro)");
    fs::create_directories(badFile() / "kept");
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<bool()> leftAsItWas;
  };
  const Case cases[] = {
      {"a socket in its place", socketInPlace, [this] { return fs::is_socket(file()); }},
      {"broken, with its aside name taken", brokenWithAsideTaken,
       [this] { return readFile(file()) == R"({"runCount": 41, "name": "Ro)"; }},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents_);
    c.prepare();
    const dataSave s = store();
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
