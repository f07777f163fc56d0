/*
 * Runs BitmapFontKit with a live Runtime: a character set is registered, newText places text
 * objects in a group, and the results are read back from the objects and from the draw list. The
 * fixture gives each test its own runtime, kit and group, with the set FONT1 already registered.
 * Time moves only when a test calls runtime.advance, directly or through drawnQuads, so effects
 * can be checked at chosen milliseconds. The last test registers the lyrics font from the asset
 * tree instead.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/bitmap_text.hpp"

namespace engine::text {
namespace {

// Two glyphs of 20 x 40 in a 40 x 40 image.
struct KitFixture : testing::Test {
  // Has to stay the first member: kit and group are initialised from it, and members are built in
  // the order they are declared.
  Runtime runtime;
  BitmapFontKit kit{runtime.frames()};
  GroupPtr group = runtime.stage()->add(Group::create());

  void SetUp() override {
    auto descriptor = parseGlyphDescriptor(
        R"({"characters": "AB", "frames": [{"x":0,"y":0,"width":20,"height":40},
            {"x":20,"y":0,"width":20,"height":40}], "sheetContentWidth": 40, "sheetContentHeight": 40})",
        "test");
    ASSERT_TRUE(descriptor);
    // A blank picture will do, since the tests look at quad positions and not at pixels. Its 40 x
    // 40 matches the descriptor's sheet size.
    ASSERT_TRUE(kit.registerCharacterSet("FONT1", makeTexture(Picture::blank(40, 40)), *descriptor,
                                         {.blankWidth = 25, .spacing = -4}));
  }

  // The quads drawn in the last frame, as content boxes.
  std::vector<Bounds> drawnQuads() {
    // The draw list belongs to the last frame, so one has to run first; the tiny step hardly moves
    // a running effect.
    runtime.advance(0.001);
    std::vector<Bounds> quads;
    const auto& v = runtime.lastDrawList().vertices();
    // Each quad is four vertices in a row; the first and third are opposite corners and give the
    // box's minimum and maximum.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      quads.push_back({v[i].x, v[i].y, v[i + 2].x, v[i + 2].y});
    }
    return quads;
  }
};

TEST_F(KitFixture, ATextStandsOnItsBottomCentreAndDrawsOneQuadPerGlyph) {
  auto text = kit.newText({.characterSet = "FONT1", .text = "A B", .parent = group, .x = 480, .y = 640});
  ASSERT_TRUE(text);
  EXPECT_EQ(text->parent(), group);
  // Two glyphs of 20, a blank of 25 and two gaps of -4 make 57.
  EXPECT_FLOAT_EQ(text->width(), 20 + 25 + 20 - 8);
  const Bounds box = text->contentBounds();
  // Half of 57 lies on each side of x = 480, so the text spans 451.5 to 508.5. y grows downwards:
  // the bottom is at 640 and the glyph tops at 600.
  EXPECT_FLOAT_EQ(box.xMin, 480 - 28.5f);
  EXPECT_FLOAT_EQ(box.yMax, 640);
  const auto quads = drawnQuads();
  ASSERT_EQ(quads.size(), 2u) << "the blank draws nothing";
  EXPECT_FLOAT_EQ(quads[0].xMin, 451.5f);
  EXPECT_FLOAT_EQ(quads[0].yMin, 600);
  EXPECT_FLOAT_EQ(quads[1].xMax, 508.5f);

  kit.scaleCharacterSet("FONT1", 0.5f);
  EXPECT_FLOAT_EQ(text->width(), (20 + 25 + 20 - 8) * 0.5f) << "scaling lays its texts out again";
  kit.setCharacterOffset("FONT1", "B", 10);
  // The offset is scaled with the set: 10 x 0.5 moves B's bottom from 640 to 645.
  EXPECT_FLOAT_EQ(drawnQuads()[1].yMax, 645);
}

TEST_F(KitFixture, TheEffectRunsWithTheFramesAndCanTakeTheObjectAway) {
  auto text = kit.newText({.characterSet = "FONT1", .parent = group});
  // The text is still empty here; the effect waits, and its clock starts with the setText below.
  text->applyEffect({.out = CharacterAnimation{.characterDelayMs = 40, .durationMs = 6000, .scale = 1.25f},
                     .outDelayMs = 1500});
  text->setText("AB");
  runtime.advance(1500 + 40 + 3000);
  // At 4540 ms the first character is 3040 ms into its 6000. The second began 40 ms later and is
  // exactly half way.
  EXPECT_NEAR(text->characterLook(0).alpha, 1.0f - 3040.0f / 6000.0f, 0.01f);
  EXPECT_NEAR(text->characterLook(1).alpha, 0.5f, 0.01f);
  // Brings the clock to 7540 = 1500 + 40 + 6000, the moment the second character ends.
  runtime.advance(3000);
  EXPECT_FALSE(text->characterLook(1).visible);
  EXPECT_TRUE(drawnQuads().empty()) << "dissolved";
  EXPECT_EQ(text->parent(), group) << "kept";

  // startNow begins with the text already shown instead of waiting for the next one.
  text->applyEffect({.out = CharacterAnimation{.durationMs = 100}, .startNow = true, .keepObject = false});
  EXPECT_TRUE(text->isEffectRunning());
  runtime.advance(200);
  EXPECT_EQ(text->parent(), nullptr) << "removed at its end";
}

TEST_F(KitFixture, ClearRemovesEveryTextAndForgetsEverySet) {
  auto first = kit.newText({.characterSet = "FONT1", .text = "A", .parent = group});
  // Placed in a different group from the first, so clear has to reach texts wherever they hang.
  auto second = kit.newText({.characterSet = "FONT1", .text = "B", .parent = runtime.topGroup()});
  kit.clear();
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_FALSE(kit.hasCharacterSet("FONT1"));
  LogCapture log;
  EXPECT_EQ(kit.newText({.characterSet = "FONT1"}), nullptr);
  EXPECT_TRUE(log.contains("character set FONT1 is not registered"));
}

TEST(BitmapFontKit, RegistersTheLyricsFontFromTheAssetTree) {
  Runtime runtime({.assetRoot = TINSEL_ASSET_DIR});
  BitmapFontKit kit(runtime.frames());
  ASSERT_TRUE(
      kit.registerCharacterSet("FONT1", "font/SmokyGlass_Big_Blue.png", {.blankWidth = 25, .spacing = -4}));
  // The offset applies to each character in the string, here both comma and full stop; a positive
  // one lowers, a negative one raises.
  kit.setCharacterOffset("FONT1", ",.", 10.5f);
  kit.setCharacterOffset("FONT1", "'", -10.5f);
  LogCapture log;
  auto text = kit.newText(
      {.characterSet = "FONT1", .text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'*@():,$.!-%+?;#/_"});
  ASSERT_TRUE(text);
  EXPECT_TRUE(log.lines().empty()) << "every character of the lyrics font is there";
  const auto& chars = text->layout().characters;
  // Ten digits and 26 letters come first, so index 36 is the apostrophe; index 0 is a digit with
  // no offset.
  EXPECT_FLOAT_EQ(chars[36].centreY, chars[0].centreY - 10.5f) << "the apostrophe is raised";

  LogCapture missing;
  EXPECT_FALSE(kit.registerCharacterSet("X", "font/none.png", {}));
  // The picture's path also leads to its descriptor: the same name with .json.
  EXPECT_TRUE(missing.contains("font/none.json"));
}

}  // namespace
}  // namespace engine::text
