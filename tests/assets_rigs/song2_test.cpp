// Song 2's pictures: the landscape at its sizes, the icon strip, the three instrument sheets with
// the band's frames, note pictures that the strings reach, and the characters' rigs.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets/contract.hpp"
#include "tests/assets_rigs/rig_json.hpp"

namespace {

using contract::Descriptor;

// Both ends are included, so ("bongo-", 1, 3) gives bongo-1, bongo-2, bongo-3; a `from` above `to`
// gives an empty list.
std::vector<std::string> series(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}
// The left list is taken by value and extended, so the operands stay untouched and the order is
// left then right. Two bare braced lists have no type to add, which is why the tables below spell
// out `std::vector<std::string>{...}`.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What one instrument sheet must look like: its content size in pixels and its frame names in the
// order the descriptor lists them.
struct Sheet {
  int width, height;
  std::vector<std::string> frames;
};
// Entry i describes instruments-i, so the entries must keep the files' order. One instrument's
// pictures may be split over sheets: banjo-2 is on sheet 0, banjo-1 and banjo-3 on sheet 1.
const Sheet kSheets[3] = {
    {2047, 1022,
     std::vector<std::string>{"banjo-2", "bell-2"} + series("bongo-", 1, 3) +
         std::vector<std::string>{"candycane-3", "chime-1", "chime-2", "decorationRibbon"} +
         series("decorationString-", 1, 3) + std::vector<std::string>{"star-2"} + series("violin-", 1, 3) +
         series("xylophone-", 1, 4)},
    {2039, 1020,
     series("angel-", 1, 2) + std::vector<std::string>{"banjo-1", "banjo-3", "bell-1"} +
         series("bellRibbon-", 1, 3) + series("candycane-", 1, 2) + std::vector<std::string>{"cat-3"} +
         series("chime-", 3, 7) + std::vector<std::string>{"piano-2"} + series("trumpet-", 1, 3) +
         series("xylophone-", 5, 9)},
    {1451, 1010,
     std::vector<std::string>{"angel-3", "bell-3"} + series("cat-", 1, 2) + series("chime-", 8, 9) +
         series("decoration-", 1, 3) + series("dog-", 1, 3) + series("harp-", 1, 3) +
         std::vector<std::string>{"piano-1"} + series("santa-", 1, 3) +
         std::vector<std::string>{"star-1", "star-3"}},
};

// In strip order, which the test checks. Some names are plural here ("bells", "cats") where the
// frame prefixes in `kBand` are singular, so neither list can be derived from the other.
const std::vector<std::string> kIcons = {"angel",  "banjo",      "bells",  "bongo",    "candycane", "cats",
                                         "chimes", "decoration", "dogs",   "harps",    "piano",     "santa",
                                         "stars",  "trumpet",    "violin", "xylophone"};

// The band's picture prefixes and variant counts, in strip order.
const std::vector<std::pair<std::string, int>> kBand = {
    {"angel", 3}, {"banjo", 3},      {"bell", 3},   {"bongo", 3},    {"candycane", 3}, {"cat", 3},
    {"chime", 9}, {"decoration", 3}, {"dog", 3},    {"harp", 3},     {"piano", 2},     {"santa", 3},
    {"star", 3},  {"trumpet", 3},    {"violin", 3}, {"xylophone", 9}};

std::vector<Descriptor> loadSheets() {
  // Three descriptors exist from the start and a failed load leaves its slot in place, so callers
  // can index 0 to 2 even then. The failure is recorded with ADD_FAILURE because the ASSERT macros
  // return without a value, which a function with a result does not allow.
  std::vector<Descriptor> out(3);
  for (int i = 0; i < 3; ++i) {
    const std::string path = "song2/images/instruments-" + std::to_string(i) + ".json";
    if (!contract::loadDescriptor(path, out[i])) ADD_FAILURE() << path;
  }
  return out;
}

// The first sheet that holds the frame, as the band looks pictures up.
const contract::Frame* findFrame(const std::vector<Descriptor>& sheets, const std::string& name) {
  // The sheets are searched in index order and a null result means that none has the name. Callers
  // keep the sheets in a local variable for as long as they use the returned pointer.
  for (const auto& d : sheets)
    if (const auto* f = d.find(name)) return f;
  return nullptr;
}

double noteScale(int n) {
  // Falls by 0.025 a note: note 1 gives 0.5 * 1.40 = 0.70, note 9 gives 0.5 * 1.00 = 0.50.
  return 0.5 * (1.45 - 0.05 * n);
}

TEST(Song2Pictures, LandscapeHasItsSizes) {
  EXPECT_TRUE(contract::backdropSize("song2/images/bg.jpg", 2048, 1296));
  EXPECT_TRUE(contract::pictureSize("song2/images/moon.png", 512, 489));
  EXPECT_TRUE(contract::backdropSize("song2/images/bg-3.png", 2048, 512));
  EXPECT_TRUE(contract::backdropSize("song2/images/bg-2.png", 2048, 256));
  EXPECT_TRUE(contract::backdropSize("song2/images/bg-1.png", 2048, 256));
  EXPECT_TRUE(contract::pictureSize("song2/images/bg-tree-left.png", 256, 239));
  EXPECT_TRUE(contract::pictureSize("song2/images/bg-tree-right.png", 256, 234));
}

TEST(Song2Sheets, IconsFitTheStripAndSheetsHoldTheBandsFrames) {
  Descriptor icons;
  // Stops the test here, since the checks on `icons` below mean nothing without a loaded
  // descriptor.
  ASSERT_TRUE(contract::loadDescriptor("song2/images/icons.json", icons));
  EXPECT_EQ(icons.contentWidth, 1020);
  EXPECT_EQ(icons.contentHeight, 900);
  EXPECT_TRUE(contract::hasFramesInOrder(icons, kIcons));
  EXPECT_TRUE(contract::textureMatches("song2/images/icons.png", icons));
  // At scale 0.35, anchored at y 100 of the 110-high strip, 90 apart.
  for (const auto& f : icons.frames) {
    // In picture pixels the limits are 100 / 0.35, about 285 high, and 90 / 0.35, about 257 wide.
    EXPECT_LE(f.shownHeight() * 0.35, 100) << f.name;
    EXPECT_LE(f.shownWidth() * 0.35, 90) << f.name;
  }
  auto sheets = loadSheets();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sheets[i].contentWidth, kSheets[i].width);
    EXPECT_EQ(sheets[i].contentHeight, kSheets[i].height);
    EXPECT_TRUE(contract::hasFramesInOrder(sheets[i], kSheets[i].frames));
    EXPECT_TRUE(
        contract::textureMatches("song2/images/instruments-" + std::to_string(i) + ".png", sheets[i]));
  }
  // The lists above pin down where each frame lies; this asks the band's own question, whether
  // prefix, dash and variant number find a picture on any sheet.
  for (const auto& [prefix, variants] : kBand)
    for (int v = 1; v <= variants; ++v)
      EXPECT_NE(findFrame(sheets, prefix + "-" + std::to_string(v)), nullptr) << prefix << v;
}

// Nine notes side by side: at their size steps the pictures stay within about one note's room
// (the safe width is about 960, notes stand about 105 apart), and the lowest note is the biggest.
TEST(Song2Sheets, NotesFitSideBySideAndGetSmallerUpTheScale) {
  auto sheets = loadSheets();
  for (const auto& [prefix, variants] : kBand) {
    SCOPED_TRACE(prefix);
    // Starts anew for each instrument, and high enough that note 1 passes the size comparison.
    double previous = 1e9;
    for (int n = 1; n <= 9; ++n) {
      // Nine variants give each note its own picture. Two variants run 1 1 2 2 1 1 2 2 1 over the
      // notes, and three run 1 2 3 1 2 3 1 2 3.
      int variant = variants == 9   ? n
                    : variants == 2 ? (n == 3 || n == 4 || n == 7 || n == 8 ? 2 : 1)
                                    : (n - 1) % 3 + 1;
      const auto* f = findFrame(sheets, prefix + "-" + std::to_string(variant));
      ASSERT_NE(f, nullptr);
      // The xylophone's pictures are shown at one scale, so their own heights must fall from note
      // to note; the other instruments shrink by scale.
      const double scale = prefix == "xylophone" ? 0.5 : noteScale(n);
      // At note 1's scale of 0.70 this allows a picture about 228 wide, at note 9's 0.50 one of
      // 320.
      EXPECT_LE(f->shownWidth() * scale, 160) << n;
      // With fewer variants neighbouring notes show different pictures in turn, whose heights need
      // not fall step by step, so the size order is asked of the nine-variant instruments alone.
      if (variants == 9) {
        const double size = f->shownHeight() * scale;
        EXPECT_LT(size, previous) << "note " << n << " is not smaller than the one below it";
        previous = size;
      }
    }
  }
}

// Where a string ends at an offset from the picture's centre, that end lies on the picture, so
// no gap shows between string and instrument.
TEST(Song2Sheets, StringsEndOnTheirPictures) {
  // Offsets in scene units, one per note, with note n at index n - 1.
  struct Offsets {
    std::string prefix;
    double lineX[9], lineY[9];
  };
  const Offsets offsets[] = {
      {"banjo", {-20, 6, -1, -20, 6, -1, -20, 6, -1}, {10, 48, 21, 10, 48, 21, 10, 48, 21}},
      {"candycane", {2, -8, -12, 2, -6, -13, 2, -7, -15}, {132, 142, 114, 123, 124, 88, 107, 117, 85}},
      {"harp", {-26, 1, 7, -21, 1, 5, -22, 2, 6}, {73, 58, 77, 71, 53, 72, 66, 46, 61}},
      {"trumpet", {28, -32, 33, 28, -33, 34, 28, -33, 33}, {142, 132, 98, 139, 129, 95, 139, 131, 98}},
      {"violin", {-2, 0, 4, -2, 0, 4, -2, 0, 4}, {145, 155, 136, 145, 155, 136, 145, 155, 136}},
  };
  auto sheets = loadSheets();
  for (const auto& o : offsets)
    for (int n = 1; n <= 9; ++n) {
      // The instruments in this table have three variants each, so the plain cycle of three is
      // enough here.
      const auto* f = findFrame(sheets, o.prefix + "-" + std::to_string((n - 1) % 3 + 1));
      ASSERT_NE(f, nullptr) << o.prefix;
      // Dividing by the note's scale turns scene units into picture units. Trumpet note 1: x = -28
      // / 0.7 = -40 and y = 142 / 0.7, about 202.9, so the picture must be at least 88 wide and
      // about 410 high.
      const double s = noteScale(n);
      // The string's end, in the picture's own units from its centre (x right, y up).
      const double x = -o.lineX[n - 1] / s, y = o.lineY[n - 1] / s;
      EXPECT_LE(std::abs(x), f->shownWidth() / 2.0 - 4) << o.prefix << " note " << n;
      // The `lineY` values are positive, so the ends lie above the centre and the top edge is the
      // one they could pass.
      EXPECT_LE(y, f->shownHeight() / 2.0 - 2)
          << o.prefix << " note " << n << " string ends above the picture";
    }
  // The garland spans the decoration's notes (448 each side of the centre, at scale 0.5).
  const auto* garland = findFrame(sheets, "decorationRibbon");
  ASSERT_NE(garland, nullptr);
  // The right side is 948 scene units, so the picture must be at least 1896 wide.
  EXPECT_GE(garland->shownWidth() * 0.5, 2 * 444 + 60);
}

TEST(Song2Rigs, CharactersHaveTheirAnimations) {
  const std::pair<const char*, std::vector<std::string>> rigs[] = {
      {"song2/images/snowman", {"animation", "1", "2", "3", "4"}},
      {"song2/images/santa", {"animation", "animationNoGift"}},
      {"song2/images/rabbit-going-upright", {"leap"}},
      {"song2/images/rabbit-going-downleft", {"leap"}},
  };
  // A failed ASSERT in this loop leaves the whole test, so the rigs after it are not looked at in
  // that run.
  for (const auto& [base, animations] : rigs) {
    SCOPED_TRACE(base);
    rigcheck::Rig rig = rigcheck::load(std::string(base) + ".json");
    for (const auto& a : animations) EXPECT_TRUE(rig.animations.count(a)) << a;
    std::vector<contract::AtlasPage> pages;
    ASSERT_TRUE(contract::loadAtlas(std::string(base) + ".atlas", pages));
    // Gathered from every page before the comparison, because a rig's region may lie on any page
    // of its atlas.
    std::set<std::string> regions;
    for (const auto& p : pages) {
      EXPECT_TRUE(contract::pngDecodes(contract::asset("song2/images/" + p.file)));
      for (const auto& r : p.regions) regions.insert(r.name);
    }
    // Checked in one direction: a region the rig names must be in the atlas, while the atlas may
    // hold regions the rig does not name.
    for (const auto& r : rig.regions) EXPECT_TRUE(regions.count(r)) << r;
  }
}

}  // namespace
