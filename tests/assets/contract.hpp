#pragma once
// Helpers for the contract between the asset studio and the app: read the generated asset tree
// (TINSEL_ASSET_DIR) the way the app does and check it. Shared by the asset test folders
// (tests/assets, tests/assets_rigs, tests/assets_sound): link `asset_contract`.
//
//   contract::Descriptor d;
//   ASSERT_TRUE(contract::loadDescriptor("menu/images/menu.json", d));      // + the descriptor rules
//   EXPECT_TRUE(contract::hasFramesInOrder(d, {"1", "2", ...}));
//   EXPECT_TRUE(contract::frameShowsAs(d, "home", 64, 64));                  // source size if trimmed
//   EXPECT_TRUE(contract::textureMatches("menu/images/menu.png", d));        // 1x = content, @2x = double
//   EXPECT_TRUE(contract::pictureSize("images/parents/bg.png", 1040, 836));  // and its @2x twin
//   EXPECT_TRUE(contract::backdropSize("menu/images/bg.jpg", 2048, 1296));   // 2048 px reference

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace contract {

/// The generated asset root.
std::filesystem::path assetRoot();
/// The full path of `relative` under the asset root.
std::filesystem::path asset(const std::string& relative);

/// Pixel size of a PNG or JPEG file (read from its header); nothing when unreadable.
struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};
std::optional<Size> imageSize(const std::filesystem::path& file);
/// Fully decodes a PNG (every row, checksums); failure text on error.
::testing::AssertionResult pngDecodes(const std::filesystem::path& file);

/// Parses a JSON file; throws with the file name on error.
nlohmann::json readJson(const std::filesystem::path& file);

struct Frame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  /// The size a sprite of this frame shows at: the source size when trimmed.
  int shownWidth() const { return trimmed ? sourceWidth : width; }
  int shownHeight() const { return trimmed ? sourceHeight : height; }
};

struct Descriptor {
  std::string path;  ///< relative path of the .json
  int contentWidth = 0, contentHeight = 0;
  double pixelsPerUnit = 1;   ///< of the plain texture (the @2x one has twice as many)
  std::vector<Frame> frames;  ///< in frame-number order, names from frameIndex
  const Frame* find(const std::string& name) const;
};

/// Reads a sprite-sheet descriptor and checks the rules every descriptor obeys: frameIndex
/// numbers exactly 1..n each once, every frame inside the content size, trimmed frames carry
/// all four source fields with the trimmed rectangle inside the source box.
::testing::AssertionResult loadDescriptor(const std::string& relative, Descriptor& out);
/// Frame names in frame-number order equal `names`.
::testing::AssertionResult hasFramesInOrder(const Descriptor& d, const std::vector<std::string>& names);
/// The named frame shows at width x height (its source size when trimmed).
::testing::AssertionResult frameShowsAs(const Descriptor& d, const std::string& name, int width, int height);
/// The texture is exactly the content size (times the descriptor's pixelsPerUnit) and its "@2x"
/// twin exactly double.
::testing::AssertionResult textureMatches(const std::string& texture, const Descriptor& d);
/// A picture (PNG or JPEG) of width x height px with an "@2x" twin at double size.
::testing::AssertionResult pictureSize(const std::string& relative, int width, int height);
/// A full-width backdrop laid out as referenceWidth x referenceHeight px of the 2048 px reference,
/// written at the density it is shown (app/songdata/backdrops.hpp), with its "@2x" twin.
::testing::AssertionResult backdropSize(const std::string& relative, double referenceWidth, double referenceHeight);

/// "a/b.png" -> "a/b@2x.png".
std::string twin(const std::string& relative);

/// A texture atlas read as the app reads it (pages, then regions with position and size).
struct AtlasRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool rotated = false;
};
struct AtlasPage {
  std::string file;
  int width = 0, height = 0;
  std::vector<AtlasRegion> regions;
};
/// Parses an atlas text; failure text names the line that broke.
::testing::AssertionResult loadAtlas(const std::string& relative, std::vector<AtlasPage>& pages);

}  // namespace contract
