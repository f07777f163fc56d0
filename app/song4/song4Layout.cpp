/*
 * Builds the display tree of both settings. loadGroups must run first, as the two background
 * loaders put their pictures into the groups it makes. Later additions draw over earlier ones, so
 * the order of the calls is the depth order and cannot be changed freely. Each loader works out
 * the sizes anew from the screen width. Characters go through loadCharacter and may end up as null
 * handles, which users of the layout have to check.
 */
#include "app/song4/song4Layout.hpp"

#include <exception>
#include <string>

#include "app/context.hpp"
#include "engine/core/log.hpp"

namespace app::song4 {

namespace {

// baseWidth is the width up to which the backdrops keep a fixed size; artWidth is only the divisor
// for the button scale, 1140 / 2048 = 0.556640625.
constexpr float baseWidth = 1140, artWidth = 2048;

struct backdrop {
  const char* path;
  float height;
  float up;  // its bottom edge above the screen's
};
constexpr backdrop rearArt{"song4/images/bg_rear.png", 721.40625f, 0};
constexpr backdrop frontArt{"song4/images/bg_front.png", 721.40625f, 0};
constexpr backdrop villageBackArt{"song4/images/houses-bg-1.jpg", 601.1122554067971f, 120};
constexpr backdrop villageMiddleArt{"song4/images/houses-bg-3.png", 482.05078125f, 0};
constexpr backdrop villageFrontArt{"song4/images/houses-bg-2.png", 180.3708281829419f, 0};

// Anchored at the middle of its lower edge, so it stays centred at any width. Only the width
// follows the screen; the height is fixed, so a wide screen stretches the picture sideways.
engine::ImagePtr loadBackdrop(const backdrop& b, float width, const ScreenFrame& g, const engine::GroupPtr& into) {
  auto image = into->add(engine::Image::create(b.path, width, b.height));
  image->anchorX = 0.5f;
  image->anchorY = 1;
  image->x = g.halfW;
  image->y = g.bottomY - b.up;
  return image;
}

struct penguinRow {
  float scale, dx, dy;
};
// dx counts leftwards from halfW and dy upwards from bottomY, so the fourth penguin, with dx -154,
// stands right of the middle.
constexpr std::array<penguinRow, 4> penguinRows{{{0.55f, 412, 49}, {0.55f, 329, 46}, {0.6f, 281, 135}, {0.55f, -154, 47}}};

// A rig that cannot be read leaves its slot empty: the scene goes on without that character.
template <class Load>
SkeletonHandlePtr loadCharacter(const std::string& what, const std::string& name, Load&& load) {
  // Only exceptions derived from std::exception are turned into a log line and a null handle; a
  // null handle from the loader itself is passed on without a log line.
  try {
    auto handle = load();
    if (handle && handle->group) handle->group->name = name;
    return handle;
  } catch (const std::exception& e) {
    engine::log("song4: " + what + " not shown: " + e.what());
    return nullptr;
  }
}

// The top picture covers the "-over" one, so hiding topImage alone gives the pressed look. The
// group starts at alpha 0: whoever uses the button has to show it, and the caller still has to
// place both pictures.
pressButton makePressButton(const engine::NamedSheet& sheet, const std::string& name, const char* overFrame,
                            const char* topFrame) {
  pressButton b{.group = engine::Group::create(), .topImage = nullptr};
  b.group->name = name;
  b.group->insert(spriteOf(sheet, overFrame));
  b.topImage = b.group->add(spriteOf(sheet, topFrame));
  b.group->alpha = 0;
  return b;
}

}  // namespace

// At exactly 1140 the defaults apply; at 1500 the result is a width of 1500 and a scale of about
// 0.732.
song4Sizes song4Sizes::forWidth(float physicalWidth) {
  if (physicalWidth > baseWidth) return {physicalWidth, physicalWidth / artWidth};
  return {};
}

// n must be 1 to 4, as it indexes the table unchecked. Example: at width 1240 penguin 1 gets 412 +
// 100 × 0.36 = 448, while the others keep their table value.
float penguinDx(int n, float physicalWidth) {
  float dx = penguinRows[static_cast<size_t>(n - 1)].dx;
  if (n == 1 && physicalWidth > baseWidth) dx += (physicalWidth - baseWidth) * 0.36f;
  return dx;
}

song4Layout song4Layout::loadGroups(const engine::GroupPtr& view) {
  song4Layout l;
  l.houseGroup = view->add(engine::Group::create());
  l.giftGroup = view->add(engine::Group::create());
  l.iconGroup = view->add(engine::Group::create());
  l.uiGroup = view->add(engine::Group::create());
  l.houseGroup->name = "houseGroup";
  l.giftGroup->name = "giftGroup";
  l.iconGroup->name = "iconGroup";
  l.uiGroup->name = "uiGroup";
  return l;
}

void song4Layout::loadBackground_A(AppContext& context, const song4Sheets& sheets) {
  const auto& g = context.globals;
  sizes = song4Sizes::forWidth(g.physicalWidth);
  bgRear = loadBackdrop(rearArt, sizes.bgWidth, g, giftGroup);
  // Starts with its origin 246 beyond the right edge of the screen, already in its walking loop.
  listSanta = loadCharacter("the list Santa", "santa", [&] {
    return context.skeletons.loadSkeletonFromAtlas({.skeletonJson = "song4/images/santa_list.json",
                                                    .atlasFile = "song4/images/santa_list.atlas",
                                                    .atlasImagePath = "song4/images/",
                                                    .displayGroup = giftGroup,
                                                    .scale = 0.35f,
                                                    .x = g.rightX + 246,
                                                    .y = g.bottomY - 306,
                                                    .animationName = "walk_loop",
                                                    .loop = true});
  });
  // Added before the front picture, so whatever goes into this group stays behind bgFront.
  giftSleighGroup = giftGroup->add(engine::Group::create());
  giftSleighGroup->name = "giftSleighGroup";
  sleigh1 = loadCharacter("the sleigh", "santaSleigh_1", [&] {
    return context.skeletons.loadSkeletonFromAtlas({.skeletonJson = "song4/images/santa_1_reindeer.json",
                                                    .atlasFile = "song4/images/santa_1_reindeer.atlas",
                                                    .atlasImagePath = "song4/images/",
                                                    .displayGroup = giftSleighGroup,
                                                    .scale = 0.5f,
                                                    .x = g.leftX - 180,
                                                    .y = g.bottomY - 460,
                                                    .animationName = "animation"});
  });
  bgFront = loadBackdrop(frontArt, sizes.bgWidth, g, giftGroup);

  checkButton = makePressButton(sheets.scene, "checkButton", "checkbtn-over", "checkbtn");
  // The pictures are scaled and placed, not the group, whose own origin stays untouched. Both get
  // the same values so that they cover each other exactly.
  for (const auto& child : checkButton.group->children()) {
    child->xScale = child->yScale = sizes.screenScale;
    child->x = g.halfW + 304;
    child->y = g.halfH - 254;
  }
  iconGroup->insert(checkButton.group);
}

void song4Layout::loadBackground_B(AppContext& context, const song4Sheets& sheets,
                                   const std::function<void(int idx, const engine::GroupPtr& into)>& makeHouse) {
  const auto& g = context.globals;
  sizes = song4Sizes::forWidth(g.physicalWidth);
  housesBack = loadBackdrop(villageBackArt, sizes.bgWidth, g, houseGroup);
  houseSleighGroup = houseGroup->add(engine::Group::create());
  houseSleighGroup->name = "houseSleighGroup";
  // The same rig as sleigh1 but smaller, with its origin 400 left of the screen's left edge.
  sleigh2 = loadCharacter("the flying sleigh", "santaSleigh_2", [&] {
    return context.skeletons.loadSkeletonFromAtlas({.skeletonJson = "song4/images/santa_1_reindeer.json",
                                                    .atlasFile = "song4/images/santa_1_reindeer.atlas",
                                                    .atlasImagePath = "song4/images/",
                                                    .displayGroup = houseSleighGroup,
                                                    .scale = 0.4f,
                                                    .x = g.leftX - 400,
                                                    .y = g.topY + 95,
                                                    .animationName = "animation"});
  });
  // Houses 2, 4 and 6 must go in before the middle picture and 1, 3 and 5 before the front one.
  // makeHouse therefore has to insert its house during the call; a later insert would land on top
  // of the village.
  for (int idx : backHouses) makeHouse(idx, houseGroup);
  housesMiddle = loadBackdrop(villageMiddleArt, sizes.bgWidth, g, houseGroup);
  for (int idx : frontHouses) makeHouse(idx, houseGroup);
  housesFront = loadBackdrop(villageFrontArt, sizes.bgWidth, g, houseGroup);

  // Added after the front picture, so the penguins stand before all the village art. A rig that
  // fails leaves its slot null and the loop goes on with the next.
  for (int n = 1; n <= 4; ++n) {
    const auto& row = penguinRows[static_cast<size_t>(n - 1)];
    const std::string rig = "penguin" + std::to_string(n);
    // All four groups get the same name, so tell the penguins apart by their slot, n − 1.
    penguins[static_cast<size_t>(n - 1)] = loadCharacter(rig, "penguin", [&] {
      return context.skeletons.loadSkeletonFromImageSheet({.skeletonJson = "song4/images/" + rig + ".json",
                                                           .imageSheetInfo = sheets.scene.descriptor(),
                                                           .imageSheet = std::string(song4Sheets::scenePath),
                                                           .imageSheetSubdir = rig,
                                                           .displayGroup = houseGroup,
                                                           .scale = row.scale,
                                                           .x = g.halfW - penguinDx(n, g.physicalWidth),
                                                           .y = g.bottomY - row.dy,
                                                           .animationName = "idle",
                                                           .loop = true});
    });
  }

  backButton = makePressButton(sheets.scene, "backButton", "arrow-over", "arrow");
  for (const auto& child : backButton.group->children()) {
    child->anchorX = 1;
    child->anchorY = 0;
    // The negative scale mirrors the arrow about its anchor. With the anchor on the frame's right
    // edge, the mirrored picture extends rightwards from safeLeftX + 5 and stays on screen.
    child->xScale = -0.5f;
    child->yScale = 0.5f;
    child->x = g.safeLeftX + 5;
    child->y = g.safeTopY + 5;
  }
  // Inserted last, so the button lies above the houses and penguins.
  houseGroup->insert(backButton.group);
}

}  // namespace app::song4
