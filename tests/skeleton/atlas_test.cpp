/*
 * Parses small atlas texts with readAtlas and checks the resulting pages, regions and error
 * messages. Region rectangles are followed from page pixels to texture coordinates, and through
 * placeRegion to the quad corners of an attachment. The later tests cover the page loader, line
 * endings, and malformed input, which must raise a SkeletonError whose message points at the
 * fault. Texture coordinates run down the page, while corners have y pointing up and are centred
 * on the attachment.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/error.hpp"
#include "tests/skeleton/rigs.hpp"

using namespace engine::skeleton;

TEST(Atlas, ReadsPagesAndRegions) {
  Atlas atlas = rigs::atlas();
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0]->name, "rig.png");
  EXPECT_EQ(atlas.pages()[0]->width, 64);
  // The text holds the pair "Linear,Linear"; the page keeps a single value.
  EXPECT_EQ(atlas.pages()[0]->filter, "Linear");
  const AtlasRegion* trim = atlas.findRegion("trim");
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->x, 0);
  EXPECT_EQ(trim->y, 32);
  EXPECT_EQ(trim->originalWidth, 16);
  EXPECT_EQ(trim->offsetY, 3);
  EXPECT_FLOAT_EQ(trim->u2, 8.0f / 64);
  // The region starts at y 32 and is 4 high, so it ends at 36 of 64. The trimmed size counts here,
  // not the original 16.
  EXPECT_FLOAT_EQ(trim->v2, 36.0f / 64);
  EXPECT_EQ(atlas.findRegion("missing"), nullptr);
}

TEST(Atlas, RotatedRegionCoversItsHeightAcrossAndItsWidthDown) {
  Atlas atlas = rigs::atlas();
  const AtlasRegion* b = atlas.findRegion("b");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->rotated);
  // Width and height stay those of the upright picture; only the texture rectangle has its sides
  // swapped.
  EXPECT_EQ(b->width, 8);
  EXPECT_EQ(b->height, 4);
  EXPECT_FLOAT_EQ(b->u, 16.0f / 64);
  EXPECT_FLOAT_EQ(b->u2, 20.0f / 64);  // 4 across
  EXPECT_FLOAT_EQ(b->v, 0);
  EXPECT_FLOAT_EQ(b->v2, 8.0f / 64);  // 8 down

  // Stored turned counter-clockwise: the picture's top-left corner is the stored bottom-left.
  RegionAttachment attachment;
  // The drawn size has to be set before placeRegion, which works the corners out from it.
  attachment.width = 8;
  attachment.height = 4;
  attachment.placeRegion(*b);
  // Pairs run bottom-left, top-left, top-right, bottom-right, in the same order as the corners
  // below. Exact comparison works because these fractions of 64 have exact float values.
  const std::array<float, 8> expectedUvs = {b->u2, b->v2, b->u, b->v2, b->u, b->v, b->u2, b->v};
  EXPECT_EQ(attachment.uvs, expectedUvs);
  const std::array<float, 8> expectedCorners = {-4, -2, -4, 2, 4, 2, 4, -2};
  EXPECT_EQ(attachment.corners, expectedCorners);
}

TEST(Atlas, TrimmedRegionSitsAtItsOffsetInsideTheWholePicture) {
  Atlas atlas = rigs::atlas();
  RegionAttachment attachment;
  attachment.width = 32;  // drawn at twice the picture's 16 x 16
  attachment.height = 32;
  attachment.placeRegion(*atlas.findRegion("trim"));
  // Left edge: -16 + 2 * 2; bottom: -16 + 3 * 2; the stored 8 x 4 part doubled.
  const std::array<float, 8> expected = {-12, -10, -12, -2, 4, -2, 4, -10};
  EXPECT_EQ(attachment.corners, expected);
}

TEST(Atlas, LoadsEveryPageThroughTheLoader) {
  struct Picture : PageImage {
    std::string name;
  };
  // The leading line feed leaves a blank line after the last region, which ends the first page so
  // that the next name is read as a page.
  std::string text = std::string(rigs::atlasText) +
                     "\nsecond.png\nsize: 32, 16\nformat: RGBA8888\n"
                     "filter: Linear,Linear\nrepeat: none\nz\n  xy: 1, 1\n  size: 4, 4\n";
  std::vector<std::string> loaded;
  Atlas atlas = readAtlas(text, "two.atlas", [&](const AtlasPage& page) {
    // The size is already filled in when the loader is called, so a loader may rely on it.
    loaded.push_back(page.name + " " + std::to_string(page.width) + "x" + std::to_string(page.height));
    auto picture = std::make_shared<Picture>();
    picture->name = page.name;
    return picture;
  });
  EXPECT_EQ(loaded, (std::vector<std::string>{"rig.png 64x64", "second.png 32x16"}));
  const AtlasRegion* z = atlas.findRegion("z");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->page->name, "second.png");
  // The downcast is valid because the loader above returns a Picture for each page.
  EXPECT_EQ(static_cast<const Picture&>(*z->page->image).name, "second.png");
  EXPECT_EQ(z->originalWidth, 4);  // orig defaults to size
}

TEST(Atlas, CarriageReturnsAndMissingLastLineFeedDoNoHarm) {
  std::string text =
      "p.png\r\nsize: 8,8\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\nr\r\n"
      "  rotate: false\r\n  xy: 0, 0\r\n  size: 8, 8";
  Atlas atlas = readAtlas(text, "crlf.atlas");
  // A carriage return left on the name line would make this lookup miss; the height below comes
  // from the unterminated last line.
  ASSERT_NE(atlas.findRegion("r"), nullptr);
  EXPECT_EQ(atlas.findRegion("r")->height, 8);
}

TEST(Atlas, RefusesBrokenTextNamingFileAndLine) {
  const std::string header = "p.png\nsize: 16,16\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // `message` need only be part of the error text, so several cases leave out the file name or
  // line. A missing property is reported at the line of the page or region name. In the rotated
  // case the region reaches 12 + 8 = 20 down a page 16 high; unrotated it would end at 12 + 4 = 16
  // and fit.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"p.png\nsize: 16\n", "broken.atlas: line 2: page 'p.png' size must be width,height"},
      {"p.png\nformat: RGBA8888\n", "broken.atlas: line 1: page 'p.png' has no size"},
      {"p.png\nsize: 0,16\n", "page 'p.png' has an empty size"},
      {"xy: 1, 2\n", "broken.atlas: line 1: expected a page name"},
      {header + "r\n  size: 4, 4\n", "broken.atlas: line 6: region 'r' has no xy"},
      {header + "r\n  xy: 0, 0\n", "region 'r' has no size"},
      {header + "r\n  xy: 0, x\n  size: 4, 4\n", "line 7: 'x' is not a whole number"},
      {header + "r\n  xy: 0\n  size: 4, 4\n", "line 7: 'xy' needs 2 values"},
      {header + "r\n  rotate: maybe\n", "rotate must be true or false"},
      {header + "r\n  xy: 12, 0\n  size: 8, 4\n", "region 'r' lies outside page 'p.png'"},
      {header + "r\n  rotate: true\n  xy: 0, 12\n  size: 8, 4\n", "region 'r' lies outside page 'p.png'"},
      {header + "r\n  xy: 0, 0\n  size: 4, 4\n  orig: 0, 4\n", "region 'r' has an empty original size"},
  };
  for (const Case& c : cases) {
    try {
      readAtlas(c.text, "broken.atlas");
      // ADD_FAILURE does not leave the test, so the remaining cases still run; FAIL would stop at
      // the first one accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SkeletonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << "message: " << error.what() << "\nexpected: " << c.message;
    }
  }
}

TEST(Atlas, APageWhosePictureCannotBeLoadedFailsTheLoad) {
  try {
    readAtlas(rigs::atlasText, "rig.atlas", [](const AtlasPage&) { return std::shared_ptr<PageImage>(); });
    FAIL();
  } catch (const SkeletonError& error) {
    EXPECT_STREQ(error.what(), "rig.atlas: line 2: picture of page 'rig.png' could not be loaded");
  }
}
