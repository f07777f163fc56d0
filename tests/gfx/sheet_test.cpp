/*
 * Follows a sheet descriptor from its JSON text to the vertices drawn. The text is parsed into
 * frames and a name index, its frames are joined with a texture as a sprite sheet, and a sprite
 * then shows one frame by number. Bad text gives no descriptor and a log line naming the file,
 * while a frame number the sheet lacks still gives a sprite, of width zero.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/sheet.hpp"

using namespace engine;

namespace {

// The second frame is trimmed: an 8 × 9 picture that sits at (1, 2) in a 12 × 12 source.
constexpr const char* kDescriptor = R"({
  "sheet": {
    "frames": [
      {"x": 0, "y": 0, "width": 10, "height": 10},
      {"x": 12, "y": 0, "width": 8, "height": 9, "sourceX": 1, "sourceY": 2, "sourceWidth": 12, "sourceHeight": 12}
    ],
    "sheetContentWidth": 40, "sheetContentHeight": 20
  },
  "frameIndex": {"plain": 1, "scene-inside-button -over": 2}
})";

TEST(SheetDescriptor, ParsesFramesTrimAndIndex) {
  auto d = parseSheetDescriptor(kDescriptor);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->frameCount(), 2);
  EXPECT_EQ(d->getSheet().sheetContentWidth, 40);
  EXPECT_EQ(d->getFrameIndex("plain"), 1);
  EXPECT_EQ(d->getFrameIndex("scene-inside-button -over"), 2);
  EXPECT_FALSE(d->getFrameIndex("missing").has_value());
  // The vector counts from 0 and the index from 1, so "plain", number 1, is frames[0].
  const SheetFrame& plain = d->getSheet().frames[0];
  const SheetFrame& trimmed = d->getSheet().frames[1];
  EXPECT_FALSE(plain.trimmed);
  EXPECT_EQ(plain.shownWidth(), 10);
  EXPECT_TRUE(trimmed.trimmed);
  EXPECT_EQ(trimmed.shownWidth(), 12);
  EXPECT_EQ(trimmed.shownHeight(), 12);
  EXPECT_EQ(trimmed.sourceY, 2);
}

TEST(SheetDescriptor, TrimmedFrameShowsAtSourceSizeWithThePictureInside) {
  auto d = parseSheetDescriptor(kDescriptor);
  auto texture = makeTexture(Picture::blank(80, 40), 40, 20);  // a "@2x" texture of the sheet
  auto sheet = std::make_shared<const SpriteSheet>(texture, d->getSheet());
  auto sprite = Sprite::create(sheet, *d->getFrameIndex("scene-inside-button -over"));
  EXPECT_FLOAT_EQ(sprite->width(), 12);
  EXPECT_FLOAT_EQ(sprite->height(), 12);
  DrawList list;
  DrawContext context(list);
  sprite->draw(context);
  ASSERT_EQ(list.vertices().size(), 4u);
  // Anchored at the centre of the 12 × 12 box: the picture covers x -5..3, y -4..5.
  EXPECT_FLOAT_EQ(list.vertices()[0].x, -5);
  // The 12 × 12 box starts at -6 on both axes; the source offset (1, 2) moves the picture to (-5,
  // -4), and its 8 × 9 size puts the far corner at (3, 5).
  EXPECT_FLOAT_EQ(list.vertices()[0].y, -4);
  EXPECT_FLOAT_EQ(list.vertices()[2].x, 3);
  EXPECT_FLOAT_EQ(list.vertices()[2].y, 5);
  // Texture coordinates come from the content-unit rectangle, whatever the pixel density.
  EXPECT_FLOAT_EQ(list.vertices()[0].u, 12.0f / 40);
  // The right edge is 12 + 8 = 20 of 40 units; dividing by the 80 pixels instead would give half
  // of that.
  EXPECT_FLOAT_EQ(list.vertices()[2].u, 20.0f / 40);
  EXPECT_FLOAT_EQ(list.vertices()[2].v, 9.0f / 20);
}

TEST(SheetDescriptor, RejectsBrokenDescriptorsWithALogLine) {
  struct Case {
    const char* what;
    const char* json;
  };
  // The last case holds 2^32 + 1, so the range has to be checked before the number is narrowed to
  // an int.
  const Case cases[] = {
      {"not JSON", "{frames"},
      {"no frames", R"({"sheet": {}})"},
      {"frame without height", R"({"sheet": {"frames": [{"x":0,"y":0,"width":1}]}})"},
      {"index out of range",
       R"({"sheet": {"frames": [{"x":0,"y":0,"width":1,"height":1}]}, "frameIndex": {"a": 2}})"},
      {"index repeated",
       R"({"sheet": {"frames": [{"x":0,"y":0,"width":1,"height":1},{"x":0,"y":0,"width":1,"height":1}]},
           "frameIndex": {"a": 1, "b": 1}})"},
      {"half a source size",
       R"({"sheet": {"frames": [{"x":0,"y":0,"width":1,"height":1,"sourceWidth":3}]}})"},
      {"coordinate too big for an int", R"({"sheet": {"frames": [{"x":1e300,"y":0,"width":1,"height":1}]}})"},
      {"source size too big for an int",
       R"({"sheet": {"frames": [{"x":0,"y":0,"width":1,"height":1,"sourceWidth":3,"sourceHeight":-3e9}]}})"},
      {"index past int that would wrap to 1",
       R"({"sheet": {"frames": [{"x":0,"y":0,"width":1,"height":1}]}, "frameIndex": {"a": 4294967297}})"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged for an earlier one cannot pass this one.
    LogCapture capture;
    EXPECT_FALSE(parseSheetDescriptor(c.json, "t.json").has_value()) << c.what;
    EXPECT_TRUE(capture.contains("t.json")) << c.what;
  }
}

TEST(SpriteSheet, BadFrameNumberGivesAnEmptySpriteNotACrash) {
  auto d = parseSheetDescriptor(kDescriptor);
  auto sheet = std::make_shared<const SpriteSheet>(makeTexture(Picture::blank(40, 20)), d->getSheet());
  LogCapture capture;
  auto sprite = Sprite::create(sheet, 7);
  EXPECT_FLOAT_EQ(sprite->width(), 0);
  EXPECT_TRUE(capture.contains("no frame 7"));
}

}  // namespace
