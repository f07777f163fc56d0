// Damaged or wrong asset folders: the app says plainly what is wrong, shows what it can and goes
// on taking touches, never ending on the first missing picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/testing/appHarness.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using app::testing::AppHarness;

// A copy of the generated asset tree made of links, without the files named in `leaveOut`.
void linkAssetsWithout(const fs::path& to, const std::vector<std::string>& leaveOut) {
  const fs::path from = TINSEL_ASSET_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path relative = fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to / relative);
    } else if (std::find(leaveOut.begin(), leaveOut.end(), relative.generic_string()) == leaveOut.end()) {
      fs::create_symlink(entry.path(), to / relative);
    }
  }
}

// The menu's sheet holds the signs, home, play and stop: without it the signs have no picture
// and no size, and their physics bodies (which Box2D refuses at 0 × 0) must not end the app.
TEST(DamagedAssets, WithoutTheMenuSheetTheMenuStillRunsAndSaysWhatIsMissing) {
  testsupport::ScratchFolder tree("no-menu-sheet");
  linkAssetsWithout(tree.path(), {"menu/images/menu.png", "menu/images/menu@2x.png", "menu/images/menu.json"});
  AppHarness h({.assets = tree.path()});
  h.advance(3000);
  EXPECT_EQ(h.currentScene(), "menuScene");
  EXPECT_GE(h.log().count("menu/images/menu"), 1);
  EXPECT_GE(h.log().count("physics: "), 1);
  h.tap(240, 480);  // where sign 3 hangs
  h.pressBack();
  h.advance(3000);
  EXPECT_EQ(h.currentScene(), "menuScene");
}

TEST(DamagedAssets, AnAssetsFolderWithoutTheAppsAssetsIsNamedPlainly) {
  testsupport::ScratchFolder empty("empty-assets");
  AppHarness h({.assets = empty.path()});
  h.advance(3000);
  EXPECT_EQ(h.log().count("assets: " + empty.path().string() + " holds none of this app's assets"), 1);
  EXPECT_EQ(h.currentScene(), "menuScene");
  h.tap(480, 320);
  h.advance(1000);
}

}  // namespace
