// The menu, parents and snow sheets: the frames the app names, in order, at their binding sizes.
#include <gtest/gtest.h>

#include "tests/assets/contract.hpp"

namespace {

using contract::Descriptor;

// Checks three sprite sheets through their JSON descriptors. A parameterised test runs once per
// SheetCase and compares content size, frame order and texture. The tests after it load the same
// descriptors again for what differs per sheet: shown sizes, trimming and the doubled menu twin.
// Each test loads its own Descriptor, so no state passes between them. The helper here counts with
// both ends included, so ("snowflake", 1, 19) gives 19 names in numeric order, and an empty list
// when from exceeds to.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

struct SheetCase {
  std::string descriptor;
  int contentWidth, contentHeight;
  std::vector<std::string> frames;
};

class SheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetTest, HasItsFramesInOrderAndItsContentSize) {
  const SheetCase& c = GetParam();
  Descriptor d;
  // ASSERT ends this case when loading fails, so the checks below never run on a descriptor that
  // was not filled.
  ASSERT_TRUE(contract::loadDescriptor(c.descriptor, d));
  EXPECT_EQ(d.contentWidth, c.contentWidth);
  EXPECT_EQ(d.contentHeight, c.contentHeight);
  EXPECT_TRUE(contract::hasFramesInOrder(d, c.frames));
  // Dropping the five characters of ".json" gives the texture path: "menu/images/menu.json"
  // becomes "menu/images/menu.png". A descriptor path must therefore end in ".json".
  EXPECT_TRUE(contract::textureMatches(c.descriptor.substr(0, c.descriptor.size() - 5) + ".png", d));
}

std::vector<std::string> snowFrames() {
  std::vector<std::string> f = {"snow1", "snow2"};
  // Numeric order matters here: snowflake2 comes before snowflake10, where sorting by text would
  // reverse them. With the two dots the list has 21 names.
  for (auto& n : numbered("snowflake", 1, 19)) f.push_back(n);
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Shared, SheetTest,
    ::testing::Values(SheetCase{"menu/images/menu.json",
                                756,
                                744,
                                {"1", "2", "3", "4", "hold3seconds-dot", "hold3seconds", "home", "homeover",
                                 "play", "playover", "stop", "stopover"}},
                      SheetCase{"images/parent.json",
                                990,
                                355,
                                {"close", "mail", "moregames", "rating", "music-off", "music-on", "sound-off",
                                 "sound-on", "voice-off", "voice-on"}},
                      SheetCase{"snow/snow.json", 476, 244, snowFrames()}));

TEST(MenuSheet, FramesHaveTheirBindingSizesAndOnlyHomeIsTrimmed) {
  Descriptor d;
  ASSERT_TRUE(contract::loadDescriptor("menu/images/menu.json", d));
  // Rows are looked up by name, so their order is free, unlike the frame list in the SheetCase.
  const struct {
    const char* name;
    int w, h;
    bool trimmed;
  } frames[] = {
      {"1", 375, 318, false},      {"2", 375, 318, false},           {"3", 375, 318, false},
      {"4", 375, 318, false},      {"hold3seconds", 237, 26, false}, {"hold3seconds-dot", 8, 10, false},
      {"home", 64, 64, true},      {"homeover", 64, 64, true},       {"play", 75, 75, false},
      {"playover", 75, 75, false}, {"stop", 75, 75, false},          {"stopover", 75, 75, false}};
  for (const auto& f : frames) {
    EXPECT_TRUE(contract::frameShowsAs(d, f.name, f.w, f.h));
    // Guards the dereference on the next line; a missing frame ends the test instead of crashing
    // it.
    ASSERT_NE(d.find(f.name), nullptr);
    EXPECT_EQ(d.find(f.name)->trimmed, f.trimmed) << f.name;
  }
}

TEST(MenuSheet, TwinDescriptorDoublesEveryRectangle) {
  Descriptor plain, twin;
  ASSERT_TRUE(contract::loadDescriptor("menu/images/menu.json", plain));
  ASSERT_TRUE(contract::loadDescriptor("menu/images/menu@2x.json", twin));
  // Twice the plain sheet's 756 x 744.
  EXPECT_EQ(twin.contentWidth, 1512);
  EXPECT_EQ(twin.contentHeight, 1488);
  // Must stop the test on a mismatch, because the loop indexes both lists with the plain sheet's
  // count.
  ASSERT_EQ(twin.frames.size(), plain.frames.size());
  for (std::size_t i = 0; i < plain.frames.size(); ++i) {
    const auto &p = plain.frames[i], &t = twin.frames[i];
    EXPECT_EQ(t.name, p.name);
    // Comparing all eight numbers as one vector reports a wrong frame in a single failure.
    EXPECT_EQ(std::vector({t.x, t.y, t.width, t.height, t.sourceX, t.sourceY, t.sourceWidth, t.sourceHeight}),
              std::vector({2 * p.x, 2 * p.y, 2 * p.width, 2 * p.height, 2 * p.sourceX, 2 * p.sourceY,
                           2 * p.sourceWidth, 2 * p.sourceHeight}))
        << p.name;
    EXPECT_EQ(t.trimmed, p.trimmed);
  }
}

TEST(ParentsSheet, EveryFrameIsTrimmed) {
  Descriptor d;
  ASSERT_TRUE(contract::loadDescriptor("images/parent.json", d));
  for (const auto& f : d.frames) EXPECT_TRUE(f.trimmed) << f.name;
  // the link buttons stand above the web view at 0.8 with their labels: at most 130 high
  for (const char* name : {"mail", "moregames", "rating"})
    EXPECT_LE(d.find(name)->shownHeight(), 130) << name;
}

TEST(SnowSheet, DotsAndFlakesHaveTheirSizesAndOneFrameIsTrimmed) {
  Descriptor d;
  ASSERT_TRUE(contract::loadDescriptor("snow/snow.json", d));
  EXPECT_TRUE(contract::frameShowsAs(d, "snow1", 74, 74));
  EXPECT_TRUE(contract::frameShowsAs(d, "snow2", 70, 70));
  // The starting values lie beyond the expected 34 and 118, so the flakes replace them.
  int trimmed = 0, narrowest = 1000, widest = 0;
  // A bool adds as 0 or 1, which makes the sum a count of trimmed frames.
  for (const auto& f : d.frames) trimmed += f.trimmed;
  for (const auto& name : numbered("snowflake", 1, 19)) {
    const auto* f = d.find(name);
    ASSERT_NE(f, nullptr) << name;
    narrowest = std::min(narrowest, f->shownWidth());
    widest = std::max(widest, f->shownWidth());
  }
  EXPECT_EQ(trimmed, 1);
  // Together with the count of one, this means every other frame is untrimmed.
  EXPECT_TRUE(d.find("snow2")->trimmed);
  EXPECT_EQ(narrowest, 34);
  EXPECT_EQ(widest, 118);
}

}  // namespace
