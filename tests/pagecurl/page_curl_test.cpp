// The page-turn display object: its pixels on the headless renderer, its properties under the
// runtime's tweens, touches, and pictures that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/pagecurl/page_curl.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/pagecurl/fold_probe.hpp"
#include "tests/support/scratch_folder.hpp"

namespace fs = std::filesystem;
using namespace engine;
using engine::pagecurl::PageCurl;
using engine::pagecurl::PageCurlPtr;

namespace {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};
Rgb at(const Picture& p, int x, int y) {
  Color c = p.pixel(x, y);
  return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}
bool near(Rgb got, Rgb want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGrey{200, 200, 200};

// A page picture of three upright bands: red over the left half, green, then blue on the right
// quarter, so that a mirrored flap shows which end of the page it is.
Picture bandedPicture() {
  Picture p = Picture::blank(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      Rgb c = x < 4 ? kRed : x < 6 ? kGreen : kBlue;
      std::uint8_t* px = &p.rgba[(y * 8 + x) * 4];
      px[0] = std::uint8_t(c.r);
      px[1] = std::uint8_t(c.g);
      px[2] = std::uint8_t(c.b);
      px[3] = 255;
    }
  return p;
}

// A 960 × 640 screen at one pixel per unit, a grey background, and a page over all of it
// showing the banded picture read from a PNG file.
struct PageOnScreen : ::testing::Test {
  testsupport::ScratchFolder folder{"pagecurl"};
  std::unique_ptr<Runtime> rt;
  PageCurlPtr page;

  void open(RuntimeMode mode) {
    rt = std::make_unique<Runtime>(RuntimeOptions{.mode = mode, .windowWidth = 960, .windowHeight = 640});
    auto background = Rect::create(960, 640);
    background->anchorX = background->anchorY = 0;
    background->setFillColor({200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1});
    background->name = "below";
    rt->stage()->insert(background);
    ASSERT_TRUE(savePng(bandedPicture(), folder.path() / "page.png"));
    VisibleArea screen = rt->visibleArea();
    page = PageCurl::create({screen.originX, screen.originY, screen.right(), screen.bottom()});
    ASSERT_TRUE(page->setImage("page.png", folder.path()));
    rt->stage()->insert(page);
  }
  // Triangles of a frame without the page (the background and whatever the runtime adds).
  std::size_t trianglesWithoutPage() {
    page->isVisible = false;
    rt->step(0);
    page->isVisible = true;
    return rt->lastDrawList().triangleCount();
  }
  bool openHeadless() {
    open(RuntimeMode::headless);
    return rt->renderer() != nullptr;
  }
  void foldAt(float edgeX, float edgeY, float angle) {
    page->setEdgeX(edgeX);
    page->setEdgeY(edgeY);
    page->setAngle(angle);
  }
};

TEST_F(PageOnScreen, AtTheStartOfATurnThePageCoversAllButItsTurnedCorner) {
  if (!openHeadless()) GTEST_SKIP() << "no headless renderer here";
  foldAt(1.1f, 0.5f, -30);
  Picture shot = rt->screenshot();
  EXPECT_TRUE(near(at(shot, 240, 320), kRed, 3));
  EXPECT_TRUE(near(at(shot, 5, 5), kRed, 3));
  EXPECT_TRUE(near(at(shot, 5, 635), kRed, 3));
  EXPECT_TRUE(near(at(shot, 600, 600), kGreen, 3));
  EXPECT_TRUE(near(at(shot, 955, 635), kBlue, 3));
  EXPECT_TRUE(near(at(shot, 955, 300), kBlue, 3));
  // The very corner is lifted off what lies below (the grey, maybe in the fold's shadow).
  Rgb corner = at(shot, 958, 1);
  EXPECT_TRUE(near(corner, {corner.r, corner.r, corner.r}, 3))
      << corner.r << " " << corner.g << " " << corner.b;
  EXPECT_GT(corner.r, 100);
}

TEST_F(PageOnScreen, AtTheEndOfATurnNothingOfThePageShows) {
  if (!openHeadless()) GTEST_SKIP() << "no headless renderer here";
  foldAt(-0.5f, 0.5f, 0);
  Picture shot = rt->screenshot();
  for (int y = 0; y < 640; y += 8)
    for (int x = 0; x < 960; x += 8) ASSERT_TRUE(near(at(shot, x, y), kGrey, 1)) << x << ", " << y;
}

TEST_F(PageOnScreen, MidTurnTheFlapShowsThePapersBackAndTheFoldCastsAShadow) {
  if (!openHeadless()) GTEST_SKIP() << "no headless renderer here";
  foldAt(0.5f, 0.5f, 0);  // fold upright through the middle, x = 480
  Picture shot = rt->screenshot();
  EXPECT_TRUE(near(at(shot, 60, 320), kRed, 3)) << "the flat page left of the flap";

  // The flap is light paper with the far end of the picture faintly through it, mirrored: the
  // blue right-hand quarter shows nearer the page's left edge, the green band nearer the fold.
  Rgb blueEnd = at(shot, 200, 320), greenBand = at(shot, 400, 320);
  EXPECT_GT(blueEnd.r, 140);
  EXPECT_GT(blueEnd.b, blueEnd.r + 40);
  EXPECT_GT(greenBand.r, 140);
  EXPECT_GT(greenBand.g, greenBand.r + 40);

  // The paper darkens towards the fold.
  EXPECT_LT(at(shot, 474, 320).sum(), at(shot, 400, 320).sum() * 0.93);

  // Just beyond the roll the uncovered background lies in shadow, further on it does not.
  float roll = page->curlFraction * 640;
  Rgb shaded = at(shot, int(480 + roll + 3), 320);
  EXPECT_LT(shaded.sum(), kGrey.sum() * 0.85) << "shadow beside the roll";
  EXPECT_GT(shaded.sum(), kGrey.sum() * 0.4);
  EXPECT_TRUE(near(at(shot, int(480 + 3 * roll), 320), kGrey, 2));
}

TEST_F(PageOnScreen, ATweenOfTheFoldThroughTheRuntimeTurnsThePage) {
  open(RuntimeMode::logic);
  const std::size_t background = trianglesWithoutPage();
  foldAt(1.1f, 0.5f, -30);
  rt->step(0);
  EXPECT_GT(rt->lastDrawList().triangleCount(), background + 2);
  float startFront = pagecurl_testing::totalArea(page->layout().front);

  rt->tweens().to(page, {{"edge_x", -0.5}, {"angle", 0}}, {.time = 1500});
  rt->advance(750);
  EXPECT_NEAR(page->edgeX(), 0.3f, 0.02f);
  EXPECT_NEAR(page->angle(), -15, 1);
  EXPECT_EQ(page->getProperty("edge_x"), double(page->edgeX()));
  float midFront = pagecurl_testing::totalArea(page->layout().front);
  EXPECT_LT(midFront, startFront * 0.5f);
  EXPECT_GT(midFront, 0);

  rt->advance(750);
  EXPECT_FLOAT_EQ(page->edgeX(), -0.5f);
  EXPECT_TRUE(page->layout().isEmpty());
  EXPECT_EQ(rt->lastDrawList().triangleCount(), background);

  // And back the other way.
  rt->tweens().to(page, {{"edge_x", 1.1}, {"angle", -30}}, {.time = 1500});
  rt->advance(1500);
  EXPECT_NEAR(pagecurl_testing::totalArea(page->layout().front), startFront, 1);
}

TEST_F(PageOnScreen, TouchesPassThroughToWhatLiesBelow) {
  open(RuntimeMode::logic);
  auto below = rt->find<Rect>("below");
  int touchesBelow = 0;
  rt->input().addTouchListener(below, [&](const TouchEvent&) { return ++touchesBelow, true; });
  foldAt(1.1f, 0.5f, -30);
  rt->tap(480, 320);
  rt->tap(955, 320);
  EXPECT_EQ(touchesBelow, 4);
  for (const auto& hit : rt->input().hitTest(480, 320)) EXPECT_NE(hit, page);
  EXPECT_FALSE(page->listenForDrags(rt->input()).isActive()) << "no strip, nothing to drag";
}

TEST(PageCurlDrag, AFingerInTheGrabStripDragsTheFoldAndOthersPassThrough) {
  Runtime rt({.windowWidth = 960, .windowHeight = 640});
  auto below = Rect::create(960, 640);
  below->anchorX = below->anchorY = 0;
  rt.stage()->insert(below);
  int touchesBelow = 0;
  rt.input().addTouchListener(below, [&](const TouchEvent&) { return ++touchesBelow, true; });
  auto page = PageCurl::create({0, 0, 960, 640}, 40);
  page->setImage(makeTexture(Picture::blank(4, 4)));
  rt.stage()->insert(page);
  Subscription drags = page->listenForDrags(rt.input());
  ASSERT_TRUE(drags.isActive());

  rt.tap(480, 320);
  EXPECT_EQ(touchesBelow, 2);
  EXPECT_FLOAT_EQ(page->edgeX(), 1);

  rt.touch(TouchPhase::began, 950, 320);
  rt.touch(TouchPhase::moved, 600, 160);  // leaves the strip, but the page holds the finger
  EXPECT_FLOAT_EQ(page->edgeX(), 600.0f / 960);
  EXPECT_FLOAT_EQ(page->edgeY(), 160.0f / 640);
  rt.touch(TouchPhase::ended, 480, 320);
  EXPECT_FLOAT_EQ(page->edgeX(), 0.5f);
  EXPECT_EQ(touchesBelow, 2);
  rt.tap(600, 320);
  EXPECT_EQ(touchesBelow, 4) << "the finger was released";
}

TEST_F(PageOnScreen, APictureThatCannotBeReadIsLoggedOnceAndNothingIsDrawn) {
  open(RuntimeMode::logic);
  const std::size_t background = trianglesWithoutPage();
  { std::ofstream(folder.path() / "broken.png") << "not a picture"; }
  struct Case {
    const char* file;
    const char* says;
  };
  for (Case c : {Case{"missing.png", "no picture file"}, Case{"broken.png", "cannot read"}}) {
    ASSERT_TRUE(page->setImage("page.png", folder.path()));
    LogCapture log;
    EXPECT_FALSE(page->setImage(c.file, folder.path())) << c.file;
    ASSERT_EQ(log.lines().size(), 1u) << c.file;
    EXPECT_TRUE(log.contains(c.file));
    EXPECT_TRUE(log.contains(c.says)) << log.lines()[0];
    EXPECT_EQ(page->image(), nullptr);
    foldAt(0.5f, 0.5f, 0);
    rt->step(16);
    EXPECT_EQ(rt->lastDrawList().triangleCount(), background) << "nothing of the page";
  }
}

TEST(PageCurlPlacement, TheRectangleIsInTheParentsCoordinatesAndUnusableFoldsAreIgnored) {
  auto page = PageCurl::create({-88, 10, 1048, 650});
  EXPECT_FLOAT_EQ(page->x, -88);
  EXPECT_FLOAT_EQ(page->y, 10);
  EXPECT_FLOAT_EQ(page->width(), 1136);
  EXPECT_FLOAT_EQ(page->height(), 640);
  EXPECT_FALSE(page->isHitTestable);
  Bounds box = page->contentBounds();
  EXPECT_FLOAT_EQ(box.xMin, -88);
  EXPECT_FLOAT_EQ(box.yMax, 650);

  page->setProperty("edge_x", 0.25);
  page->setProperty("angle", 12);
  page->setProperty("edge_x", std::nan(""));
  page->setEdgeY(INFINITY);
  EXPECT_FLOAT_EQ(page->edgeX(), 0.25f);
  EXPECT_FLOAT_EQ(page->edgeY(), 0.5f);
  EXPECT_EQ(page->getProperty("angle"), 12.0);
}

}  // namespace
