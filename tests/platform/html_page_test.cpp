/*
 * Writes a small page and its picture to a scratch folder, loads it through HtmlPage and checks
 * the results: size and title, link boxes and taps, rendered pixels and log lines. The fixture's
 * files are made anew for each test, and the page text holds the margins, colours and sizes that
 * the pixel checks count on, so a change there must be carried into them. Taps take their places
 * from the link boxes the page reports, which keeps them apart from the exact font metrics. A load
 * is checked for null before its page is used.
 */
#include "engine/platform/html_page.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "tests/support/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// With the 10px margin the box spans x = 10 to 68 (4 + 50 + 4 wide), so the column x = 30 used
// below crosses its top border and its green inside, clear of the rounded corners.
constexpr const char* kPage = R"html(<!DOCTYPE html>
<html><head><title>For parents</title>
<style>
  body { background: #fff8e0; margin: 10px; font-family: 'Comic Neue', sans-serif; }
  h1 { color: #1c427c; }
  .box { background: #00ff00; width: 50px; height: 30px; border: 4px solid #ff0000; border-radius: 6px; }
</style></head>
<body>
  <h1>Hello, parents</h1>
  <p>We make <b>small</b> apps for <i>small</i> people. Write to us at any time.</p>
  <div class="box"></div>
  <ul><li>One</li><li>Two</li></ul>
  <p><a href="https://example.org/privacy">Privacy policy</a></p>
  <p><a href="more/about.html#team">About us</a> and <a href="#top">back to the top</a></p>
  <img src="red.png" width="20" height="10">
</body></html>)html";

class HtmlPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unnamed stream is closed at the end of this statement, so the page is on disk before a
    // test loads it.
    std::ofstream(folder() / "page.html") << kPage;
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    // IMG_SavePNG gives 0 on success; a fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(IMG_SavePNG(red, (folder() / "red.png").c_str()), 0);
    SDL_FreeSurface(red);
  }
  const fs::path& folder() const { return scratch_.path(); }

  // Matches the href as written in the page, not the resolved url. The pointer goes into the
  // caller's vector, which must outlive it; null means no such link.
  static const HtmlLink* findLink(const std::vector<HtmlLink>& links, std::string_view href) {
    for (const HtmlLink& link : links) {
      if (link.href == href) return &link;
    }
    return nullptr;
  }
  static std::array<std::uint8_t, 4> pixel(const RgbaPixels& pixels, int x, int y) {
    // Rows follow each other with four bytes a pixel: at width 600, pixel (2, 2) starts at byte (2
    // * 600 + 2) * 4 = 4808. The point must lie inside the picture.
    const std::uint8_t* p = pixels.rgba.data() + (static_cast<size_t>(y) * pixels.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  testsupport::ScratchFolder scratch_{"html"};
};

TEST_F(HtmlPageTest, LaysOutTheLocalPage) {
  const auto page = HtmlPage::loadFile(folder() / "page.html", {.width = 600, .viewportHeight = 400});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width(), 600);
  EXPECT_GT(page->height(), 200) << "a heading, paragraphs, a box, a list and links";
  EXPECT_EQ(page->title(), "For parents");
}

TEST_F(HtmlPageTest, TappingALinkGivesItsUrl) {
  auto page = HtmlPage::loadFile(folder() / "page.html");
  ASSERT_NE(page, nullptr);
  const std::vector<HtmlLink> links = page->links();
  ASSERT_EQ(links.size(), 3u);

  const HtmlLink* privacy = findLink(links, "https://example.org/privacy");
  ASSERT_NE(privacy, nullptr);
  EXPECT_GT(privacy->width, 40);
  EXPECT_GT(privacy->height, 10);
  EXPECT_GT(privacy->y, 100) << "below the heading and the paragraphs";
  const int cx = static_cast<int>(privacy->x + privacy->width / 2);
  const int cy = static_cast<int>(privacy->y + privacy->height / 2);
  EXPECT_EQ(page->tap(cx, cy), "https://example.org/privacy");
  EXPECT_EQ(page->tap(cx, static_cast<int>(privacy->y) - 30), std::nullopt) << "above the link";
  // The body's content ends at 600 - 10 = 590, so this tap shares the link's line but lies beyond
  // its text.
  EXPECT_EQ(page->tap(590, cy), std::nullopt) << "beside the link on its line";

  const HtmlLink* about = findLink(links, "more/about.html#team");
  ASSERT_NE(about, nullptr);
  // A relative href is resolved against the page's folder, and its "#team" part is dropped.
  const std::string aboutUrl = "file://" + (fs::absolute(folder()) / "more" / "about.html").string();
  EXPECT_EQ(about->url, aboutUrl);
  EXPECT_EQ(page->tap(static_cast<int>(about->x + 5), static_cast<int>(about->y + about->height / 2)),
            aboutUrl);

  const HtmlLink* top = findLink(links, "#top");
  ASSERT_NE(top, nullptr);
  // A link within the page is still listed, but has no url, and a tap on it gives nothing to open.
  EXPECT_EQ(top->url, "");
  EXPECT_EQ(page->tap(static_cast<int>(top->x + 5), static_cast<int>(top->y + top->height / 2)),
            std::nullopt);
}

// A link whose text runs stand far apart (an extreme line-height) has a box that no int can
// span: it is cut to the largest size, never wrapped round to a negative one.
TEST_F(HtmlPageTest, ALinkOfExtremeLineHeightKeepsAWholeBox) {
  // The second line would run from 1.5e9 to 3e9, with its middle near 2.25e9, past the largest
  // 32-bit int, 2147483647.
  auto page = HtmlPage::loadString(
      R"(<a href="https://example.org/" style="line-height:1500000000px">one<br>two</a>)",
      folder(), {.width = 240});
  ASSERT_NE(page, nullptr);
  const std::vector<HtmlLink> links = page->links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_GT(links[0].width, 0);
  EXPECT_GT(links[0].height, 1e9f) << "from the first run to the last";
}

TEST_F(HtmlPageTest, RendersBackgroundBoxesTextAndPictures) {
  auto page = HtmlPage::loadFile(folder() / "page.html");
  ASSERT_NE(page, nullptr);
  const RgbaPixels pixels = page->render(0, page->height());
  ASSERT_EQ(pixels.width, 600);
  ASSERT_EQ(pixels.height, page->height());
  using P = std::array<std::uint8_t, 4>;
  EXPECT_EQ(pixel(pixels, 2, 2), (P{0xff, 0xf8, 0xe0, 255})) << "the body's background fills the page";

  // The box: red border, green inside; find its top-left from its border.
  int boxTop = -1;
  // Going down from the top, the first red pixel in this column is the box's border, as the red
  // picture comes later. Without a match boxTop stays -1 and the assertion stops the test before
  // it serves as a coordinate.
  for (int y = 0; y < pixels.height && boxTop < 0; ++y) {
    if (pixel(pixels, 30, y) == P{255, 0, 0, 255}) boxTop = y;
  }
  ASSERT_GE(boxTop, 0) << "a red border crosses x = 30";
  EXPECT_EQ(pixel(pixels, 30, boxTop + 10), (P{0, 255, 0, 255}));
  EXPECT_EQ(pixel(pixels, 12, boxTop + 10), (P{255, 0, 0, 255})) << "left border at 10..14";

  // Text: the heading's colour appears in its line.
  int headingPixels = 0;
  // Only exact matches count, so the blended edges of the letters are left out.
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < pixels.width; ++x) headingPixels += pixel(pixels, x, y) == P{0x1c, 0x42, 0x7c, 255};
  }
  EXPECT_GT(headingPixels, 50);

  // The picture is scaled from 4 x 2 to 20 x 10 near the bottom of the page.
  int redPixels = 0;
  // 20 x 10 gives exactly 200 pure red pixels; a wrong size or blended edges would change the
  // count.
  for (int y = pixels.height - 40; y < pixels.height; ++y) {
    for (int x = 0; x < 60; ++x) redPixels += pixel(pixels, x, y) == P{255, 0, 0, 255};
  }
  EXPECT_EQ(redPixels, 200);
}

TEST_F(HtmlPageTest, BandsAndScaleMatchTheWholePicture) {
  auto whole = HtmlPage::loadFile(folder() / "page.html");
  ASSERT_NE(whole, nullptr);
  const RgbaPixels all = whole->render(0, whole->height());
  const RgbaPixels band = whole->render(100, 50);
  ASSERT_EQ(band.height, 50);
  // Matches are counted so that a difference gives one failure, not up to 30000.
  int same = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 600; ++x) same += pixel(band, x, y) == pixel(all, x, y + 100);
  }
  EXPECT_EQ(same, 50 * 600) << "a band is the same pixels as that part of the whole";

  auto sharp = HtmlPage::loadFile(folder() / "page.html", {.width = 600, .pixelsPerUnit = 2});
  ASSERT_NE(sharp, nullptr);
  EXPECT_EQ(sharp->height(), whole->height()) << "the layout does not depend on the scale";
  // The band is given in page units and comes back in pixels: 100 units at 2 pixels each make 200
  // rows.
  const RgbaPixels doubled = sharp->render(0, 100);
  EXPECT_EQ(doubled.width, 1200);
  EXPECT_EQ(doubled.height, 200);
}

TEST_F(HtmlPageTest, MissingPageIsLogged) {
  LogCapture log;
  EXPECT_EQ(HtmlPage::loadFile(folder() / "absent.html"), nullptr);
  EXPECT_TRUE(log.contains("web view: cannot read page " + (folder() / "absent.html").string()));
}

TEST_F(HtmlPageTest, RemotePicturesAreNotFetched) {
  LogCapture log;
  auto page = HtmlPage::loadString(R"(<p><img src="https://example.org/a.png" width="10" height="10">x</p>)",
                                   folder());
  ASSERT_NE(page, nullptr);
  // Loading and rendering both come before the log is read, so the test does not fix which of them
  // reports the picture.
  page->render(0, page->height());
  EXPECT_TRUE(log.contains("web view: not loading https://example.org/a.png"));
}

}  // namespace
}  // namespace engine
