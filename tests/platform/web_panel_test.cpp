/*
 * Feeds touches and time to a scrolling web panel and checks where the page comes to rest and
 * which links reach the recording services. The page is written with a link at each end and is
 * taller than the 400 unit panel, so the last link can be tapped only after a drag. Nothing moves
 * by the wall clock: the tests advance the panel themselves, and springing back shows only after
 * such a call. Link boxes are in page coordinates and touches in panel coordinates, with the
 * scroll position as the difference.
 */
#include "engine/platform/web_panel.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/recording_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WebPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream page(scratch_.path() / "long.html");
    page << "<html><body style='margin:0'><p><a href='https://example.org/top'>Top link</a></p>";
    for (int i = 0; i < 40; ++i) page << "<p>Paragraph " << i << " of a page taller than its panel.</p>";
    page << "<p><a href='mailto:help@example.org'>Write to us</a></p></body></html>";
  }

  WebPanel panel(float pixelsPerUnit = 1) {
    return WebPanel(
        {.page = scratch_.path() / "long.html", .width = 600, .height = 400, .pixelsPerUnit = pixelsPerUnit},
        services_);
  }
  // Returns a copy, since the list it searches may be a temporary. The page must have loaded; a
  // missing link fails the test but gives a blank one back.
  static HtmlLink link(const WebPanel& p, std::string_view href) {
    for (const HtmlLink& l : p.page()->links()) {
      if (l.href == href) return l;
    }
    ADD_FAILURE() << "no link " << href;
    return {};
  }
  // A finger pulled from y0 to y1 in frames of 16 ms, held still, then lifted.
  static void drag(WebPanel& p, float y0, float y1) {
    p.touchBegan(300, y0);
    for (int step = 1; step <= 10; ++step) {
      p.advance(16);
      p.touchMoved(300, y0 + (y1 - y0) * step / 10);
    }
    // The pause lets the finger's speed die away, so that the page stays where the drag left it: a
    // pull of 200 units must end at 200, without a fling.
    p.advance(500);
    p.touchMoved(300, y1);
    p.touchEnded(300, y1);
  }

  testsupport::ScratchFolder scratch_{"webpanel"};
  RecordingServices services_;
};

TEST_F(WebPanelTest, TappingALinkOpensItThroughTheServices) {
  WebPanel p = panel();
  ASSERT_NE(p.page(), nullptr);
  EXPECT_GT(p.contentHeight(), 400);
  const HtmlLink top = link(p, "https://example.org/top");
  p.touchBegan(top.x + 5, top.y + top.height / 2);
  p.advance(80);
  // Two units of drift and 80 ms of holding still count as a tap.
  p.touchEnded(top.x + 7, top.y + top.height / 2 + 2);
  EXPECT_EQ(services_.details(OsActionKind::openUrl), std::vector<std::string>{"https://example.org/top"});
}

TEST_F(WebPanelTest, DraggingScrollsAndDoesNotPressLinks) {
  WebPanel p = panel();
  const HtmlLink top = link(p, "https://example.org/top");
  drag(p, top.y + top.height / 2 + 200, top.y + top.height / 2);
  p.advance(1000);
  EXPECT_NEAR(p.scrollTop(), 200, 1);
  EXPECT_TRUE(services_.actions().empty()) << "a drag is not a tap";

  // The mail link is now 200 units higher on the panel; drag it into view and tap it there.
  const HtmlLink mail = link(p, "mailto:help@example.org");
  const float scrollNeeded = mail.y - 200;  // bring it to y = 200 on the panel
  // Only the distance still missing is dragged: with 200 scrolled and 900 needed, the finger goes
  // from 350 to -350.
  drag(p, 350, 350 - (scrollNeeded - p.scrollTop()));
  p.advance(1000);
  // The link sits near the page's end, where scrolling may stop short, so its place is worked out
  // from the real scroll position.
  const float panelY = mail.y + mail.height / 2 - p.scrollTop();
  ASSERT_GT(panelY, 0);
  ASSERT_LT(panelY, 400);
  p.touchBegan(mail.x + 5, panelY);
  p.touchEnded(mail.x + 5, panelY);
  EXPECT_EQ(services_.details(OsActionKind::openUrl), std::vector<std::string>{"mailto:help@example.org"});
}

TEST_F(WebPanelTest, PageSpringsBackInsideItsEnds) {
  WebPanel p = panel();
  drag(p, 100, 300);  // pull down at the top
  EXPECT_LT(p.scrollTop(), 0) << "the elastic edge gives a little";
  p.advance(2000);
  EXPECT_NEAR(p.scrollTop(), 0, 0.5);

  drag(p, 390, 390 - 10000);  // far past the bottom
  p.advance(3000);
  // The furthest rest position shows the last 400 units of the page.
  EXPECT_NEAR(p.scrollTop(), p.contentHeight() - 400, 0.5);
}

TEST_F(WebPanelTest, CancelledTouchOpensNothing) {
  WebPanel p = panel();
  const HtmlLink top = link(p, "https://example.org/top");
  p.touchBegan(top.x + 5, top.y + top.height / 2);
  p.touchCancelled();
  // The lift after a cancel lands on the link, yet there is no touch left for it to finish.
  p.touchEnded(top.x + 5, top.y + top.height / 2);
  EXPECT_TRUE(services_.actions().empty());
}

TEST_F(WebPanelTest, TilesCoverThePageWithinTheTextureLimit) {
  WebPanel p = panel(2);
  const int count = p.tileCount();
  ASSERT_GE(count, 2) << "a page of " << p.contentHeight() << " units at 2 pixels per unit";
  int covered = 0;
  for (int i = 0; i < count; ++i) {
    // Each tile must begin where the ones before it end, which rules out gaps and overlaps. Tops
    // and heights are in page units, the rendered tile in pixels, twice as many here.
    EXPECT_EQ(p.tileTop(i), covered);
    const RgbaPixels tile = p.renderTile(i);
    EXPECT_LE(tile.height, WebPanel::kMaxTilePixels);
    EXPECT_EQ(tile.height, p.tileHeight(i) * 2);
    EXPECT_EQ(tile.width, 1200);
    covered += p.tileHeight(i);
  }
  EXPECT_EQ(covered, static_cast<int>(p.contentHeight()));
}

TEST_F(WebPanelTest, MissingPageLeavesAnEmptyPanel) {
  WebPanel p({.page = scratch_.path() / "absent.html"}, services_);
  EXPECT_EQ(p.page(), nullptr);
  EXPECT_EQ(p.tileCount(), 0);
  // Touches must be harmless without a page.
  p.touchBegan(10, 10);
  p.touchEnded(10, 10);
  EXPECT_TRUE(services_.actions().empty());
}

}  // namespace
}  // namespace engine
