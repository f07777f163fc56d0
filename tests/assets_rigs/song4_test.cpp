// Song 4's pictures: backdrops at their sizes, the four sheets with their frames (trimmed where
// the scene expects it), houses tall enough for their chimneys, and the rigs, the penguins
// taking their pictures from the scene sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets/contract.hpp"
#include "tests/assets_rigs/rig_json.hpp"

namespace {

using contract::Descriptor;

// Takes the numbers one by one instead of as a range, because the wraps and ribbons are listed in
// text order (1, 10, 11, 12, 2, ...) and the frame order is checked.
std::vector<std::string> series(const std::string& prefix, std::initializer_list<int> numbers,
                                const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(prefix + std::to_string(n) + suffix);
  return out;
}
// Both ends are included: ("bow", 1, 8) gives bow1 to bow8.
std::vector<std::string> range(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}
// Appends the parts in the order given, which becomes the expected frame order. Since the
// parameter type is known, callers can mix bare braced lists with calls to `range` and `series`.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The names are "penguinN/" followed by the region name in that penguin's rig, the form in which
// the rig test below looks them up. They close the scene sheet's frame list.
const std::vector<std::string> kPenguinFrames = {
    "penguin1/images/body",     "penguin1/images/hand_l", "penguin1/images/hand_r", "penguin1/images/leg_l",
    "penguin1/images/leg_r",    "penguin2/images/body",   "penguin2/images/eye_l",  "penguin2/images/eye_r",
    "penguin2/images/hand_l",   "penguin2/images/hand_r", "penguin2/images/nose",   "penguin3/images/body",
    "penguin3/images/hand",     "penguin4/images/arm_l",  "penguin4/images/arm_r",  "penguin4/images/body",
    "penguin4/images/dark",     "penguin4/images/eye_l",  "penguin4/images/eye_r",  "penguin4/images/nose",
    "penguin4/images/snow_ball"};

// One expected sheet; `name` serves for both its .json and its .png.
struct Sheet {
  std::string name;
  int width, height;
  std::vector<std::string> frames;
  int trimmed;  // how many frames are trimmed
};

// Built on the first call, which comes from a running test, so `kPenguinFrames` is already
// constructed when it is copied in.
const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> all = {
      {"scene", 1386, 501,
       join({{"arrow-over", "arrow", "back-back", "box-front", "box-lid", "box-shadow", "checkbtn-over",
              "checkbtn", "hand-left", "hand-mid", "hand-right", "hand-top", "houses-parachute"},
             kPenguinFrames}),
       0},
      {"bowstoys", 1834, 1143,
       join({range("bow", 1, 8), {"bow8a", "bow9", "bow9a", "bow10", "bow10a"}, range("toy", 1, 20)}), 33},
      {"houses", 1336, 1652,
       [] {
         // Built house by house in sheet order: "-light-top" first where there is one, then
         // "-light", "-shine", "-tree" and the plain picture. Houses 4 and 6 have no "-light-top",
         // so the list has 4 * 5 + 2 * 4 = 28 names.
         std::vector<std::string> f;
         for (int h = 1; h <= 6; ++h) {
           const std::string n = "house" + std::to_string(h);
           if (h != 4 && h != 6) f.push_back(n + "-light-top");
           for (const char* s : {"-light", "-shine", "-tree", ""}) f.push_back(n + s);
         }
         return f;
       }(),
       0},
      {"wrapsribbons", 2048, 2048,
       join({series("ribbon", {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9}),
             series("wrap", {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9})}),
       23},
  };
  return all;
}

TEST(Song4Pictures, BackdropsHaveTheirSizes) {
  // Laid out on the 2048 px reference for 1140 units: the scene's heights in units times 2048 / 1140.
  EXPECT_TRUE(contract::backdropSize("song4/images/bg_rear.png", 2048, 1296));
  // By that rule 1296 px stand for about 721 units of height.
  EXPECT_TRUE(contract::backdropSize("song4/images/bg_front.png", 2048, 1296));
  EXPECT_TRUE(contract::backdropSize("song4/images/houses-bg-1.jpg", 2048, 1080));
  EXPECT_TRUE(contract::backdropSize("song4/images/houses-bg-3.png", 2048, 866));
  EXPECT_TRUE(contract::backdropSize("song4/images/houses-bg-2.png", 2048, 324));
}

TEST(Song4Sheets, HaveTheirFramesInOrderTrimmedAsTheSceneExpects) {
  for (const auto& s : sheets()) {
    SCOPED_TRACE(s.name);
    Descriptor d;
    // Ends the test on a failed load, so the sheets after it are not checked in that run.
    ASSERT_TRUE(contract::loadDescriptor("song4/images/" + s.name + ".json", d));
    EXPECT_EQ(d.contentWidth, s.width);
    EXPECT_EQ(d.contentHeight, s.height);
    EXPECT_TRUE(contract::hasFramesInOrder(d, s.frames));
    EXPECT_TRUE(contract::textureMatches("song4/images/" + s.name + ".png", d));
    // Compares the number of trimmed frames, not which ones they are. For bowstoys 33 is the whole
    // sheet (13 bows and 20 toys), for wrapsribbons 23 leaves one of the 24 frames untrimmed.
    EXPECT_EQ(
        std::count_if(d.frames.begin(), d.frames.end(), [](const contract::Frame& f) { return f.trimmed; }),
        s.trimmed);
  }
  // Loaded again because the descriptor in the loop above ends with each pass.
  Descriptor bows;
  ASSERT_TRUE(contract::loadDescriptor("song4/images/bowstoys.json", bows));
  for (const char* a : {"bow8a", "bow9a", "bow10a"}) EXPECT_TRUE(contract::frameShowsAs(bows, a, 284, 200));
}

// Icons in the 135-high strip (anchored at 120) and the box items at their scales: wraps and
// ribbons cover the same box, toys fit inside it when they drop in at 0.5.
TEST(Song4Sheets, ItemsFitTheStripAndTheBox) {
  Descriptor bows, wraps, scene;
  ASSERT_TRUE(contract::loadDescriptor("song4/images/bowstoys.json", bows));
  ASSERT_TRUE(contract::loadDescriptor("song4/images/wrapsribbons.json", wraps));
  ASSERT_TRUE(contract::loadDescriptor("song4/images/scene.json", scene));
  // A first letter 't' marks a toy, shown at 0.3, and the rest are bows at 0.4. So a toy may be up
  // to about 383 high and a bow up to 287.
  for (const auto& f : bows.frames)
    EXPECT_LE(f.shownHeight() * (f.name[0] == 't' ? 0.3 : 0.4), 115) << f.name;
  // At 0.22 the limit of 115 allows a height of about 522.
  for (const auto& f : wraps.frames) EXPECT_LE(f.shownHeight() * 0.22, 115) << f.name;
  const auto* front = scene.find("box-front");
  ASSERT_NE(front, nullptr);
  // The box front's width in scene units, the measure for the wraps, ribbons and toys below.
  const double boxWidth = front->width * 0.556640625;
  for (const auto& f : wraps.frames) {
    // Comparing with the first frame is enough to show that the widths are all equal, and the
    // first frame exists whenever the loop body runs.
    EXPECT_EQ(f.shownWidth(), wraps.frames[0].shownWidth())
        << f.name << ": every wrap and ribbon has the box's frame";
    // Allows 12 percent either way. With a box 300 wide, the item must show between 264 and 336,
    // which is a picture about 464 to 589 wide.
    EXPECT_NEAR(f.shownWidth() * 0.57, boxWidth, 0.12 * boxWidth) << f.name;
  }
  for (int n = 1; n <= 20; ++n) {
    const auto* toy = bows.find("toy" + std::to_string(n));
    ASSERT_NE(toy, nullptr);
    // At half scale a toy's picture may be up to twice as wide as the box in scene units.
    EXPECT_LE(toy->shownWidth() * 0.5, boxWidth) << toy->name;
  }
}

// Each house picture reaches up to its chimney top (the gift drops into the chimney there) and
// down to its floor, at the houses' scale.
TEST(Song4Sheets, HousesReachTheirChimneysAndFloors) {
  // Heights above (positive) and below (negative) the picture's centre in scene units, with house
  // h + 1 at index h.
  const double chimY1[6] = {193, 118, 180, 100, 192, 102}, floorY[6] = {-100, -78, -124, -60, -100, -64};
  Descriptor d;
  ASSERT_TRUE(contract::loadDescriptor("song4/images/houses.json", d));
  for (int h = 0; h < 6; ++h) {
    const auto* house = d.find("house" + std::to_string(h + 1));
    ASSERT_NE(house, nullptr);
    // The picture is centred, so half its scaled height must cover both the chimney above and the
    // floor below with 20 units to spare. House 1 needs max(193, 100 + 20) = 193, so its picture
    // must be at least 658 px high.
    const double half = house->height * 0.5870236869207003 / 2;
    EXPECT_GE(half, chimY1[h]) << house->name;
    EXPECT_GE(half, -floorY[h] + 20) << house->name;
  }
}

TEST(Song4Rigs, CharactersHaveTheirAnimationsAndPictures) {
  for (const auto& [base, animations] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"song4/images/santa_list", {"walk_loop", "reading", "walk"}},
           {"song4/images/santa_1_reindeer", {"animation", "fly"}}}) {
    SCOPED_TRACE(base);
    rigcheck::Rig rig = rigcheck::load(base + ".json");
    for (const auto& a : animations) EXPECT_TRUE(rig.animations.count(a)) << a;
    std::vector<contract::AtlasPage> pages;
    ASSERT_TRUE(contract::loadAtlas(base + ".atlas", pages));
    // Filled from all pages first, then compared with the rig's regions, so it does not matter
    // which page holds a region.
    std::set<std::string> regions;
    for (const auto& p : pages) {
      EXPECT_TRUE(contract::pngDecodes(contract::asset("song4/images/" + p.file)));
      for (const auto& r : p.regions) {
        // An atlas region stored turned fails here, even when its name and page are fine.
        EXPECT_FALSE(r.rotated);
        regions.insert(r.name);
      }
    }
    for (const auto& r : rig.regions) EXPECT_TRUE(regions.count(r)) << r;
  }
  // Penguins: the scene sheet's "penguinN/..." frames are their regions, at the frames' size.
  Descriptor scene;
  ASSERT_TRUE(contract::loadDescriptor("song4/images/scene.json", scene));
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // No atlas is loaded for the penguins; their regions are looked up in the scene descriptor
    // instead.
    rigcheck::Rig rig = rigcheck::load("song4/images/penguin" + std::to_string(n) + ".json");
    EXPECT_TRUE(rig.animations.count("idle"));
    EXPECT_TRUE(rig.animations.count("action"));
    for (const auto& a : rig.attachments["default"]) {
      // Region "images/nose" of penguin 2 is looked up as "penguin2/images/nose".
      const auto* frame = scene.find("penguin" + std::to_string(n) + "/" + a.region);
      ASSERT_NE(frame, nullptr) << a.region;
      EXPECT_FALSE(frame->trimmed);
    }
    // With no attachments the loop above would pass without checking anything, so an empty list
    // has to fail here.
    EXPECT_FALSE(rig.attachments["default"].empty());
  }
}

}  // namespace
