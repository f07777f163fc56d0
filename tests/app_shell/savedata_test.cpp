// The launch counter through start-up: first and later launches, unknown keys kept, broken files
// moved aside once, and a read-only documents folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "app/testing/appHarness.hpp"

namespace {

using app::testing::AppHarness;
using nlohmann::json;

TEST(LaunchCount, FirstLaunchWritesRunCountOne) {
  AppHarness h;
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 1}}));
  EXPECT_EQ(h.context().state.dataSave, json({{"runCount", 1}}));
}

TEST(LaunchCount, EachLaunchAddsOneAndKeepsEveryOtherKey) {
  const json before = {
      {"runCount", 41}, {"name", "Robin"}, {"sound", true}, {"levels", {1, 2, {{"x", nullptr}}}}};
  AppHarness h({.savedRecord = before});
  json expected = before;
  expected["runCount"] = 42;
  EXPECT_EQ(h.savedRecord(), expected);
}

TEST(LaunchCount, ARecordWithoutACountStartsAtOne) {
  AppHarness h({.savedRecord = json{{"volume", 0.5}}});
  EXPECT_EQ(h.savedRecord(), json({{"volume", 0.5}, {"runCount", 1}}));
}

struct BrokenFile {
  const char* name;
  std::string bytes;
};

class BrokenSaveFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSaveFile, IsMovedAsideOnceAndAFreshRecordCounts) {
  AppHarness h({.savedBytes = GetParam().bytes});
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 1}}));
  const auto bad = h.documents() / "gamedata.json.bad";
  ASSERT_TRUE(std::filesystem::exists(bad));
  std::ifstream in(bad, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().bytes);
  EXPECT_EQ(h.log().count("gamedata.json.bad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSaveFile,
                         ::testing::Values(BrokenFile{"empty", ""},
                                           BrokenFile{"cut_short", "{\"runCount\": 4"},
                                           BrokenFile{"a_list", "[1, 2, 3]"}, BrokenFile{"a_number", "7"},
                                           BrokenFile{"not_utf8", "{\"name\": \"\xff\xfe\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchCount, ACountThatIsNotAWholeNumberStartsAgain) {
  for (const json& count : {json("41"), json(2.5), json(-3), json(nullptr)}) {
    AppHarness h({.savedRecord = json{{"runCount", count}, {"keep", 1}}});
    EXPECT_EQ(h.savedRecord(), json({{"runCount", 1}, {"keep", 1}})) << count.dump();
  }
}

// A folder that refuses new files, as a read-only one does for anyone but root: the failure comes
// through the writer's hook, so the test runs the same under root (as CI does).
TEST(LaunchCount, AReadOnlyFolderLeavesTheFileAndCountsInMemory) {
  AppHarness h({.savedRecord = json{{"runCount", 7}}, .start = false});
  h.context().DATA = app::dataSave({.documentsFolder = h.documents(),
                                    .writeOptions = {.makeTemporary = [](char*) {
                                      errno = EACCES;
                                      return -1;
                                    }}});
  h.start();
  EXPECT_EQ(h.context().state.dataSave["runCount"], 8);
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 7}}));
  EXPECT_EQ(h.currentScene(), "loadingScene");
  EXPECT_EQ(h.log().count("Permission denied"), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.documents()), {}), 1) << "only the record";
}

TEST(LaunchCount, ADiskThatRefusesTheWriteLeavesTheFileAndCountsInMemory) {
  AppHarness h({.savedRecord = json{{"runCount", 7}, {"other", "x"}}, .start = false});
  h.context().DATA =
      app::dataSave({.documentsFolder = h.documents(),
                     .writeOptions = {.writeBytes = [](int, std::string_view) { return false; }}});
  h.start();
  EXPECT_EQ(h.context().state.dataSave["runCount"], 8);
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 7}, {"other", "x"}}));
  EXPECT_EQ(h.currentScene(), "loadingScene");
}

// A slow disk holds up no frame: the loading scene is entered while the launch is still being
// saved, and the counted record is the app's from the step after the save.
TEST(LaunchCount, ASlowDiskDoesNotHoldUpTheLoadingScene) {
  AppHarness h({.savedRecord = json{{"runCount", 7}}, .start = false});
  std::promise<void> written;
  std::shared_future<void> disk = written.get_future().share();
  h.context().DATA = app::dataSave(
      {.documentsFolder = h.documents(), .writeOptions = {.writeBytes = [disk](int fd, std::string_view bytes) {
         disk.wait_for(std::chrono::seconds(10));  // (a start-up that waited for it fails, not hangs)
         return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
       }}});
  h.application().start();  // not the harness's start, which waits for the save
  EXPECT_EQ(h.currentScene(), "loadingScene");
  h.runtime().step(h.runtime().frameMs());
  EXPECT_FALSE(h.context().state.dataSave.contains("runCount")) << "still being saved";
  written.set_value();
  for (int i = 0; i < 5000 && !h.context().state.dataSave.contains("runCount"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.runtime().step(h.runtime().frameMs());
  }
  EXPECT_EQ(h.context().state.dataSave["runCount"], 8);
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 8}}));
}

}  // namespace
