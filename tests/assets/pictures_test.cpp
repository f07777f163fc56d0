// Full pictures the app names (backgrounds, panels, the icon) and the local pages.
#include <gtest/gtest.h>

#include <fstream>

#include "app/songdata/backdrops.hpp"
#include "tests/assets/contract.hpp"

namespace {

struct PictureCase {
  std::string path;
  int width, height;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, ExistsWithItsTwinAtItsSize) {
  const auto& c = GetParam();
  EXPECT_TRUE(contract::pictureSize(c.path, c.width, c.height));
}

// Backdrops are laid out for a 2048 px wide reference where 1296 px cover 720 units, and written
// at the density they are shown (contract::backdropSize).
PictureCase backdrop(const char* path, double referenceWidth, double referenceHeight) {
  const auto size = app::songdata::backdrops::filePixels(referenceWidth, referenceHeight);
  return {path, size.width, size.height};
}

INSTANTIATE_TEST_SUITE_P(Shared, PictureTest,
                         ::testing::Values(backdrop("menu/images/bg.jpg", 2048, 1296),
                                           PictureCase{"images/parents/bg.png", 1040, 836},
                                           PictureCase{"icon.png", 256, 256},
                                           backdrop("song3/images/bg-inside.jpg", 2048, 1296),
                                           backdrop("song3/images/bg-outside.png", 2048, 1296),
                                           PictureCase{"song3/images/tree-inside.png", 530, 573},
                                           PictureCase{"song3/images/tree-outside.png", 530, 573}));

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LocalPages, EachStoreHasAPageThatNeedsNoNetwork) {
  for (const char* page : {"html/apple.html", "html/google.html", "html/amazon.html"}) {
    SCOPED_TRACE(page);
    const std::string html = readFile(contract::asset(page));
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<html"), std::string::npos);
    EXPECT_NE(html.find("</html>"), std::string::npos);
    EXPECT_NE(html.find("collects nothing"), std::string::npos);
    // nothing fetched from outside: no scripts, no remote pictures, styles or links
    for (const char* banned : {"<script", "http://", "https://", "src=", "<link"})
      EXPECT_EQ(html.find(banned), std::string::npos) << banned;
  }
}

}  // namespace
