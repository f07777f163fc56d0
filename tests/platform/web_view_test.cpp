/*
 * Puts a web view on a runtime's stage and checks that touches, time and drawing reach the panel
 * inside it. Touches go in through the runtime in content coordinates, the view passes them to its
 * panel, and opened links end up in the recording services. Time moves only when a test advances
 * the runtime. The last test compares pixels of a headless screenshot with the place where the
 * panel should be.
 */
#include "engine/platform/web_view.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/recording_services.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/scratch_folder.hpp"

namespace engine {
namespace {

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream page(scratch_.path() / "page.html");
    page << "<html><body style='margin:0; background:#ffeecc'>"
            "<p style='margin:0; padding:20px'><a href='https://example.org/one'>First link</a></p>";
    for (int i = 0; i < 30; ++i) page << "<p>Line " << i << " of a page taller than its panel.</p>";
    page << "</body></html>";
  }

  std::shared_ptr<WebView> makeView(Runtime& runtime) {
    // The page file must be written before this call; SetUp closes it on return.
    auto view =
        WebView::create(runtime, services_, {.page = scratch_.path() / "page.html", .pixelsPerUnit = 1});
    view->x = 480;  // centred: the panel spans 180..780 × 205..605
    view->y = 405;
    runtime.stage()->insert(view);
    return view;
  }
  // The link's centre in content coordinates while the page is scrolled to `scrollTop`.
  static Point linkCentre(const WebView& view) {
    const HtmlLink link = view.panel().page()->links().front();
    return {180 + link.x + link.width / 2, 205 + link.y + link.height / 2 - view.panel().scrollTop()};
  }

  testsupport::ScratchFolder scratch_{"webview"};
  RecordingServices services_;
};

TEST_F(WebViewTest, TapOnALinkOpensItAndDragsScroll) {
  Runtime runtime;
  auto view = makeView(runtime);
  ASSERT_NE(view->panel().page(), nullptr);
  const Point link = linkCentre(*view);
  runtime.tap(link.x, link.y);
  EXPECT_EQ(services_.details(OsActionKind::openUrl), std::vector<std::string>{"https://example.org/one"});

  runtime.touch(TouchPhase::began, 480, 500);
  // Ten moves of 15 units take the finger from 500 to 350, which is the scroll of 150 expected
  // below. The pause before the lift keeps a fling from adding to it.
  for (int i = 1; i <= 10; ++i) {
    runtime.advance(16);
    runtime.touch(TouchPhase::moved, 480, 500 - 15.0f * i);
  }
  runtime.advance(400);
  runtime.touch(TouchPhase::ended, 480, 350);
  runtime.advance(1000);
  EXPECT_NEAR(view->panel().scrollTop(), 150, 1);
  EXPECT_EQ(services_.actions().size(), 1u) << "the drag opened nothing";
}

TEST_F(WebViewTest, OnlyTheFirstFingerScrollsOrTaps) {
  Runtime runtime;
  // Lets the second finger's touches through beside the first, so that ignoring them is up to the
  // view.
  runtime.input().setMultitouch(true);
  auto view = makeView(runtime);
  const Point link = linkCentre(*view);
  runtime.touch(TouchPhase::began, 480, 500, 0);
  runtime.tap(link.x, link.y, 1);
  runtime.advance(16);
  runtime.touch(TouchPhase::moved, 480, 490, 0);
  runtime.advance(500);
  runtime.touch(TouchPhase::ended, 480, 490, 0);
  EXPECT_TRUE(services_.actions().empty()) << "the second finger's tap is ignored";
  EXPECT_NEAR(view->panel().scrollTop(), 10, 1) << "the first finger scrolled";
  runtime.advance(1000);
  // The page has moved by about 10 units, so the link's centre is worked out again.
  const Point moved = linkCentre(*view);
  runtime.tap(moved.x, moved.y, 1);
  EXPECT_EQ(services_.actions().size(), 1u) << "once the first has lifted, another finger may tap";
}

TEST_F(WebViewTest, RemovedViewIsGoneAndTakesNoTouches) {
  Runtime runtime;
  auto view = makeView(runtime);
  const Point link = linkCentre(*view);
  view->remove();
  // A second removal must change nothing. The shared pointer held here keeps the object alive for
  // the questions that follow.
  view->remove();
  EXPECT_TRUE(view->isRemoved());
  EXPECT_EQ(view->parent(), nullptr);
  runtime.tap(link.x, link.y);
  runtime.advance(100);
  EXPECT_TRUE(services_.actions().empty());
}

TEST_F(WebViewTest, HeadlessScreenshotShowsThePageInsideThePanel) {
  // At 960 x 640 one content unit is one pixel, so panel coordinates can be used directly in the
  // screenshot.
  RuntimeOptions options;
  options.mode = RuntimeMode::headless;
  options.windowWidth = 960;
  options.windowHeight = 640;
  Runtime runtime(options);
  auto view = makeView(runtime);
  runtime.advance(16);
  const Picture shot = runtime.screenshot();
  ASSERT_FALSE(shot.isEmpty());
  const Color page = Color::from255(0xff, 0xee, 0xcc);
  // The samples lie 10 units either side of the panel's right edge at 780, and 5 above and 10
  // below its bottom at 605. They keep to the right, away from the short lines of text.
  EXPECT_EQ(shot.pixel(770, 210), page) << "the page's background at the panel's top right";
  EXPECT_EQ(shot.pixel(770, 600), page) << "and at its bottom right";
  EXPECT_NE(shot.pixel(790, 600), page) << "nothing right of the panel";
  EXPECT_NE(shot.pixel(770, 615), page) << "nothing below the panel: the page is clipped";
  // The link's text is drawn in the link colour where the layout put it.
  const Point link = linkCentre(*view);
  int linkPixels = 0;
  for (int dx = -30; dx <= 30; ++dx) {
    const Color c = shot.pixel(static_cast<int>(link.x) + dx, static_cast<int>(link.y));
    // Counts pixels clearly more blue than red. The background cannot pass, with blue at 0.8 and
    // red at 1, so only the link's letters add to the sum.
    linkPixels += c.b > c.r + 0.2f;
  }
  EXPECT_GT(linkPixels, 3);
}

}  // namespace
}  // namespace engine
