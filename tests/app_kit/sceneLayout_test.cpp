// The layout kit: groups in order, sprites and buttons from named frames with their options, and a
// missing frame that draws nothing and is logged once.
#include "app/kit/sceneLayout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

using namespace app;

// Four frames side by side fill the 120 by 40 picture: 40 + 40 + 20 + 20. Names map to frame
// numbers that start at 1, which leaves 0 free to mean no frame. The picture is blank, and the
// path serves only as the sheet's name, which the missing-frame message repeats.
engine::NamedSheet uiSheet() {
  auto descriptor = engine::parseSheetDescriptor(R"({"sheet": {"frames": [
      {"x": 0, "y": 0, "width": 40, "height": 40}, {"x": 40, "y": 0, "width": 40, "height": 40},
      {"x": 80, "y": 0, "width": 20, "height": 30}, {"x": 100, "y": 0, "width": 20, "height": 30}]},
      "frameIndex": {"tab": 1, "scene-outside-button": 2, "arrow-up": 3, "arrow-up-over": 4}})");
  auto sheet = std::make_shared<const engine::SpriteSheet>(engine::makeTexture(engine::Picture::blank(120, 40)),
                                                           descriptor->getSheet());
  return engine::NamedSheet("song9/images/ui.png", sheet, descriptor);
}

// Each test gets a new runtime and an empty view. `runtime` must stay the first member, because
// members are built in order and `view` is added to its stage.
struct KitWorld : ::testing::Test {
  engine::Runtime runtime;
  engine::GroupPtr view = runtime.stage()->add(engine::Group::create());
  engine::NamedSheet ui = uiSheet();
};

TEST_F(KitWorld, GroupsStandInTheirOrderOnTopOfWhatIsThere) {
  auto backdrop = view->add(engine::Group::create());
  // addGroups returns the groups in the order of the names, so they can be unpacked directly. The
  // unnamed backdrop was there first and keeps the lowest place.
  auto [back, play, front] = kit::addGroups(view, {"grpBack", "grpPlay", "uiGroup"});
  auto more = kit::addGroup(view, "grpTop");
  ASSERT_EQ(view->numChildren(), 5);
  std::vector<std::string> names;
  for (const auto& child : view->children()) names.push_back(child->name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "grpBack", "grpPlay", "uiGroup", "grpTop"}));
  // child() counts from 0: the backdrop is 0, grpBack 1, grpPlay 2 and uiGroup 3.
  EXPECT_EQ(view->child(2), play);
  EXPECT_EQ(view->child(3), front);
  EXPECT_EQ(back->parent(), view);
}

TEST_F(KitWorld, SpritesAndSceneButtonsTakeTheirFrameAndOptions) {
  auto tab = kit::addSprite(view, ui, {.frame = "tab", .x = 120, .y = 80, .scale = 0.5f, .alpha = 0, .name = "tree"});
  EXPECT_EQ(tab->frame(), 1);
  EXPECT_EQ(tab->name, "tree");
  EXPECT_FLOAT_EQ(tab->x, 120);
  EXPECT_FLOAT_EQ(tab->y, 80);
  EXPECT_FLOAT_EQ(tab->xScale, 0.5f);
  EXPECT_FLOAT_EQ(tab->yScale, 0.5f);
  EXPECT_FLOAT_EQ(tab->alpha, 0);

  // No size is given, and the frame itself is 20 by 30, so the 86 checked below can only come from
  // the kit's default.
  auto outside = kit::addSceneButton(view, ui, {.frame = "scene-outside-button", .name = "sceneOutside", .x = 280});
  EXPECT_EQ(outside->name, "sceneOutside");
  EXPECT_FLOAT_EQ(outside->width(), 86) << "scene buttons are 86 square unless told";
  EXPECT_FLOAT_EQ(outside->height(), 86);
  EXPECT_FLOAT_EQ(outside->x, 280);
  // A scene button is a shape filled with a frame, not a sprite, so its frame is read from the
  // fill. std::get throws if the fill is of another kind.
  EXPECT_EQ(std::get<engine::FrameFill>(outside->fill()).frame, 2);
  EXPECT_EQ(view->numChildren(), 2);
}

TEST_F(KitWorld, AFrameButtonShowsItsOverFrameWhilePressedAndActsOnRelease) {
  int released = 0;
  // The comma expression counts the release and then returns true. `released` is still 1 at the
  // end, so the press did not call the handler as well. The id and the name both default to the
  // frame's name.
  auto up = kit::addFrameButton(runtime.input(), view, ui,
                                {.frame = "arrow-up", .x = 300, .y = 200, .scale = 2,
                                 .onRelease = [&](const engine::TouchEvent&) { return ++released, true; }});
  EXPECT_EQ(up->id(), "arrow-up");
  EXPECT_EQ(up->name, "arrow-up");
  EXPECT_EQ(up->parent(), view);
  EXPECT_FLOAT_EQ(up->xScale, 2);
  std::vector<int> frames;
  for (const auto& child : up->children())
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(child)) frames.push_back(sprite->frame());
  EXPECT_EQ(frames, (std::vector<int>{3, 4})) << "the default frame and frame + \"-over\"";
  runtime.touch(engine::TouchPhase::began, 300, 200);
  EXPECT_TRUE(up->isShowingOver());
  runtime.touch(engine::TouchPhase::ended, 300, 200);
  EXPECT_EQ(released, 1);
}

TEST_F(KitWorld, AMissingFrameDrawsNothingAndIsLoggedOnce) {
  engine::LogCapture log;
  // "tabb" is not in the frame index. The caller still gets a real object, with frame 0 and no
  // width, so scene code can go on using it without a null check. The second request repeats the
  // mistake to show that the log does not.
  auto a = kit::addSprite(view, ui, {.frame = "tabb"});
  auto b = kit::addSprite(view, ui, {.frame = "tabb"});
  EXPECT_EQ(a->frame(), 0);
  EXPECT_FLOAT_EQ(b->width(), 0);
  EXPECT_EQ(log.count("song9/images/ui.png: no frame \"tabb\""), 1);
}

}  // namespace
