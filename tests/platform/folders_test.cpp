/*
 * Checks how the documents, temporary and resource folders are chosen from a set of sources, and
 * how the assets switch is read from the command line. Every source is given explicitly and points
 * into a scratch folder, so the user's own environment plays no part in the expected paths.
 * Resolving only computes paths; the ensure calls create folders, and a failure there comes back
 * as false with a log line.
 */
#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/folders.hpp"
#include "tests/support/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
 protected:
  // Only these two folders exist at the start. The home, tmp and not-installed paths in sources()
  // are deliberately absent, which lets tests see what gets created or passed over.
  void SetUp() override {
    fs::create_directories(root_ / "share");
    fs::create_directories(root_ / "build-assets");
  }

  // The baseline that tests alter one field at a time. With the installed folder absent and no
  // switch given, the resource folder falls through to build-assets.
  FolderSources sources() const {
    FolderSources s;
    s.appFolder = "sampleapp";
    s.home = (root_ / "home").string();
    s.tmpDir = (root_ / "tmp").string();
    s.installedShareDir = (root_ / "not-installed").string();
    s.buildAssetDir = (root_ / "build-assets").string();
    return s;
  }

  testsupport::ScratchFolder scratch_{"folders"};
  const fs::path root_ = scratch_.path();
};

TEST_F(FoldersTest, DocumentsFollowXdgDataHomeThenHome) {
  struct Case {
    std::string xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {(root_ / "xdg").string(), root_ / "xdg" / "sampleapp"},
      {"", root_ / "home" / ".local" / "share" / "sampleapp"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"relative/data", root_ / "home" / ".local" / "share" / "sampleapp"},
  };
  for (const Case& c : cases) {
    FolderSources s = sources();
    s.xdgDataHome = c.xdg;
    const Folders folders = Folders::resolve(s);
    EXPECT_EQ(folders.documents(), c.expected) << c.xdg;
    EXPECT_FALSE(fs::exists(folders.documents())) << "resolution alone creates nothing";
  }
}

TEST_F(FoldersTest, TemporaryIsUnderTmpDir) {
  EXPECT_EQ(Folders::resolve(sources()).temporary(), root_ / "tmp" / "sampleapp");
}

// The sources are added from weakest to strongest on the same struct, so each step shows the new
// one winning while the earlier ones are still available.
TEST_F(FoldersTest, ResourceFolderPrefersSwitchThenInstalledThenBuild) {
  FolderSources s = sources();
  EXPECT_EQ(Folders::resolve(s).resource(), root_ / "build-assets");

  s.installedShareDir = (root_ / "share").string();
  EXPECT_EQ(Folders::resolve(s).resource(), root_ / "share");

  // This folder does not exist, yet it still wins: a mistyped switch is logged and does not fall
  // back silently to share.
  s.assetsArgument = (root_ / "mine").string();
  LogCapture log;
  const Folders folders = Folders::resolve(s);
  EXPECT_EQ(folders.resource(), root_ / "mine");
  EXPECT_TRUE(log.contains("assets folder not found: " + (root_ / "mine").string()));
  EXPECT_EQ(folders.resourcePath("menu/images/menu.png"), root_ / "mine" / "menu/images/menu.png");
}

TEST_F(FoldersTest, EnsureDocumentsCreatesItOnDemand) {
  FolderSources s = sources();
  // Neither deep nor er exists, so the whole chain of parents has to be created along with the app
  // folder.
  s.xdgDataHome = (root_ / "deep" / "er").string();
  const Folders folders = Folders::resolve(s);
  ASSERT_TRUE(folders.ensureDocuments());
  EXPECT_TRUE(fs::is_directory(root_ / "deep" / "er" / "sampleapp"));
  EXPECT_TRUE(folders.ensureDocuments()) << "an existing folder is fine";
  ASSERT_TRUE(folders.ensureTemporary());
  EXPECT_TRUE(fs::is_directory(root_ / "tmp" / "sampleapp"));
}

TEST_F(FoldersTest, EnsureDocumentsFailsWithALogLineWhenTheParentIsAFile) {
  std::ofstream(root_ / "blocker") << "a file, not a folder";
  FolderSources s = sources();
  s.xdgDataHome = (root_ / "blocker").string();
  LogCapture log;
  EXPECT_FALSE(Folders::resolve(s).ensureDocuments());
  EXPECT_EQ(log.count("cannot create folder " + (root_ / "blocker" / "sampleapp").string()), 1);
}

TEST(AssetsArgument, ReadsBothSpellingsAndIgnoresAMissingFolder) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<std::string> expected;
  };
  // The value may follow as the next argument or after an equals sign, and the last switch given
  // wins. A switch at the end with no value yields nothing, and --assetsx shows that a matching
  // prefix is not enough.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--simulator"}, std::nullopt},
      {{"--assets", "/srv/a"}, "/srv/a"},
      {{"--simulator", "--assets=/srv/b"}, "/srv/b"},
      {{"--assets", "/srv/a", "--assets", "/srv/c"}, "/srv/c"},
      {{"--assets"}, std::nullopt},
      {{"--assetsx"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(assetsArgument(c.arguments), c.expected) << c.arguments.size();
  }
  // The main-style overload takes the count and array as they come, program name included.
  const char* argv[] = {"sampleapp", "--assets", "/x"};
  EXPECT_EQ(assetsArgument(3, argv), "/x");
}

}  // namespace
}  // namespace engine
