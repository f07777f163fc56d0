/*
 * Checks how a sheet descriptor and a texture path become an atlas of named regions. A small
 * descriptor is built by hand, and a loader that records each path and returns a marker stands in
 * for real pictures. The tests then look regions up by name, with and without a sub-folder, and
 * try the inputs that are refused.
 */
#include "app/libs/ImageSheet.hpp"

#include <gtest/gtest.h>

#include "engine/skeleton/error.hpp"

namespace {

struct Marker : engine::skeleton::PageImage {};

// Names point at frames counted from 1, so "penguin1/images/body" with 2 is the second entry: x
// 20, y 10, 40 by 30.
engine::SheetDescriptor sceneSheet() {
  engine::SheetOptions sheet;
  sheet.sheetContentWidth = 200;
  sheet.sheetContentHeight = 100;
  sheet.frames = {{.x = 0, .y = 0, .width = 20, .height = 10},
                  {.x = 20, .y = 10, .width = 40, .height = 30},
                  {.x = 100, .y = 50, .width = -50, .height = -25}};
  return engine::SheetDescriptor(std::move(sheet),
                                 {{"arrow", 1}, {"penguin1/images/body", 2}, {"penguin2/images/body", 3}});
}

// The loader keeps a reference to the list, which must therefore outlive it.
app::ImageSheet::ImageLoader markerLoader(std::vector<std::string>& loaded) {
  return [&loaded](std::string_view path) {
    loaded.emplace_back(path);
    return std::make_shared<Marker>();
  };
}

TEST(ImageSheet, OneRegionPerFrameNameWithTheSubFolderTakenOff) {
  auto descriptor = sceneSheet();
  std::vector<std::string> loaded;
  // Slashes around the sub-folder make no difference to the names.
  for (const char* subdir : {"penguin1", "/penguin1/", "penguin1/"}) {
    SCOPED_TRACE(subdir);
    auto sheet = app::ImageSheet::create(&descriptor, "song4/images/scene.png", markerLoader(loaded), subdir);
    const auto* body = sheet.findRegion("images/body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 20);
    EXPECT_EQ(body->height, 30);
    EXPECT_FALSE(body->rotated);
    EXPECT_EQ(body->originalWidth, 40);
    // Texture coordinates are fractions of the sheet size: 20 / 200 = 0.1 to (20 + 40) / 200 = 0.3
    // across.
    EXPECT_FLOAT_EQ(body->u, 20.0f / 200);
    EXPECT_FLOAT_EQ(body->u2, 60.0f / 200);
    EXPECT_FLOAT_EQ(body->v, 10.0f / 100);
    EXPECT_FLOAT_EQ(body->v2, 40.0f / 100);
    // Frames of another sub-folder keep their names, and so are never found by this rig.
    EXPECT_NE(sheet.findRegion("penguin2/images/body"), nullptr);
    EXPECT_NE(sheet.findRegion("arrow"), nullptr);
    EXPECT_EQ(sheet.atlas().pages().size(), 1u);
    // The page size comes from the descriptor, as the marker carries none.
    EXPECT_EQ(sheet.atlas().pages()[0]->width, 200);
  }
  EXPECT_EQ(loaded, std::vector<std::string>(3, "song4/images/scene.png"));
}

TEST(ImageSheet, NegativeSizesCountAsTheirAbsoluteValues) {
  auto descriptor = sceneSheet();
  std::vector<std::string> loaded;
  auto sheet = app::ImageSheet::create(&descriptor, "scene.png", markerLoader(loaded));
  const auto* flipped = sheet.findRegion("penguin2/images/body");
  ASSERT_NE(flipped, nullptr);
  EXPECT_EQ(flipped->width, 50);
  EXPECT_EQ(flipped->height, 25);
  EXPECT_EQ(sheet.findRegion("images/body"), nullptr);  // no sub-folder given
}

TEST(ImageSheet, RefusesAMissingDescriptorOrTexture) {
  auto descriptor = sceneSheet();
  std::vector<std::string> loaded;
  try {
    app::ImageSheet::create(nullptr, "scene.png", markerLoader(loaded));
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "imageSheetInfo cannot be nil.");
  }
  try {
    app::ImageSheet::create(&descriptor, "", markerLoader(loaded));
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "imageSheet cannot be nil.");
  }
  EXPECT_THROW(app::ImageSheet::create(&descriptor, "gone.png", [](std::string_view) { return nullptr; }),
               engine::skeleton::SkeletonError);
  // The first two refusals come before the loader is called; the third uses a loader of its own.
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
