// Resizing or fullscreening the window during a song: the area the app laid itself out for at
// start-up stays on screen, scaled uniformly with bars where the window's shape differs; every
// control stays inside the window and a touch where it is drawn reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/appHarness.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace {

using app::testing::AppHarness;
using engine::DisplayObjectPtr;

// The controls on screen: everything shown that takes touches, but neither a backdrop (as wide
// as the screen) nor the items inside a scroll view (the box itself counts).
void collectControls(const DisplayObjectPtr& node, const AppHarness& h, float screenWidth,
                     std::vector<DisplayObjectPtr>& out) {
  if (!node->isVisible || node->alpha <= 0) return;
  auto& input = const_cast<AppHarness&>(h).runtime().input();
  const auto b = node->contentBounds();
  if (input.hasTouchListener(node.get()) && b.width() < screenWidth * 0.9f) out.push_back(node);
  if (std::dynamic_pointer_cast<engine::widgets::ScrollView>(node)) return;
  if (auto group = std::dynamic_pointer_cast<engine::Group>(node))
    for (const auto& child : group->children()) collectControls(child, h, screenWidth, out);
}

// What a control shows: a scroll view its box (its content runs on beyond it, clipped).
engine::Bounds shownBounds(const DisplayObjectPtr& o) {
  if (!std::dynamic_pointer_cast<engine::widgets::ScrollView>(o)) return o->contentBounds();
  const auto origin = o->parent()->contentTransform().apply({o->x, o->y});
  const float left = origin.x - o->width() * o->anchorX, top = origin.y - o->height() * o->anchorY;
  return {left, top, left + o->width(), top + o->height()};
}

std::string nameOf(const DisplayObjectPtr& o) {
  return o->name.empty() ? std::string("(unnamed)") : o->name;
}

struct WindowCase {
  const char* name;
  int width, height;
};

class ResizeDuringASong : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ResizeDuringASong, KeepsEveryControlInsideTheWindowAndHitWhereItIsDrawn) {
  const auto& c = GetParam();
  AppHarness h;  // a 1136 × 640 window, as the program opens it
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2000));
  h.advance(2600);  // the slide, the box's glide and the stop button's fade-in
  const auto frame = h.context().globals;
  const auto before = h.runtime().visibleArea();

  h.runtime().resize(c.width, c.height);
  h.advance(100);
  const auto& screen = h.runtime().screen();
  const auto after = h.runtime().visibleArea();
  EXPECT_FLOAT_EQ(after.originX, before.originX) << "the laid-out area stays on screen";
  EXPECT_FLOAT_EQ(after.width, before.width);
  EXPECT_FLOAT_EQ(after.height, before.height);
  EXPECT_FLOAT_EQ(h.context().globals.leftX, frame.leftX) << "the screen frame is fixed at start-up";
  // Uniform scale, the shown area centred: bars on one axis only.
  EXPECT_TRUE(screen.barX == 0 || screen.barY == 0);
  EXPECT_NEAR(screen.shownPixelWidth() / after.width, screen.shownPixelHeight() / after.height, 0.02f);
  EXPECT_LE(std::abs(screen.pixelWidth - screen.shownPixelWidth() - 2 * screen.barX), 1);

  std::vector<DisplayObjectPtr> controls;
  collectControls(h.runtime().stage(), h, after.width, controls);
  std::vector<std::string> names;
  for (const auto& o : controls) names.push_back(nameOf(o));
  for (const char* expected : {"homeButton", "stopButton", "sceneOutside", "arrow-up", "arrow-down", "itemBox"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  ASSERT_GE(controls.size(), 11u) << "five tabs besides the six above";

  for (const auto& o : controls) {
    const auto b = shownBounds(o);
    const float left = screen.toPixelX(b.xMin), right = screen.toPixelX(b.xMax);
    const float top = screen.toPixelY(b.yMin), bottom = screen.toPixelY(b.yMax);
    EXPECT_GE(left, screen.barX - 1.0f) << nameOf(o) << " reaches past the left edge";
    EXPECT_LE(right, screen.pixelWidth - screen.barX + 1.0f) << nameOf(o) << " reaches past the right edge";
    EXPECT_GE(top, screen.barY - 1.0f) << nameOf(o) << " reaches past the top edge";
    EXPECT_LE(bottom, screen.pixelHeight - screen.barY + 1.0f) << nameOf(o) << " reaches past the bottom";
    // (Within a pixel: the bars are whole pixels.) Where it is drawn, a finger at its centre pixel reaches it first.
    const float px = (left + right) / 2, py = (top + bottom) / 2;
    ASSERT_TRUE(screen.showsPixel(px, py)) << nameOf(o);
    const auto hits = h.runtime().input().hitTest(screen.toContentX(px), screen.toContentY(py));
    ASSERT_FALSE(hits.empty()) << nameOf(o);
    // The control itself, or what it holds (the box's items), takes the touch.
    bool reached = false;
    for (DisplayObjectPtr at = hits.front(); at && !reached; at = at->parent()) reached = at == o;
    EXPECT_TRUE(reached) << nameOf(o) << " is not hit where it is drawn: " << nameOf(hits.front()) << " is";
  }

  // The mouse leaves the song: home, pressed at its pixels, returns to the menu.
  const auto home = h.find("homeButton")->contentBounds();
  const float hx = screen.toPixelX((home.xMin + home.xMax) / 2), hy = screen.toPixelY((home.yMin + home.yMax) / 2);
  h.runtime().touchAtPixel(engine::TouchPhase::began, hx, hy);
  h.runtime().touchAtPixel(engine::TouchPhase::ended, hx, hy);
  EXPECT_TRUE(h.advanceUntil([&] { return h.currentScene() == "menuScene"; }, 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResizeDuringASong,
    ::testing::Values(WindowCase{"taller_960x720", 960, 720}, WindowCase{"fullscreen_1920x1080", 1920, 1080},
                      WindowCase{"square_800x800", 800, 800}, WindowCase{"wide_2000x600", 2000, 600},
                      WindowCase{"small_568x320", 568, 320}, WindowCase{"fullscreen_2560x1600", 2560, 1600}),
    [](const auto& info) { return std::string(info.param.name); });

// In real pixels: the bars are the clear colour, and the home button is drawn exactly at the
// pixels where it is hit.
TEST(ResizeDuringASong, DrawsTheShownAreaBetweenBarsWithTheHomeButtonWhereItIsHit) {
  AppHarness h({.mode = engine::RuntimeMode::headless});
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
  ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2000));
  h.advance(2600);
  h.runtime().resize(960, 720);
  h.advance(50);
  const auto& screen = h.runtime().screen();
  ASSERT_EQ(screen.pixelWidth, 960);
  ASSERT_EQ(screen.pixelHeight, 720);
  ASSERT_GT(screen.barY, 40);
  const auto shot = h.runtime().screenshot();
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 720);
  auto isBar = [](engine::Color p) { return p.r + p.g + p.b < 0.01f && p.a > 0.99f; };
  for (int x = 0; x < 960; x += 7) {
    EXPECT_TRUE(isBar(shot.pixel(x, screen.barY / 2))) << "top bar at " << x;
    EXPECT_TRUE(isBar(shot.pixel(x, 720 - screen.barY / 2))) << "bottom bar at " << x;
  }
  EXPECT_FALSE(isBar(shot.pixel(480, screen.barY + 5))) << "the scene starts right under the bar";

  auto home = h.find("homeButton");
  const auto b = home->contentBounds();
  const int x0 = static_cast<int>(screen.toPixelX(b.xMin)) + 2, x1 = static_cast<int>(screen.toPixelX(b.xMax)) - 2;
  const int y0 = static_cast<int>(screen.toPixelY(b.yMin)) + 2, y1 = static_cast<int>(screen.toPixelY(b.yMax)) - 2;
  ASSERT_GE(x0, 0);
  ASSERT_GE(y0, screen.barY);
  home->isVisible = false;
  const auto without = h.runtime().screenshot();
  home->isVisible = true;
  int changed = 0, total = 0, outsideChanged = 0;
  for (int y = 0; y < 720; y += 2)
    for (int x = 0; x < 960; x += 2) {
      const auto a = shot.pixel(x, y), c = without.pixel(x, y);
      const bool differs = std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 0.05f;
      const bool inside = x >= x0 - 4 && x <= x1 + 4 && y >= y0 - 4 && y <= y1 + 4;
      if (inside && x >= x0 && x <= x1 && y >= y0 && y <= y1) {
        ++total;
        changed += differs;
      } else if (!inside) {
        outsideChanged += differs;
      }
    }
  EXPECT_GT(changed, total / 3) << "the home button is drawn over its own pixels";
  EXPECT_EQ(outsideChanged, 0) << "and nowhere else";
}

}  // namespace
