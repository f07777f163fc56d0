// The launch counter through start-up: first and later launches, unknown keys kept, broken files
// moved aside once, and a read-only documents folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(LaunchCount, AReadOnlyFolderLeavesTheFileAndCountsInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  AppHarness h({.savedRecord = json{{"runCount", 7}}, .start = false});
  std::filesystem::permissions(h.documents(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  h.start();
  EXPECT_EQ(h.context().state.dataSave["runCount"], 8);
  EXPECT_EQ(h.savedRecord(), json({{"runCount", 7}}));
  EXPECT_EQ(h.currentScene(), "loadingScene");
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

}  // namespace
