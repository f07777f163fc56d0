// Sheets with their frames by name: the descriptor beside a picture, look-ups that log a missing
// name once, finding which of several sheets has a frame, and loading from an asset tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/named_sheet.hpp"

using namespace engine;

namespace {

// Frame numbers in "frameIndex" count from 1, so "arrow-up" is the second frame, 6 × 8.
constexpr const char* kDescriptor = R"({
  "sheet": {"frames": [{"x": 0, "y": 0, "width": 10, "height": 10}, {"x": 10, "y": 0, "width": 6, "height": 8}],
            "sheetContentWidth": 16, "sheetContentHeight": 10},
  "frameIndex": {"star": 1, "arrow-up": 2}
})";

// The path only names the sheet; no file is read here. A descriptor that does not parse fails the
// test and gives an empty sheet back. EXPECT is used because ASSERT cannot return from a function
// with a result.
NamedSheet sheetNamed(std::string path, const char* json = kDescriptor) {
  auto texture = makeTexture(Picture::blank(16, 10));
  auto descriptor = parseSheetDescriptor(json);
  EXPECT_TRUE(descriptor) << path;
  if (!descriptor) return {};
  auto sheet = std::make_shared<const SpriteSheet>(texture, descriptor->getSheet());
  return NamedSheet(std::move(path), sheet, descriptor);
}

TEST(NamedSheet, TheDescriptorLiesBesideThePicture) {
  const struct {
    const char* picture;
    const char* descriptor;
  } cases[] = {
      {"song3/images/ui.png", "song3/images/ui.json"},
      {"font/SmokyGlass_Big@2x.png", "font/SmokyGlass_Big@2x.json"},
      {"menu/images/bg.jpg", "menu/images/bg.json"},
      {"song2.v2/images/icons", "song2.v2/images/icons.json"},  // a dot in a folder is no extension
      {"icons", "icons.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(descriptorPathOf(c.picture), c.descriptor) << c.picture;
}

TEST(NamedSheet, FramesByNameAndAMissingNameLoggedOncePerName) {
  const auto sheet = sheetNamed("song9/images/ui.png");
  // Starts after the sheet is built, so it holds only what the look-ups log.
  LogCapture log;
  EXPECT_EQ(sheet.frame("arrow-up"), 2);
  ASSERT_TRUE(sheet.frameRect("arrow-up"));
  EXPECT_EQ(sheet.frameRect("arrow-up")->width, 6);
  EXPECT_TRUE(sheet.has("star"));
  EXPECT_FALSE(sheet.has("arrow-down"));
  EXPECT_TRUE(log.lines().empty()) << "has() asks quietly";

  // Frames count from 1, so 0 cannot be mistaken for a real one.
  EXPECT_EQ(sheet.frame("arrow-down"), 0);
  EXPECT_EQ(sheet.frameRect("arrow-down"), nullptr);
  EXPECT_EQ(sheet.frame("arrow-donw"), 0);
  // Three look-ups failed, but frame() and frameRect() do not report the same name twice, so
  // "arrow-down" gives one line and the misspelt "arrow-donw" another.
  EXPECT_EQ(log.lines().size(), 2u) << "one line per missing name, however often it is asked";
  EXPECT_EQ(log.count("song9/images/ui.png: no frame \"arrow-down\"; check the name against "
                      "song9/images/ui.json or add the frame"),
            1);
  EXPECT_EQ(log.count("\"arrow-donw\""), 1);
}

TEST(NamedSheet, ASheetThatDidNotLoadAnswersFrameZeroAndSaysWhy) {
  const NamedSheet none;
  LogCapture log;
  EXPECT_FALSE(none.isLoaded());
  EXPECT_EQ(none.frameCount(), 0);
  EXPECT_EQ(none.frame("star"), 0);
  // Asked again to show that a sheet without a path also logs a name just once.
  EXPECT_EQ(none.frame("star"), 0);
  EXPECT_EQ(log.count("frame \"star\" asked of a sheet that did not load"), 1);
}

TEST(NamedSheet, SheetOfFrameFindsTheFirstSheetThatHasIt) {
  const auto icons = sheetNamed("song2/images/icons.png");
  const auto band = sheetNamed("song2/images/band.png", R"({"sheet": {"frames": [{"x": 0, "y": 0, "width": 4,
      "height": 4}, {"x": 4, "y": 0, "width": 4, "height": 4}]}, "frameIndex": {"drum": 1, "star": 2}})");
  // An empty place in the list is passed over, and the log line further down does not name it.
  const NamedSheet* sheets[] = {nullptr, &icons, &band};
  LogCapture log;
  EXPECT_EQ(sheetOfFrame(sheets, "drum"), &band);
  EXPECT_EQ(sheetOfFrame(sheets, "star"), &icons) << "the first that has it";
  EXPECT_EQ(sheetOfFrame(sheets, "violin"), nullptr);
  EXPECT_EQ(sheetOfFrame(sheets, "violin"), nullptr);
  EXPECT_EQ(log.count("no frame \"violin\" in any of the sheets [song2/images/icons.png, song2/images/band.png]"),
            1);
  const std::vector<NamedSheet> sideBySide{icons, band};
  // The answer points into the container that was passed, not at `icons` or `band`, so it is good
  // only as long as that container stays in place.
  EXPECT_EQ(sheetOfFrame(sideBySide, "drum"), &sideBySide[1]);
}

// A scratch asset tree per test: ctest runs the cases side by side.
struct SheetFiles : ::testing::Test {
  // current_test_info() is null outside a running test, so the path relies on the fixture being
  // built for each test. The process id keeps two runs of the same test apart.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("tinsel_named_sheet_test-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    std::filesystem::create_directories(root / "images");
    setAssetRoot(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // loads it. The folder has to exist already, as a stream does not create it.
  void writeDescriptor(const char* path) { std::ofstream(root / path) << kDescriptor; }
};

TEST_F(SheetFiles, LoadReadsThePictureAndItsDescriptor) {
  ASSERT_TRUE(savePng(Picture::blank(16, 10), root / "images/ui.png"));
  writeDescriptor("images/ui.json");
  writeDescriptor("images/lost.json");  // its picture is missing
  LogCapture log;
  const auto ui = NamedSheet::load("images/ui.png");
  EXPECT_TRUE(ui.isLoaded());
  EXPECT_EQ(ui.path(), "images/ui.png");
  EXPECT_EQ(ui.frameCount(), 2);
  EXPECT_EQ(ui.sheet()->frame(ui.frame("arrow-up"))->height, 8);

  const auto lost = NamedSheet::load("images/lost.png");
  EXPECT_FALSE(lost.isLoaded());
  EXPECT_EQ(lost.frame("star"), 1) << "frame numbers still come from the descriptor";
  // Neither file exists here, so there is no descriptor to take frame numbers from.
  const auto gone = NamedSheet::load("images/gone.png");
  EXPECT_FALSE(gone.descriptor());
  EXPECT_TRUE(log.contains("images/gone.json")) << "the loader names the missing descriptor";
}

}  // namespace
