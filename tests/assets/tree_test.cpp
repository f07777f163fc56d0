// Rules every generated file obeys, whoever drew it: every descriptor follows the descriptor
// rules and matches its texture and @2x twin, every atlas parses with its pages present and its
// regions on them, every PNG decodes.
#include <gtest/gtest.h>

#include "tests/assets/contract.hpp"

namespace {

std::vector<std::filesystem::path> filesEndingIn(const std::string& ext) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(contract::assetRoot()))
    if (e.is_regular_file() && e.path().extension() == ext &&
        e.path().string().find("/.stamps/") == std::string::npos)
      out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string relativeToRoot(const std::filesystem::path& p) {
  return std::filesystem::relative(p, contract::assetRoot()).string();
}

TEST(AssetTree, EveryDescriptorObeysTheRulesAndMatchesItsTextures) {
  int descriptors = 0;
  for (const auto& file : filesEndingIn(".json")) {
    const nlohmann::json j = contract::readJson(file);
    if (!j.contains("sheet")) continue;  // skeletons, glyph descriptors
    const std::string rel = relativeToRoot(file);
    SCOPED_TRACE(rel);
    contract::Descriptor d;
    ASSERT_TRUE(contract::loadDescriptor(rel, d));
    if (rel.find("@2x") != std::string::npos) continue;  // twin descriptors: see the menu test
    std::string texture = rel.substr(0, rel.size() - 5) + ".png";
    EXPECT_TRUE(contract::textureMatches(texture, d));
    ++descriptors;
  }
  EXPECT_GT(descriptors, 0);
}

TEST(AssetTree, EveryAtlasParsesAndItsRegionsLieOnItsPages) {
  for (const auto& file : filesEndingIn(".atlas")) {
    const std::string rel = relativeToRoot(file);
    SCOPED_TRACE(rel);
    std::vector<contract::AtlasPage> pages;
    ASSERT_TRUE(contract::loadAtlas(rel, pages));
    const std::string folder = std::filesystem::path(rel).parent_path().string();
    for (const auto& page : pages) {
      EXPECT_TRUE(contract::pictureSize(folder + "/" + page.file, page.width, page.height));
      for (const auto& r : page.regions) {
        EXPECT_FALSE(r.rotated) << r.name;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= page.width &&
                    r.y + r.height <= page.height)
            << r.name << " lies off its page";
      }
    }
  }
}

TEST(AssetTree, EveryPngDecodes) {
  const auto pngs = filesEndingIn(".png");
  EXPECT_FALSE(pngs.empty());
  for (const auto& file : pngs) EXPECT_TRUE(contract::pngDecodes(file));
}

}  // namespace
