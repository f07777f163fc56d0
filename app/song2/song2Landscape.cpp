/*
 * Builds the night scene from a constant table, where the order of the entries is the order of
 * drawing. Wide strips are sized to the screen and placed from its bottom edge, and empty
 * character layers go in between them. The finished groups are returned in one struct, whose
 * instrument group can later be replaced on its own.
 */
#include "app/song2/song2Landscape.hpp"

#include <algorithm>

#include "app/libs/globals.hpp"

namespace app::song2 {

namespace {

using cl = characterLayer;

const char* layerName(characterLayer layer) {
  switch (layer) {
    case cl::rear: return "layerRearGrp";
    case cl::midSanta: return "layerMidGrpSanta";
    case cl::mid: return "layerMidGrp";
    case cl::frontSanta: return "layerFrontGrpSanta";
    case cl::front: return "layerFrontGrp";
  }
  return "";
}

}  // namespace

// Moving an entry changes what hides what. The moon must stay at position 1, where load picks it
// up by number.
const std::array<landscapeItem, 12> landscapeTable{{
    {.path = "song2/images/bg.jpg", .pixelHeight = 1296},
    {.path = "song2/images/moon.png", .pixelWidth = 512, .pixelHeight = 489, .scale = 0.8f, .dx = 3, .dy = 150},
    {.path = "", .layer = cl::rear},  // far santas
    {.path = "song2/images/bg-3.png", .pixelHeight = 512, .dy = -68},
    {.path = "", .layer = cl::midSanta},
    {.path = "", .layer = cl::mid},  // middle rabbits and snowmen
    {.path = "song2/images/bg-2.png", .pixelHeight = 256, .dy = -75},
    {.path = "song2/images/bg-tree-left.png", .pixelWidth = 256, .pixelHeight = 239, .dx = -524, .dy = -179,
     .centred = true},
    {.path = "song2/images/bg-tree-right.png", .pixelWidth = 256, .pixelHeight = 234, .dx = 507, .dy = -147,
     .centred = true},
    {.path = "", .layer = cl::frontSanta},
    {.path = "", .layer = cl::front},  // near rabbits and snowmen
    {.path = "song2/images/bg-1.png", .pixelHeight = 256},
}};

float backgroundWidth(float physicalWidth) {
  return std::max(1140.0f, physicalWidth);
}

itemSize sizeOf(const landscapeItem& item, float physicalWidth) {
  // A pixelWidth of 0 marks a wide strip. On a background 1140 wide, a strip 512 pixels high is
  // shown 1140 × 512 / 2048 = 285 high.
  if (item.pixelWidth > 0) return {item.pixelWidth, item.pixelHeight};
  const float width = backgroundWidth(physicalWidth);
  return {width, width * item.pixelHeight / 2048.0f};
}

song2Landscape song2Landscape::load(const engine::GroupPtr& view, const ScreenFrame& frame) {
  song2Landscape l;
  // loadGroups, back to front.
  for (auto* group : {&l.bgGroup, &l.instrumentGroup, &l.btnGroup, &l.TopUIGroup}) {
    *group = engine::Group::create();
    view->insert(*group);
  }
  l.bgGroup->name = "bgGroup";
  l.instrumentGroup->name = "instrumentGroup";
  l.btnGroup->name = "btnGroup";
  l.TopUIGroup->name = "TopUIGroup";

  // loadBackground.
  for (size_t i = 0; i < landscapeTable.size(); ++i) {
    const auto& item = landscapeTable[i];
    if (item.path.empty()) {
      auto group = engine::Group::create();
      group->name = layerName(item.layer);
      // Stored by enum value, not by table position, so layer() finds it wherever its entry
      // stands.
      l.layers[static_cast<size_t>(item.layer)] = group;
      l.bgGroup->insert(group);
      continue;
    }
    const auto size = sizeOf(item, frame.physicalWidth);
    auto picture = engine::Image::create(item.path, size.width, size.height);
    picture->xScale = picture->yScale = item.scale;
    picture->x = frame.halfW + item.dx;
    const float shownHeight = size.height * item.scale;
    // y is the picture's centre and grows downwards, so half the scaled height lifts a picture
    // onto its bottom edge. The moon is 489 × 0.8 = 391.2 high, which puts its centre at bottomY +
    // 150 - 195.6.
    picture->y = item.centred ? frame.bottomY + item.dy : frame.bottomY + item.dy - shownHeight / 2;
    l.bgGroup->insert(picture);
    l.pictures[i] = picture;
  }
  l.moon = l.pictures[1];
  l.moon->name = "moon";
  return l;
}

void song2Landscape::renewInstrumentGroup(const engine::GroupPtr& view) {
  if (instrumentGroup) instrumentGroup->removeSelf();
  instrumentGroup = engine::Group::create();
  instrumentGroup->name = "instrumentGroup";
  // The index is looked up after the old group has gone, since that removal shifts the groups
  // behind it in the list. TopUIGroup must still be in the view.
  view->insert(view->indexOf(TopUIGroup.get()), instrumentGroup);
}

}  // namespace app::song2
