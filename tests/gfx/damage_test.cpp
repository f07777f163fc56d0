/*
 * Checks what has to be drawn again when a scene changes, and what a draw hides behind it. The
 * tests of changedAreas record a scene as a draw list, alter it, record it again and compare the
 * two through a pixel mapping. No value means draw everything, an empty list means draw nothing,
 * and otherwise the boxes have to hold both the old and the new place of what changed. The opacity
 * tests ask which draws let nothing show through and which pixels they fill.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/damage.hpp"
#include "engine/gfx/texture.hpp"

using namespace engine;

namespace {

// A 960 × 640 area at one pixel per unit.
const PixelMapping kArea{.originX = 0, .originY = 0, .scale = 1, .width = 960, .height = 640};

// `holeAt` counts pixels row by row, 0 to 63, and clears the alpha of that one; -1 leaves the
// picture whole. Two calls give two different textures even for equal arguments, so lists meant to
// match must share one pointer.
TexturePtr solidTexture(std::uint8_t alpha, int holeAt = -1) {
  Picture p = Picture::blank(8, 8);
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = 200, p.rgba[i + 3] = alpha;
  if (holeAt >= 0) p.rgba[static_cast<std::size_t>(holeAt) * 4 + 3] = 0;
  return makeTexture(std::move(p));
}

// An upright box of units, or the same turned by `degrees` about its centre.
void addBox(DrawList& list, const TexturePtr& texture, Bounds b, Color color = {1, 1, 1, 1},
            std::optional<Bounds> clip = std::nullopt, float degrees = 0) {
  const float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  Point corners[4] = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
  for (Point& p : corners) {
    const float dx = p.x - cx, dy = p.y - cy;
    // Turns the corner about the centre. At 0 degrees upright boxes keep their exact coordinates;
    // at 10 degrees a 100 × 200 box reaches 50 · 0.985 + 100 · 0.174 = 66.6 to either side.
    p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
  }
  list.addQuad(texture, clip, corners, {0, 0, 1, 1}, color);
}

// A full backdrop, then three pictures of a shared texture hung over it.
struct Scene {
  // The textures live in the scene, so repeated draws and copies of it use the same ones and
  // differ only where a test changes a field.
  TexturePtr backdrop = solidTexture(255);
  TexturePtr sheet = solidTexture(255, 5);
  Bounds pictures[3] = {{100, 100, 200, 300}, {400, 100, 500, 300}, {700, 100, 800, 300}};
  float degrees[3] = {0, 0, 0};
  Color tint{1, 1, 1, 1};
  std::optional<Bounds> clip;

  DrawList draw() const {
    DrawList list;
    addBox(list, backdrop, {0, 0, 960, 640});
    // The clip applies to the pictures but not to the backdrop, and only the middle picture takes
    // the tint.
    for (int i = 0; i < 3; ++i) addBox(list, sheet, pictures[i], i == 1 ? tint : Color{1, 1, 1, 1}, clip, degrees[i]);
    return list;
  }
};

// One box has to contain the whole of the asked one; two boxes that cover it together do not
// count.
bool holds(const std::vector<PixelBox>& boxes, PixelBox box) {
  for (const PixelBox& b : boxes)
    if (b.contains(box)) return true;
  return false;
}
long areaOf(const std::vector<PixelBox>& boxes) {
  long sum = 0;
  for (const PixelBox& b : boxes) sum += b.area();
  return sum;
}

TEST(ChangedAreas, ASwingingPictureRedrawsWhereItWasAndIsOnly) {
  Scene scene;
  const DrawList before = scene.draw();
  EXPECT_EQ(changedAreas(before, scene.draw(), kArea), std::vector<PixelBox>{}) << "nothing moved";

  scene.degrees[1] = 10;
  auto boxes = changedAreas(before, scene.draw(), kArea);
  ASSERT_TRUE(boxes);
  EXPECT_TRUE(holds(*boxes, {400, 100, 100, 200})) << "where it was";
  // Turned by 10°, the 100 × 200 box reaches 383.4–516.6 across and 92.8–307.2 down.
  EXPECT_TRUE(holds(*boxes, {384, 93, 132, 214})) << "where it is";
  // The old place needs 100 × 200 = 20000 pixels and the new one at least 132 × 214 = 28248. Two
  // separate boxes would come to 48248, over the limit of 48000, so they have to be merged.
  EXPECT_LT(areaOf(*boxes), 200L * 240) << "and not much else";
  for (const PixelBox& b : *boxes) {
    EXPECT_GT(b.x, 300) << "the picture on the left did not move";
    EXPECT_LT(b.x + b.w, 600) << "nor the one on the right";
  }
}

TEST(ChangedAreas, RecolouredOrMovedFarPicturesGiveSeparateBoxes) {
  Scene scene;
  const DrawList before = scene.draw();
  scene.tint = {1, 0.5f, 0.5f, 0.8f};  // fading and reddening in place
  auto boxes = changedAreas(before, scene.draw(), kArea);
  ASSERT_TRUE(boxes);
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_TRUE(holds(*boxes, {400, 100, 100, 200}));
  EXPECT_LE(boxes->front().area(), 104L * 204) << "a pixel of margin on each side";

  Scene far = scene;
  far.tint = {1, 1, 1, 1};
  // The old place ends at y 300 and the new one starts at y 400, so a single box round both would
  // redraw 100 rows for nothing.
  far.pictures[0] = {100, 400, 200, 600};  // dropped from the top to the bottom
  boxes = changedAreas(before, far.draw(), kArea);
  ASSERT_TRUE(boxes);
  EXPECT_EQ(boxes->size(), 2u) << "the gap between old and new place is not drawn";
  EXPECT_TRUE(holds(*boxes, {100, 100, 100, 200}));
  EXPECT_TRUE(holds(*boxes, {100, 400, 100, 200}));
}

TEST(ChangedAreas, BoxesStayInsideClipAndArea) {
  Scene scene;
  // Set before the first recording, so both lists carry the same clip; a clip that differs would
  // ask for a full redraw.
  scene.clip = Bounds{0, 0, 960, 200};
  const DrawList before = scene.draw();
  scene.pictures[2] = {900, 150, 1000, 350};  // half off the right edge, half below the clip
  auto boxes = changedAreas(before, scene.draw(), kArea);
  ASSERT_TRUE(boxes);
  for (const PixelBox& b : *boxes) {
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((PixelBox{0, 0, 960, 200}.contains(b))) << b.x << "," << b.y << " " << b.w << "x" << b.h;
  }
  EXPECT_TRUE(holds(*boxes, {700, 100, 100, 100}));
  // Of the new place, x 900 to 1000 is cut at the area's edge, 960, and y 150 to 350 at the
  // clip's, 200, which leaves 60 × 50.
  EXPECT_TRUE(holds(*boxes, {900, 150, 60, 50}));

  // A scaled, shifted mapping (letterboxed content) puts the boxes in its own pixels.
  const PixelMapping half{.originX = 50, .originY = 0, .scale = 0.5f, .width = 455, .height = 320};
  Scene plain;
  const DrawList was = plain.draw();
  plain.pictures[0] = {100, 120, 200, 320};
  boxes = changedAreas(was, plain.draw(), half);
  ASSERT_TRUE(boxes);
  ASSERT_EQ(boxes->size(), 1u);
  // The origin is taken off before scaling: x 100 to 200 becomes 25 to 75, and y 100 to 320, the
  // old and new place together, becomes 50 to 160.
  EXPECT_TRUE(holds(*boxes, {25, 50, 50, 110}));
  EXPECT_LE(boxes->front().area(), 54L * 114);
}

TEST(ChangedAreas, OtherTrianglesOrMostOfTheAreaRedrawEverything) {
  Scene scene;
  const DrawList before = scene.draw();
  DrawList more = scene.draw();
  addBox(more, scene.sheet, {10, 10, 20, 20});
  EXPECT_FALSE(changedAreas(before, more, kArea)) << "a picture added";
  Scene other = scene;
  other.sheet = solidTexture(255);
  EXPECT_FALSE(changedAreas(before, other.draw(), kArea)) << "the same pictures from another texture";
  Scene clipped = scene;
  clipped.clip = Bounds{0, 0, 500, 500};
  EXPECT_FALSE(changedAreas(before, clipped.draw(), kArea)) << "clipped now";

  Scene grown = scene;
  // The three become 280 wide and full height, 840 of 960 columns or 87.5% of the area.
  for (Bounds& b : grown.pictures) b = {b.xMin - 90, 0, b.xMax + 90, 640};  // covers nearly all
  EXPECT_FALSE(changedAreas(before, grown.draw(), kArea));
}

TEST(ChangedAreas, ManyScatteredChangesMergeIntoFewBoxesHoldingAllOfThem) {
  const TexturePtr flake = solidTexture(128);
  // Forty flakes falling in the top left corner.
  auto snow = [&](float fall) {
    DrawList list;
    for (int i = 0; i < 40; ++i) {
      const float x = static_cast<float>((i * 37) % 300), y = static_cast<float>((i * 53) % 200) + fall;
      addBox(list, flake, {x, y, x + 6, y + 6});
    }
    return list;
  };
  const DrawList before = snow(0), after = snow(3);
  // At most six boxes are allowed for forty changes, so neighbours have to be merged.
  auto boxes = changedAreas(before, after, kArea, 6);
  ASSERT_TRUE(boxes);
  EXPECT_LE(boxes->size(), 6u);
  for (int i = 0; i < 40; ++i) {
    const int x = (i * 37) % 300, y = (i * 53) % 200;
    EXPECT_TRUE(holds(*boxes, {x, y, 6, 9})) << "flake " << i;
  }
  for (const PixelBox& b : *boxes) EXPECT_TRUE((PixelBox{-1, -1, 308, 211}.contains(b))) << "nothing outside the corner";
}

TEST(OpaqueDraws, OpaqueTexturesAndColoursOnly) {
  struct Case {
    const char* what;
    TexturePtr texture;
    Color color;
    bool opaque;
  };
  const Case cases[] = {
      {"opaque picture", solidTexture(255), {1, 1, 1, 1}, true},
      {"opaque picture, tinted", solidTexture(255), {1, 0.2f, 0.5f, 1}, true},
      {"opaque picture faded", solidTexture(255), {1, 1, 1, 0.99f}, false},
      {"picture with one clear pixel", solidTexture(255, 63), {1, 1, 1, 1}, false},
      {"half-transparent picture", solidTexture(128), {1, 1, 1, 1}, false},
      {"plain colour", nullptr, {0, 0.5f, 0, 1}, true},
      {"see-through colour", nullptr, {0, 0.5f, 0, 0.5f}, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    addBox(list, c.texture, {0, 0, 960, 640}, c.color);
    EXPECT_EQ(drawsOpaquely(list, list.batches().front()), c.opaque) << c.what;
    EXPECT_EQ(coversOpaquely(list, {0, 0, 960, 640}, kArea), c.opaque) << c.what;
  }
}

TEST(OpaqueDraws, ABackdropCoversOnlyWhatItsRectangleHolds) {
  const TexturePtr backdrop = solidTexture(255);
  // `box` gives corners in units, `asked` a position and size in pixels: the case "beside it" asks
  // for x 290 to 310, past the box's edge at 300.
  struct Case {
    const char* what;
    Bounds box;
    float degrees;
    PixelBox asked;
    bool covers;
  };
  const Case cases[] = {
      {"the whole area", {0, 0, 960, 640}, 0, {0, 0, 960, 640}, true},
      {"wider than the area", {-10, -5, 970, 645}, 0, {0, 0, 960, 640}, true},
      {"a column short", {0, 0, 959, 640}, 0, {0, 0, 960, 640}, false},
      {"a part of it", {100, 100, 300, 300}, 0, {120, 150, 20, 20}, true},
      {"beside it", {100, 100, 300, 300}, 0, {290, 150, 20, 20}, false},
      {"turned", {0, 0, 960, 640}, 2, {0, 0, 960, 640}, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    addBox(list, backdrop, c.box, {1, 1, 1, 1}, std::nullopt, c.degrees);
    EXPECT_EQ(coversOpaquely(list, c.asked, kArea), c.covers) << c.what;
  }

  // Two triangles over the same half of the rectangle leave the other half open.
  DrawList half;
  const Vertex corner[4] = {{.x = 0, .y = 0}, {.x = 960, .y = 0}, {.x = 960, .y = 640}, {.x = 0, .y = 640}};
  // Both triangles use corners 0, 1 and 2, and corner 3 is never reached. Their areas still add up
  // to the full rectangle, so a sum of areas does not prove coverage.
  const std::uint32_t twice[6] = {0, 1, 2, 1, 2, 0};
  half.add(backdrop, std::nullopt, corner, twice);
  EXPECT_FALSE(coversOpaquely(half, {0, 0, 960, 640}, kArea));
  // Under a clip, only what the clip lets through.
  DrawList clipped;
  addBox(clipped, backdrop, {0, 0, 960, 640}, {1, 1, 1, 1}, Bounds{0, 0, 480, 640});
  EXPECT_TRUE(coversOpaquely(clipped, {0, 0, 480, 640}, kArea));
  EXPECT_FALSE(coversOpaquely(clipped, {0, 0, 960, 640}, kArea));
}

}  // namespace
