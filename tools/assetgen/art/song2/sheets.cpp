// Song 2's packed textures: the icon strip and the three instrument sheets, whose frame lists
// and sizes are fixed by the band's tables.

#include "art/song2/instruments.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

// Turns lists of names into packed textures: each name is looked up in the band for its recipe,
// collected as a frame and handed to writeSheet with a fixed content size. The instrument pictures
// bring their own sizes, while the icons share one. Both builders run through the families
// registered at the end, and a name here is at once the lookup key and the way a picture is found
// in its sheet.
const char* const kIcons[] = {"angel",  "banjo",      "bells",  "bongo",    "candycane", "cats",
                              "chimes", "decoration", "dogs",   "harps",    "piano",     "santa",
                              "stars",  "trumpet",    "violin", "xylophone"};

// An instrument's pictures may be spread over the sheets: chime-1 and chime-2 are here, chime-3 to
// chime-7 in kSheet1, chime-8 and chime-9 in kSheet2. Moving a name to another list therefore also
// changes the texture that its users have to load.
const std::vector<std::string> kSheet0 = {"banjo-2",
                                          "bell-2",
                                          "bongo-1",
                                          "bongo-2",
                                          "bongo-3",
                                          "candycane-3",
                                          "chime-1",
                                          "chime-2",
                                          "decorationRibbon",
                                          "decorationString-1",
                                          "decorationString-2",
                                          "decorationString-3",
                                          "star-2",
                                          "violin-1",
                                          "violin-2",
                                          "violin-3",
                                          "xylophone-1",
                                          "xylophone-2",
                                          "xylophone-3",
                                          "xylophone-4"};
const std::vector<std::string> kSheet1 = {
    "angel-1",      "angel-2",     "banjo-1",     "banjo-3",    "bell-1",    "bellRibbon-1", "bellRibbon-2",
    "bellRibbon-3", "candycane-1", "candycane-2", "cat-3",      "chime-3",   "chime-4",      "chime-5",
    "chime-6",      "chime-7",     "piano-2",     "trumpet-1",  "trumpet-2", "trumpet-3",    "xylophone-5",
    "xylophone-6",  "xylophone-7", "xylophone-8", "xylophone-9"};
const std::vector<std::string> kSheet2 = {
    "angel-3",      "bell-3",       "cat-1",   "cat-2",   "chime-8", "chime-9", "decoration-1",
    "decoration-2", "decoration-3", "dog-1",   "dog-2",   "dog-3",   "harp-1",  "harp-2",
    "harp-3",       "piano-1",      "santa-1", "santa-2", "santa-3", "star-1",  "star-3"};

// w and h are the content size of the whole sheet, not of a frame; the frame sizes come from the
// band. Adding names means checking that the pictures still fit.
void instrumentSheet(const Context& ctx, int index, const std::vector<std::string>& names, int w, int h) {
  std::vector<Frame> frames;
  for (const auto& name : names) {
    band::Picture p = band::picture(name);
    // runsOff has to travel with the recipe, since it marks the edges where a string or the
    // garland continues past the frame.
    frames.push_back({.name = p.frame, .width = p.width, .height = p.height, .draw = p.draw, .runsOff = p.runsOff});
  }
  // The index becomes part of the file name, as in "song2/images/instruments-0", so it must match
  // the list passed with it. The path carries no extension.
  writeSheet(ctx, {.path = "song2/images/instruments-" + std::to_string(index),
                   .contentWidth = w,
                   .contentHeight = h,
                   .frames = frames});
}

// Sixteen frames of 250 x 220 would fill a 4 x 4 grid of 1000 x 880, which leaves 20 units spare
// each way in the 1020 x 900 sheet. A seventeenth icon would need a larger content size.
void buildIcons(const Context& ctx) {
  std::vector<Frame> frames;
  for (const char* name : kIcons)
    frames.push_back({.name = name, .width = 250, .height = 220, .draw = band::icon(name)});
  writeSheet(ctx,
             {.path = "song2/images/icons", .contentWidth = 1020, .contentHeight = 900, .frames = frames});
}

const std::vector<std::string> kSources = {"art/song2/sheets.cpp",
                                           "art/song2/instruments.cpp",
                                           "art/song2/instruments.hpp",
                                           "rigs/santa.cpp",
                                           "rigs/santa.hpp",
                                           "kit"};

ASSETGEN_FAMILY({.name = "song2-icons", .sources = kSources, .build = buildIcons});
// One family writes all three sheets, so a single build call produces them together.
ASSETGEN_FAMILY({.name = "song2-instruments", .sources = kSources, .build = [](const Context& ctx) {
                   instrumentSheet(ctx, 0, kSheet0, 2047, 1022);
                   instrumentSheet(ctx, 1, kSheet1, 2039, 1020);
                   instrumentSheet(ctx, 2, kSheet2, 1451, 1010);
                 }});

}  // namespace
}  // namespace assetgen::art
