/*
 * Renders strings into RGBA pictures and judges the result by looking at single pixels, with no
 * stored reference images. Two helpers do the reading: one finds a pixel's bytes, the other sorts
 * solid pixels by colour. The tests go from a real font, where only rough counts can be expected,
 * to a one-pixel picture whose embossed result is known exactly. The last test covers font lookup,
 * scale, opacity, alignment and empty text.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/text/text_raster.hpp"

namespace engine::text {
namespace {

// Four bytes per pixel, row after row: in a picture 3 wide, pixel (2, 1) starts at byte (1 * 3 +
// 2) * 4 = 20. There is no range check, so x and y must lie inside the picture.
const std::uint8_t* at(const Picture& picture, int x, int y) {
  return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
}

struct Counts {
  int face = 0, light = 0, dark = 0;
};

// Classifies opaque pixels by colour: the red face, the white edge and the black edge.
Counts countColours(const Picture& image) {
  Counts c;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto* p = at(image, x, y);
      // Soft glyph rims are partly transparent; leaving them out keeps the counts to solid pixels.
      if (p[3] < 250) continue;
      // The three ranges exclude each other, and a solid pixel that fits none, such as a blend of
      // face and edge, goes uncounted.
      if (p[0] > 200 && p[1] < 40 && p[2] < 60) ++c.face;
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++c.light;
      if (p[0] < 15 && p[1] < 15 && p[2] < 15) ++c.dark;
    }
  }
  return c;
}

TEST(TextRaster, EmbossedTextHasALightEdgeBelowRightAndADarkEdgeAboveLeft) {
  const TextStyle style{
      .font = "Cartoon", .size = 44.0f, .colour = {214 / 255.f, 13 / 255.f, 36 / 255.f}, .embossed = true};
  // Same font, size and colour but no edges, so that a difference in size can come from the
  // embossing alone.
  const auto plain =
      renderText("loading...", TextStyle{.font = "Cartoon", .size = 44.0f, .colour = style.colour});
  const auto embossed = renderText("loading...", style);
  ASSERT_TRUE(plain && embossed);
  // One pixel is added on each side, hence 2 in both directions.
  EXPECT_EQ(embossed->width, plain->width + 2);
  EXPECT_EQ(embossed->height, plain->height + 2);

  const Counts counts = countColours(*embossed);
  EXPECT_GT(counts.face, 100);
  EXPECT_GT(counts.light, 20);
  EXPECT_GT(counts.dark, 20);

  // Walk each column from the top: the first solid pixel of a stroke is the dark edge; from the
  // bottom it is the light one.
  int darkOnTop = 0, lightOnTop = 0, lightAtBottom = 0, darkAtBottom = 0;
  for (int x = 0; x < embossed->width; ++x) {
    // -1 means no solid pixel yet; gaps between letters keep it and are skipped below.
    int top = -1, bottom = -1;
    for (int y = 0; y < embossed->height; ++y) {
      if (at(*embossed, x, y)[3] > 250) {
        if (top < 0) top = y;
        // Overwritten at each solid pixel, so it ends up at the lowest one.
        bottom = y;
      }
    }
    if (top < 0) continue;
    const auto* t = at(*embossed, x, top);
    const auto* b = at(*embossed, x, bottom);
    // Two channels are enough: the face has red 214, too bright for dark, and green 13, too low
    // for light.
    if (t[0] < 15 && t[1] < 15) ++darkOnTop;
    if (t[1] > 240) ++lightOnTop;
    if (b[1] > 240) ++lightAtBottom;
    if (b[0] < 15 && b[1] < 15) ++darkAtBottom;
  }
  // A comparison of totals, since a single column may break the pattern where strokes curve or
  // overlap.
  EXPECT_GT(darkOnTop, lightOnTop);
  EXPECT_GT(lightAtBottom, darkAtBottom);

  const Counts flat = countColours(*plain);
  EXPECT_EQ(flat.light + flat.dark, 0) << "a plain text has no edges";
}

TEST(TextRaster, EmbossComposesTheEdgesUnderTheFace) {
  Picture dot{.width = 1, .height = 1, .rgba = {0, 0, 0, 255}};
  const TextStyle style{.colour = {1, 0, 0}, .embossed = true};
  // An edge of 1 pixel turns the 1 x 1 dot into 3 x 3 and moves the face to (1, 1). The dot is
  // black but the face comes out red: the colour is taken from the style.
  const Picture out = embossFace(dot, style, 1);
  ASSERT_EQ(out.width, 3);
  const auto rgba = [&](int x, int y) {
    const auto* p = at(out, x, y);
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(rgba(0, 0), (std::vector<int>{0, 0, 0, 255}));        // shadow, above left
  EXPECT_EQ(rgba(1, 1), (std::vector<int>{255, 0, 0, 255}));      // face on top
  EXPECT_EQ(rgba(2, 2), (std::vector<int>{255, 255, 255, 255}));  // highlight, below right
  EXPECT_EQ(rgba(2, 0)[3], 0);
}

TEST(TextRaster, FontNamesAlignmentAndColour) {
  EXPECT_NE(fontFileFor("Cartoon").find("ComicNeue-Bold"), std::string::npos);
  EXPECT_NE(fontFileFor("system").find("DejaVuSans.ttf"), std::string::npos);
  LogCapture log;
  // The capture must exist before the first lookup of this name: two lookups are made, yet one
  // message is expected.
  EXPECT_EQ(fontFileFor("NoSuchFont"), fontFileFor("system"));
  fontFileFor("NoSuchFont");
  EXPECT_EQ(log.count("unknown font \"NoSuchFont\""), 1);

  // 24 units at scale 2 give text about 48 pixels high; alpha 0.5 becomes 127.5 of 255, hence 128
  // give or take 2.
  const auto blue = renderText("Hi", {.size = 24.0f, .colour = {0, 0, 1, 0.5f}}, 2.0f);
  ASSERT_TRUE(blue);
  EXPECT_GT(blue->height, 40) << "rendered at two pixels per unit";
  int maxAlpha = 0;
  for (int y = 0; y < blue->height; ++y)
    for (int x = 0; x < blue->width; ++x) maxAlpha = std::max<int>(maxAlpha, at(*blue, x, y)[3]);
  EXPECT_NEAR(maxAlpha, 128, 2);
  EXPECT_EQ(at(*blue, 0, 0)[2], 255);

  // A short centred line sits in the middle of a wider one's box; a left-aligned one at its start.
  auto firstInkX = [](const Picture& image, int fromRow) {
    // Columns are the outer loop, so the first hit is the leftmost ink; fromRow leaves out the
    // line above.
    for (int x = 0; x < image.width; ++x)
      for (int y = fromRow; y < image.height; ++y)
        if (at(image, x, y)[3] > 128) return x;
    return -1;
  };
  const auto centred = renderText("WWWWWW\ni", {.size = 30.0f, .align = TextAlign::Centre});
  const auto left = renderText("WWWWWW\ni", {.size = 30.0f, .align = TextAlign::Left});
  ASSERT_TRUE(centred && left);
  // Starting just below half height leaves only the "i" of the second line to be found.
  EXPECT_GT(firstInkX(*centred, centred->height / 2 + 2), centred->width / 3);
  EXPECT_LT(firstInkX(*left, left->height / 2 + 2), left->width / 6);
  EXPECT_FALSE(renderText("", {}));
}

}  // namespace
}  // namespace engine::text
