// The widgets, texts and physics together on the headless runtime, written to
// build/screenshots/widgets-demo.png: a shape button with an embossed label, a strip of
// sprites, a line of bitmap text and a sign swinging on its pivot.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/physics.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/bitmap_text.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace engine {
namespace {

// How many pixels of a box are close to a colour.
int pixelsNear(const Picture& picture, Bounds box, Color colour, float pixelsPerUnit) {
  // The box is in content units and the loops run over pixels: at 2 pixels per unit an edge at
  // 41.5 becomes pixel 83. Fractions are cut off.
  int count = 0;
  for (int y = static_cast<int>(box.yMin * pixelsPerUnit); y < static_cast<int>(box.yMax * pixelsPerUnit);
       ++y) {
    for (int x = static_cast<int>(box.xMin * pixelsPerUnit); x < static_cast<int>(box.xMax * pixelsPerUnit);
         ++x) {
      const Color p = picture.pixel(x, y);
      // 0.1 is about 25 steps of 255 in each channel, so slightly blended pixels still count.
      // Alpha is not compared.
      if (std::abs(p.r - colour.r) < 0.1f && std::abs(p.g - colour.g) < 0.1f &&
          std::abs(p.b - colour.b) < 0.1f) {
        ++count;
      }
    }
  }
  return count;
}

TEST(WidgetsDemo, HeadlessScreenshotShowsButtonStripTextAndASwingingSign) {
  Runtime runtime({.mode = RuntimeMode::headless,
                   .windowWidth = 960,
                   .windowHeight = 640,
                   .assetRoot = TINSEL_ASSET_DIR});
  // Checked before anything is built, since the pixel counts at the end need a rendered picture.
  if (runtime.renderer() == nullptr) GTEST_SKIP() << "no headless renderer on this machine";
  const float ppu = runtime.screen().scale;
  auto view = runtime.sceneLayer()->add(Group::create());
  auto sky = view->add(Rect::create(960, 640));
  // Rectangles are placed by their centre; (480, 320) makes the sky fill 960 x 640.
  sky->x = 480;
  sky->y = 320;
  sky->setFillGradient(Color::from255(102, 211, 227), Color::from255(235, 249, 251));

  auto menu = loadSpriteSheet("menu/images/menu.png");
  ASSERT_TRUE(menu);

  // A sign hanging from its support, pushed so that it swings.
  physics::Physics physics(runtime.frames());
  physics.setGravity(0, 24);
  // The simulation hangs on the runtime's frames, so the advance call further down moves the sign
  // as well.
  physics.start();
  auto sign = view->add(Sprite::create(menu, 1));
  sign->xScale = sign->yScale = 0.8f;
  sign->x = 330;
  sign->y = 250;
  auto support = view->add(Circle::create(5));
  support->x = 330;
  // Comes to 133, which puts the pivot 117 above the sign's centre.
  support->y = 250 - 127 + 10;
  // Hidden because it only gives the joint a fixed body to hold on to.
  support->isVisible = false;
  physics.addBody(sign, {.isSensor = true});
  physics.addBody(support, {.type = physics::BodyType::Static});
  // Links the two bodies added just above, at the support's position.
  ASSERT_TRUE(physics.newPivotJoint(*support, *sign, support->x, support->y));
  // A sideways push through the sign's centre. As the pivot lies 117 higher, the push turns the
  // sign around it instead of just shifting it.
  physics.bodyOf(*sign)->applyLinearImpulse({400, 0}, {sign->x, sign->y});

  // The Parents button twice: at rest, and pressed so that its over look shows.
  auto makeParentsButton = [&](const char* id, float y) {
    // No colours are given: the counts at the end rely on the defaults, a red face with a white
    // label that swap when pressed.
    auto button = widgets::Button::create(runtime.input(), {.id = id,
                                                            .width = 110,
                                                            .height = 38.5f,
                                                            .cornerRadius = 5.5f,
                                                            .strokeWidth = 2.2f,
                                                            .label = "Parents",
                                                            .font = "Cartoon",
                                                            .fontSize = 28.6f,
                                                            .embossed = true});
    // Doubled to 220 x 77 on screen. At y = 80 and y = 180 the two boxes span about 41 to 119 and
    // 141 to 219, so neither adds pixels to the other's count.
    button->xScale = button->yScale = 2;
    button->x = 780;
    button->y = y;
    view->insert(button);
    return button;
  };
  auto parents = makeParentsButton("parentsButton", 80);
  auto pressed = makeParentsButton("pressedButton", 180);

  // A strip of sprites, scrolled a little.
  auto strip = widgets::ScrollView::create(runtime.input(), runtime.frames(),
                                           {.width = 960,
                                            .height = 130,
                                            .direction = widgets::ScrollDirection::horizontal,
                                            .rightPadding = 10,
                                            .backgroundColor = {1, 1, 1, 0.6f}});
  // Anchored at its top left corner, the strip covers y from 400 to 530.
  strip->anchorX = strip->anchorY = 0;
  strip->y = 400;
  view->insert(strip);
  for (int i = 0; i < 12; ++i) {
    // Cycles through frames 1 to 4 of the sheet.
    auto icon = strip->addContent(Sprite::create(menu, 1 + i % 4));
    icon->xScale = icon->yScale = 0.35f;
    // The last icon sits at 80 + 140 * 11 = 1620, well past the strip's 960, so there is something
    // to scroll.
    icon->x = 80 + 140.0f * i;
    icon->y = 65;
  }
  // Takes 300 ms and is over before the 700 ms advance ends, which lets the position be compared
  // exactly.
  strip->scrollToPosition({.x = -60, .time = 300});

  // A line of lyrics in the bitmap font.
  text::BitmapFontKit kit(runtime.frames());
  ASSERT_TRUE(
      kit.registerCharacterSet("FONT1", "font/SmokyGlass_Big_Blue.png", {.blankWidth = 25, .spacing = -4}));
  kit.setCharacterOffset("FONT1", ",.", 10.5f);
  kit.setCharacterOffset("FONT1", "'", -10.5f);
  kit.scaleCharacterSet("FONT1", 0.6f);
  auto line = kit.newText(
      {.characterSet = "FONT1", .text = "JINGLE ALL THE WAY!", .parent = view, .x = 480, .y = 630});
  ASSERT_TRUE(line);

  runtime.advance(700);
  // No "ended" follows, so this button is still pressed when the picture is taken.
  runtime.touch(TouchPhase::began, 780, 180);
  // Only the size of the angle matters, as the sign may be on either side of its swing by now.
  EXPECT_GT(std::abs(sign->rotation), 2.0f) << "the sign swings";
  EXPECT_FLOAT_EQ(strip->contentPosition().x, -60.0f);

  const auto file =
      std::filesystem::path(TINSEL_ASSET_DIR).parent_path() / "screenshots" / "widgets-demo.png";
  // The folder must exist before the screenshot is written into it.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(runtime.saveScreenshot(file));
  const Picture shot = runtime.screenshot();
  ASSERT_FALSE(shot.isEmpty());

  // Taken in content units; pixelsNear turns them into pixels with ppu.
  const Bounds button = parents->contentBounds(), pressedBox = pressed->contentBounds();
  // These minimums lie far below the face's area of 220 * 77 = 16940 square units, so small
  // changes in glyphs or edges don't fail the test.
  EXPECT_GT(pixelsNear(shot, button, {1, 0, 0, 1}, ppu), 2000) << "red face of the button";
  EXPECT_GT(pixelsNear(shot, button, {1, 1, 1, 1}, ppu), 300) << "white label (and its light edge)";
  EXPECT_GT(pixelsNear(shot, button, {0, 0, 0, 1}, ppu), 300) << "black outline and dark edge";
  // Same colours with swapped roles: white is now the large area and red the thin lettering.
  EXPECT_GT(pixelsNear(shot, pressedBox, {1, 1, 1, 1}, ppu), 2000) << "white face while pressed";
  EXPECT_GT(pixelsNear(shot, pressedBox, {1, 0, 0, 1}, ppu), 200) << "red label while pressed";
  const Bounds lineBox = line->contentBounds();
  // The colour is the gradient's lower end, which is what lies behind a line this near the bottom.
  // Multiplying by ppu twice turns the box's area into pixels; at least a tenth of them must
  // differ from the sky.
  EXPECT_LT(pixelsNear(shot, lineBox, Color::from255(235, 249, 251), ppu),
            static_cast<int>(lineBox.width() * lineBox.height() * ppu * ppu * 0.9f))
      << "the bitmap line covers part of the sky";
}

}  // namespace
}  // namespace engine
