// Song 1's pictures and snowman: the backgrounds and the ui sheet at their sizes, and a snowman
// rig whose atlas holds every picture the picker shows and whose skins dress one snowman in any
// combination.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/songdata/song1Categories.hpp"
#include "tests/assets/contract.hpp"
#include "tests/assets_rigs/rig_json.hpp"

namespace {

// The picker's category table, as the app has it.
using app::songdata::imageName;
using app::songdata::skinName;
constexpr const auto& kCategories = app::songdata::song1Categories;

TEST(Song1Pictures, BackgroundsAndUiSheetHaveTheirSizes) {
  EXPECT_TRUE(contract::backdropSize("song1/images/bg1.png", 2048, 381));
  EXPECT_TRUE(contract::backdropSize("song1/images/bg2.png", 1715, 512));
  contract::Descriptor ui;
  ASSERT_TRUE(contract::loadDescriptor("song1/images/ui.json", ui));
  EXPECT_EQ(ui.contentWidth, 435);
  EXPECT_EQ(ui.contentHeight, 1005);
  EXPECT_TRUE(contract::hasFramesInOrder(ui, {"arrow-over", "arrow", "done-over", "done", "new-over", "new",
                                              "zoomin-over", "zoomin", "zoomout-over", "zoomout"}));
  EXPECT_TRUE(contract::textureMatches("song1/images/ui.png", ui));
  // Pressed and plain looks of a button show at the same size, so they swap in place.
  for (const char* b : {"arrow", "done", "new", "zoomin", "zoomout"}) {
    const auto* up = ui.find(b);
    const auto* down = ui.find(std::string(b) + "-over");
    ASSERT_TRUE(up && down) << b;
    EXPECT_EQ(up->shownWidth(), down->shownWidth()) << b;
    EXPECT_EQ(up->shownHeight(), down->shownHeight()) << b;
  }
}

TEST(Song1Snowman, AtlasHoldsEveryPickerPictureUnrotatedAndBigEnoughForItsButton) {
  std::vector<contract::AtlasPage> pages;
  ASSERT_TRUE(contract::loadAtlas("song1/frosty/frosty.atlas", pages));
  std::map<std::string, contract::AtlasRegion> regions;
  for (const auto& page : pages) {
    EXPECT_TRUE(contract::pngDecodes(contract::asset("song1/frosty/" + page.file)));
    EXPECT_EQ(contract::imageSize(contract::asset("song1/frosty/" + contract::twin(page.file))),
              (contract::Size{page.width * 2, page.height * 2}));
    for (const auto& r : page.regions) regions[r.name] = r;
  }
  for (const auto& cat : kCategories)
    for (int n = 1; n <= cat.numObjects; ++n) {
      const std::string image = imageName(cat, n);
      ASSERT_TRUE(regions.count(image)) << image;
      const auto& r = regions[image];
      EXPECT_FALSE(r.rotated) << image;
      // A button picture fills 90 units when the picture's larger side is 60 or more.
      EXPECT_GE(std::max(r.width, r.height), 60) << image;
    }
}

TEST(Song1Snowman, HasEveryPickerSkinAndTheIdlesAndActions) {
  rigcheck::Rig rig = rigcheck::load("song1/frosty/frosty.json");
  for (const auto& cat : kCategories)
    for (int n = 1; n <= cat.numObjects; ++n) EXPECT_TRUE(rig.skins.count(skinName(cat, n))) << cat.key << n;
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(rig.animations.count("idle" + std::to_string(n)));
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(rig.animations.count("action" + std::to_string(n)));
}

// Combining skins works by setup attachment names: every skin's attachments sit on slots whose
// setup attachment has that name, each category keeps to its own slots, and each skin shows the
// category's pictures.
TEST(Song1Snowman, SkinsOfDifferentCategoriesCombineWithoutTouchingEachOther) {
  rigcheck::Rig rig = rigcheck::load("song1/frosty/frosty.json");
  std::map<std::string, std::string> slotOwner;  // slot -> category
  for (const auto& cat : kCategories)
    for (int n = 1; n <= cat.numObjects; ++n) {
      const std::string skin = skinName(cat, n);
      SCOPED_TRACE(skin);
      const auto& list = rig.attachments[skin];
      ASSERT_FALSE(list.empty());
      bool showsItsPicture = false;
      for (const auto& a : list) {
        ASSERT_TRUE(rig.setupAttachment.count(a.slot)) << a.slot;
        EXPECT_EQ(rig.setupAttachment[a.slot], a.attachment) << a.slot;
        auto [it, fresh] = slotOwner.emplace(a.slot, std::string(cat.key));
        EXPECT_EQ(it->second, cat.key) << "slot " << a.slot << " is dressed by two categories";
        showsItsPicture |= a.region == imageName(cat, n);
      }
      EXPECT_TRUE(showsItsPicture);
    }
  // Nothing shows before the scene dresses the snowman: no default pictures to hide.
  EXPECT_TRUE(rig.attachments["default"].empty());
}

// Any combination dresses one snowman: the face sits on the head, hats on top of it, buttons on
// the middle, shoes on the ground, whatever body is worn.
TEST(Song1Snowman, PartsSitWhereTheBodyHasThem) {
  rigcheck::Rig rig = rigcheck::load("song1/frosty/frosty.json");
  for (int b = 1; b <= 3; ++b) {
    const auto& body = rig.attachments["body" + std::to_string(b)].at(0);
    const double top = body.y + body.height / 2, bottom = body.y - body.height / 2, h = body.height;
    auto band = [&](const std::string& prefix, int count, double lo, double hi, bool byBottomEdge) {
      for (int n = 1; n <= count; ++n)
        for (const auto& a : rig.attachments[prefix + std::to_string(n)]) {
          const double y = byBottomEdge ? a.y - a.height / 2 : a.y;
          const double f = (y - bottom) / h;  // 0 at the body's bottom, 1 at its top
          EXPECT_GE(f, lo) << a.region << " on body" << b;
          EXPECT_LE(f, hi) << a.region << " on body" << b;
          EXPECT_LT(std::abs(a.x - body.x), body.width * (prefix == "arm" || prefix == "hold" ? 0.9 : 0.3))
              << a.region;
        }
    };
    band("eyes", 10, 0.75, 0.95, false);
    band("nose", 11, 0.72, 0.9, false);
    band("mouth", 11, 0.7, 0.88, false);
    band("hat", 12, 0.88, 1.02, true);  // the brim rests on the top of the head
    band("scarf", 10, 0.62, 0.75, false);
    band("buttons", 10, 0.4, 0.7, false);
    band("arm", 6, 0.5, 0.75, false);
    band("shoes", 5, -0.03, 0.03, true);
    (void)top;
  }
}

}  // namespace
