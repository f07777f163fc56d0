// Song 3's seven sheets: frames in order with their content sizes, written at the largest scale
// the scene draws them, and decorations sized for the layout the scene uses (box items at their
// box scale fit the 110-wide box and their slot; lights and tree wraps at their placed scale
// cover the tree; tabs fit their 120-unit spacing).
#include <gtest/gtest.h>

#include <tuple>

#include "app/songdata/song3Scales.hpp"
#include "app/songdata/song3Tree.hpp"
#include "tests/assets/contract.hpp"

namespace {

using contract::Descriptor;

std::vector<std::string> numbered(int from, int to, int skip = 0) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i)
    if (i != skip) out.push_back(std::to_string(i));
  return out;
}

struct Song3Sheet {
  std::string name;
  int contentWidth, contentHeight;
  std::vector<std::string> frames;
  double drawnAtMost;  ///< the largest scale the scene draws the sheet's frames at
};

namespace scales = app::songdata::song3Scales;
namespace tree = app::songdata::song3Tree;

const std::vector<Song3Sheet>& sheets() {
  static const std::vector<Song3Sheet> all = {
      {"gifts", 246, 1973, numbered(1, 9), scales::giftMade},
      {"lights", 1455, 1432, {"light-base-glow", "light-base", "lights-1-glow", "lights-1"}, tree::lightsScale},
      {"ornaments", 973, 314, numbered(1, 35, 21), 1},  // made at 1.5 (shrinking to 0.75)
      {"treetops", 469, 419, numbered(1, 10), 1},       // made at 1.25
      {"treewraps", 957, 1661, {"beads-base", "ribbon-1", "ribbon-base", "tinsel-base"}, tree::treeWrapScale},
      {"ui",
       466,
       1412,
       {"arrow-down-over", "arrow-down", "arrow-up-over", "arrow-up", "box-scroll", "icon-box-black",
        "icon-box-white", "icon-gifts", "icon-lights", "icon-ornaments", "icon-treetop", "icon-treewrap"},
       scales::controls},
      {"scenebuttons",
       174,
       174,
       {"scene-inside-button -over", "scene-inside-button", "scene-outside-button-over", "scene-outside-button"},
       1},
  };
  return all;
}

// The frames keep their sizes in content units whatever the pixels; a sheet has as many pixels
// as its largest drawn scale needs (fewer would blur it, more would only take memory).
TEST(Song3Sheets, HaveTheirFramesInOrderAndTheirContentSizesAtTheScaleTheyAreDrawn) {
  for (const auto& s : sheets()) {
    SCOPED_TRACE(s.name);
    Descriptor d;
    ASSERT_TRUE(contract::loadDescriptor("song3/images/" + s.name + ".json", d));
    EXPECT_EQ(d.contentWidth, s.contentWidth);
    EXPECT_EQ(d.contentHeight, s.contentHeight);
    EXPECT_TRUE(contract::hasFramesInOrder(d, s.frames));
    EXPECT_DOUBLE_EQ(d.pixelsPerUnit, s.drawnAtMost);
    EXPECT_TRUE(contract::textureMatches("song3/images/" + s.name + ".png", d));
  }
}

// Every item of a category, at its box scale, fits the 110-wide box and its slot spacing.
TEST(Song3Sheets, BoxItemsFitTheBoxAndTheirSlots) {
  const struct {
    const char* sheet;
    double scale, slot;
  } categories[] = {{"ornaments", 0.75, 100},
                    {"lights", 0.13, 130},
                    {"treewraps", 0.15, 130},
                    {"treetops", 0.5, 100},
                    {"gifts", 0.4, 120}};
  for (const auto& c : categories) {
    Descriptor d;
    ASSERT_TRUE(contract::loadDescriptor(std::string("song3/images/") + c.sheet + ".json", d));
    for (const auto& f : d.frames) {
      EXPECT_LE(f.shownWidth() * c.scale, 110) << c.sheet << " " << f.name;
      EXPECT_LE(f.shownHeight() * c.scale, c.slot) << c.sheet << " " << f.name;
    }
  }
}

// Lights (at 0.6) and wraps (at 0.7) are centred on the screen and dress the 432-wide tree.
TEST(Song3Sheets, LightsAndWrapsCoverTheTree) {
  for (auto [sheet, scale] : {std::pair{"lights", 0.6}, {"treewraps", 0.7}}) {
    Descriptor d;
    ASSERT_TRUE(contract::loadDescriptor(std::string("song3/images/") + sheet + ".json", d));
    for (const auto& f : d.frames) {
      EXPECT_GE(f.shownWidth() * scale, 300) << sheet << " " << f.name;
      EXPECT_LE(f.shownWidth() * scale, 470) << sheet << " " << f.name;
      EXPECT_GE(f.shownHeight() * scale, 380) << sheet << " " << f.name;
      EXPECT_LE(f.shownHeight() * scale, 480) << sheet << " " << f.name;
    }
  }
}

TEST(Song3Sheets, TabsAndButtonsFitTheirPlaces) {
  Descriptor d, buttons;
  ASSERT_TRUE(contract::loadDescriptor("song3/images/ui.json", d));
  ASSERT_TRUE(contract::loadDescriptor("song3/images/scenebuttons.json", buttons));
  // tabs at 0.5, 120 apart
  for (const char* name : {"icon-box-black", "icon-box-white", "icon-gifts", "icon-lights", "icon-ornaments",
                           "icon-treetop", "icon-treewrap"}) {
    ASSERT_NE(d.find(name), nullptr) << name;
    EXPECT_LE(d.find(name)->shownHeight() * 0.5, 120) << name;
  }
  // the box frame at 0.5 surrounds the 110 x 510 scroll view, inside the arrows at +-290
  const auto* box = d.find("box-scroll");
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->shownWidth() * 0.5, 110);
  EXPECT_GE(box->shownHeight() * 0.5, 510);
  EXPECT_LE(box->shownHeight() * 0.5, 580);
  // arrows and their pressed looks share a size; so do the scene buttons (drawn into 86 x 86)
  for (auto [sheet, a, b] : {std::tuple{&d, "arrow-up", "arrow-up-over"},
                             {&d, "arrow-down", "arrow-down-over"},
                             {&buttons, "scene-inside-button", "scene-inside-button -over"},
                             {&buttons, "scene-outside-button", "scene-outside-button-over"}}) {
    EXPECT_EQ(sheet->find(a)->shownWidth(), sheet->find(b)->shownWidth()) << a;
    EXPECT_EQ(sheet->find(a)->shownHeight(), sheet->find(b)->shownHeight()) << a;
  }
  EXPECT_EQ(buttons.find("scene-inside-button")->shownWidth(), 86);
  EXPECT_EQ(buttons.find("scene-inside-button")->shownHeight(), 86);
}

}  // namespace
