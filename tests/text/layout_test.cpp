/*
 * Checks text layout and glyph descriptor parsing on plain data, with no runtime or texture.
 * parseGlyphDescriptor turns JSON into a descriptor, a CharacterSet adds blank width, spacing,
 * offsets and scale to it, and layoutText turns the set and a UTF-8 string into character centres.
 * Those centres are measured from the bottom centre of the whole text, so y is negative above the
 * origin. Problems show up as log lines, which the tests read through LogCapture.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/text/character_set.hpp"

namespace engine::text {
namespace {

// A small font: "A" 30 wide, "B" 20 wide, "'" and "." 10 wide, all 40 high.
constexpr std::string_view kDescriptor = R"({
  "characters": "AB'.",
  "frames": [{"x":0,"y":0,"width":30,"height":40}, {"x":30,"y":0,"width":20,"height":40},
             {"x":50,"y":0,"width":10,"height":40}, {"x":60,"y":0,"width":10,"height":40}],
  "sheetContentWidth": 70, "sheetContentHeight": 40})";

CharacterSet makeSet() {
  auto descriptor = parseGlyphDescriptor(kDescriptor, "test");
  EXPECT_TRUE(descriptor);
  CharacterSet set("FONT1", *descriptor, {.blankWidth = 25.0f, .spacing = -4.0f});
  // Offsets are added to centreY: the full stop moves from -20 to -9.5 and the apostrophe to
  // -30.5.
  set.setOffset(U".", 10.5f);
  set.setOffset(U"'", -10.5f);
  return set;
}

TEST(BitmapTextLayout, CentresTheLineOnItsBottomCentreWithSpacingBlanksAndOffsets) {
  const CharacterSet set = makeSet();
  const TextLayout layout = layoutText(set, "AB A.'");
  // 30 + 20 + 25 + 30 + 10 + 10 and five gaps of -4.
  ASSERT_EQ(layout.characters.size(), 6u);
  EXPECT_FLOAT_EQ(layout.width, 105.0f);
  EXPECT_FLOAT_EQ(layout.height, 40.0f);

  struct Expected {
    float centreX, centreY;
    bool hasGlyph;
  };
  // Each centreX is the left edge, -52.5, plus the start of the character, plus half its width. A
  // start is the previous start plus that width minus 4: B at 30 - 4 = 26, the blank at 26 + 20 -
  // 4 = 42.
  const Expected expected[] = {
      {-52.5f + 15.0f, -20.0f, true},           // A
      {-52.5f + 26.0f + 10.0f, -20.0f, true},   // B
      {-52.5f + 42.0f + 12.5f, -20.0f, false},  // blank
      {-52.5f + 63.0f + 15.0f, -20.0f, true},   // A
      {-52.5f + 89.0f + 5.0f, -9.5f, true},     // full stop, lowered
      {-52.5f + 95.0f + 5.0f, -30.5f, true},    // apostrophe, raised
  };
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(layout.characters[i].centreX, expected[i].centreX);
    EXPECT_FLOAT_EQ(layout.characters[i].centreY, expected[i].centreY);
    // A blank keeps its place in the list with a null glyph, so code that draws has to test for
    // it.
    EXPECT_EQ(layout.characters[i].glyph != nullptr, expected[i].hasGlyph);
  }
  // The spacing lies between neighbouring edges: A ends at -22.5, and B begins 4 to the left of
  // that, at -26.5.
  EXPECT_FLOAT_EQ(layout.characters[0].centreX + layout.characters[0].width / 2 + -4.0f,
                  layout.characters[1].centreX - layout.characters[1].width / 2);
}

TEST(BitmapTextLayout, ScalingTheSetScalesSizesSpacingAndOffsets) {
  CharacterSet set = makeSet();
  // Set after the offsets were given, so this also shows that earlier offsets follow a later
  // scale.
  set.setScale(0.5f);
  const TextLayout layout = layoutText(set, "A.");
  EXPECT_FLOAT_EQ(layout.width, (30.0f + 10.0f - 4.0f) * 0.5f);
  EXPECT_FLOAT_EQ(layout.height, 20.0f);
  EXPECT_FLOAT_EQ(layout.characters[1].width, 5.0f);
  // Half the scaled height of 20 puts the centre at -10, and the scaled offset of 5.25 lowers it
  // to -4.75.
  EXPECT_FLOAT_EQ(layout.characters[1].centreY, -10.0f + 10.5f * 0.5f);
}

TEST(BitmapTextLayout, LinesAreCentredEachAndStackAboveTheOrigin) {
  const CharacterSet set = makeSet();
  const TextLayout layout = layoutText(set, "AAA\nB");
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_FLOAT_EQ(layout.height, 80.0f);
  // The wider line decides: three glyphs of 30 and two gaps of -4 make 82.
  EXPECT_FLOAT_EQ(layout.width, 82.0f);
  EXPECT_FLOAT_EQ(layout.characters[0].centreX, -41.0f + 15.0f);
  // The first line is the upper one: 40 for the line below it and half its own height give -60.
  EXPECT_FLOAT_EQ(layout.characters[0].centreY, -60.0f);
  // The line break has no entry of its own, so B follows the three As at index 3.
  EXPECT_EQ(layout.characters[3].line, 1);
  EXPECT_FLOAT_EQ(layout.characters[3].centreX, 0.0f);
  EXPECT_FLOAT_EQ(layout.characters[3].centreY, -20.0f);
}

TEST(BitmapTextLayout, AMissingCharacterIsABlankLoggedOncePerCharacter) {
  const CharacterSet set = makeSet();
  LogCapture log;
  const TextLayout layout = layoutText(set, "AzBz\xC3\xA9");
  // Six bytes but five characters: the last two bytes are one letter.
  ASSERT_EQ(layout.characters.size(), 5u);
  EXPECT_EQ(layout.characters[1].glyph, nullptr);
  EXPECT_FLOAT_EQ(layout.characters[1].width, 25.0f);
  // Lays out the same missing character again with the same set; the count of 1 below shows that
  // this adds no second line.
  layoutText(set, "z");
  EXPECT_EQ(log.count("'z' is not in character set FONT1"), 1);
  EXPECT_EQ(log.count("'\xC3\xA9' is not in character set FONT1"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(layoutText(set, "").characters.empty());
}

TEST(GlyphDescriptor, BrokenDescriptorsAreLoggedAndRefused) {
  struct Case {
    const char* json;
    const char* why;
  };
  // A number too large for a float, such as 1e39, counts as lacking. In the sheet case the frame
  // ends at 5 + 10 = 15, past the width of 8. A sheet size given as a string or null is refused.
  const Case cases[] = {
      {"{", "not a JSON object"},
      {R"({"frames": []})", "no \"characters\""},
      {R"({"characters": "AB", "frames": [{"x":0,"y":0,"width":1,"height":1}]})",
       "2 characters but 1 frames"},
      {R"({"characters": "A", "frames": [{"x":0,"y":0,"width":1}]})", "lacks x, y, width or height"},
      {R"({"characters": "A", "frames": [{"x":5,"y":0,"width":10,"height":1}], "sheetContentWidth": 8})",
       "outside the sheet"},
      {R"({"characters": "A", "frames": [{"x":0,"y":0,"width":1e39,"height":1}]})",
       "lacks x, y, width or height"},
      {R"({"characters": "A", "frames": [{"x":0,"y":0,"width":1,"height":1}], "sheetContentWidth": "8"})",
       "sheetContentWidth is not a size"},
      {R"({"characters": "", "frames": [], "sheetContentHeight": null})", "sheetContentHeight is not a size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    EXPECT_FALSE(parseGlyphDescriptor(c.json, "font/x.json"));
    // The name passed in only labels the message; the JSON itself comes from the first argument.
    EXPECT_TRUE(log.contains("font/x.json")) << log.lines().size();
    EXPECT_TRUE(log.contains(c.why));
  }
  LogCapture log;
  EXPECT_FALSE(loadGlyphDescriptor("/nonexistent/font.json"));
  EXPECT_TRUE(log.contains("/nonexistent/font.json is missing"));
}

TEST(GlyphDescriptor, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(decodeUtf8("a\xC3\xA9"), U"a\u00E9");
  // The lead byte calls for one more byte, but the text ends, so a single U+FFFD takes its place.
  EXPECT_EQ(decodeUtf8("a\xC3"), U"a\uFFFD");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(decodeUtf8("\xFF"
                       "b"),
            U"\uFFFDb");
  // A lead byte cut short near the end spends only itself: the characters after it stay.
  EXPECT_EQ(decodeUtf8("x\xE2"
                       "A"),
            U"x\uFFFDA");
  // Two marks, not one: the lead byte gives the first, and the continuation byte left on its own
  // gives the second.
  EXPECT_EQ(decodeUtf8("\xF0\x9F"
                       "!"),
            U"\uFFFD\uFFFD!");
  EXPECT_EQ(encodeUtf8(U'\u00E9'), "\xC3\xA9");
}

}  // namespace
}  // namespace engine::text
