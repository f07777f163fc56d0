/*
 * Keeps the four item lists as constant tables, ties each to a sheet and an icon scale by stage,
 * and works out where icons and highlights stand. A caller takes a stage's entry from
 * itemsOfStage, measures its frames and passes both to layoutIcons. The functions change no shared
 * state, and the spans they return view static arrays, so they stay valid while the program runs.
 */
#include "app/song4/song4Items.hpp"

#include <array>

namespace app::song4 {

namespace {

// The order here is the order on the strip, and each name must be a frame of the sheet that stages
// gives the list, since the icons are looked up by it.
constexpr std::array<itemEntry, 20> toys{{{"toy1"},  {"toy2"},  {"toy3"},  {"toy4"},  {"toy5"},
                                          {"toy6"},  {"toy7"},  {"toy8"},  {"toy9"},  {"toy10"},
                                          {"toy11"}, {"toy12"}, {"toy13"}, {"toy14"}, {"toy15"},
                                          {"toy16"}, {"toy17"}, {"toy18"}, {"toy19"}, {"toy20"}}};
constexpr std::array<itemEntry, 12> wraps{{{"wrap1"},
                                           {"wrap2"},
                                           {"wrap3"},
                                           {"wrap4"},
                                           {"wrap5"},
                                           {"wrap6"},
                                           {"wrap7"},
                                           {"wrap8"},
                                           {"wrap9"},
                                           {"wrap10"},
                                           {"wrap11"},
                                           {"wrap12"}}};
constexpr std::array<itemEntry, 12> ribbons{{{"ribbon1"},
                                             {"ribbon2"},
                                             {"ribbon3"},
                                             {"ribbon4"},
                                             {"ribbon5"},
                                             {"ribbon6"},
                                             {"ribbon7"},
                                             {"ribbon8"},
                                             {"ribbon9"},
                                             {"ribbon10"},
                                             {"ribbon11"},
                                             {"ribbon12"}}};
// The last three bows stand taller in their frames; their highlight sits higher to match.
constexpr std::array<itemEntry, 10> bows{{{"bow1"},
                                          {"bow2"},
                                          {"bow3"},
                                          {"bow4"},
                                          {"bow5"},
                                          {"bow6"},
                                          {"bow7"},
                                          {"bow8a", -20},
                                          {"bow9a", -20},
                                          {"bow10a", -20}}};

// Indexed by stage − 1, so the rows must keep the order of gameStages.
const std::array<stageItems, 4> stages{{{toys, itemSheet::bowsToys, 0.3f},
                                        {wraps, itemSheet::wrapsRibbons, 0.22f},
                                        {ribbons, itemSheet::wrapsRibbons, 0.22f},
                                        {bows, itemSheet::bowsToys, 0.4f}}};

// rectBaseY is iconBaseY + rectMargin, which leaves the same 10 units below an icon as above it. A
// yShift of -20 lifts that rectangle's lower edge from 130 to 110.
constexpr float firstIconX = 20, iconBaseY = 120, rectBaseY = 130, iconGap = 35, rectMargin = 10;

}  // namespace

std::span<const itemEntry> toyItems() { return toys; }
std::span<const itemEntry> wrapItems() { return wraps; }
std::span<const itemEntry> ribbonItems() { return ribbons; }
std::span<const itemEntry> bowItems() { return bows; }

const stageItems* itemsOfStage(int stage) {
  if (stage < stageToy || stage > stageBow) return nullptr;
  return &stages[static_cast<size_t>(stage - 1)];
}

// Example at scale 0.3 with frames 200 and 100 wide: the first icon is at x 20 and 60 wide, with a
// rectangle from 10 to 90; the second is at 20 + 60 + 35 = 115 and 30 wide, so contentWidth is
// 145, without a trailing gap. The shorter of the two lists ends the row, and an empty one gives
// width 0.
iconRow layoutIcons(std::span<const itemEntry> items, std::span<const std::pair<float, float>> sizes,
                    float scale) {
  iconRow row;
  float x = firstIconX;
  for (size_t i = 0; i < items.size() && i < sizes.size(); ++i) {
    const float w = sizes[i].first * scale, h = sizes[i].second * scale;
    row.slots.push_back({.x = x,
                         .y = iconBaseY,
                         .rectX = x - rectMargin,
                         .rectY = rectBaseY + items[i].yShift,
                         .rectWidth = w + 2 * rectMargin,
                         .rectHeight = h + 2 * rectMargin});
    row.contentWidth = x + w;
    x += w + iconGap;
  }
  return row;
}

bool stripShowsItScrolls(int deliveredCount, int gameStage) {
  return deliveredCount == 0 && gameStage == stageToy;
}

// Negative because the content moves left: content 2000 wide in a strip of 1140 glides to -910, 50
// past its end.
float stripGlideTarget(float contentWidth, float stripWidth) {
  return -(contentWidth - stripWidth + 50);
}

}  // namespace app::song4
