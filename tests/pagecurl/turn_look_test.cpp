// A whole page turn with real art, the way a scene does it: a snapshot of one picture becomes the
// page, turned away over another. Six moments of the turn are written, at half size, to
// <build>/pagecurl-turn.png for review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/pagecurl/page_curl.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/assets.hpp"
#include "tests/support/scratch_folder.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path assets = TINSEL_ASSET_DIR;

// How much of `shot` differs visibly from `reference` (0..1).
double differingShare(const Picture& shot, const Picture& reference) {
  long differing = 0;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(int(shot.rgba[i + c]) - int(reference.rgba[i + c]));
    if (d > 30) ++differing;
  }
  return double(differing) / double(shot.rgba.size() / 4);
}

// Copies `shot` at half size into cell (column, row) of `sheet`.
void paste(Picture& sheet, const Picture& shot, int column, int row) {
  int w = shot.width / 2, h = shot.height / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += shot.rgba[((2 * y + dy) * shot.width + 2 * x + dx) * 4 + c];
        sheet.rgba[((row * h + y) * sheet.width + column * w + x) * 4 + c] = std::uint8_t(sum / 4);
      }
}

TEST(PageTurnLook, ASnapshotTurnsAwayStepByStepRevealingWhatLiesBelow) {
  const char* sceneA = "song3/images/bg-inside.jpg";
  const char* sceneB = "menu/images/bg.jpg";
  for (const char* file : {sceneA, sceneB})
    ASSERT_TRUE(fs::exists(assets / file)) << testsupport::missingAsset(assets / file);
  // A wide screen, so that the visible area reaches past the content area on both sides.
  Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 1136, .windowHeight = 640, .assetRoot = assets});
  if (!rt.renderer()) GTEST_SKIP() << "no headless renderer here";
  VisibleArea screen = rt.visibleArea();
  auto cover = [&](ImagePtr image) {
    image->anchorX = image->anchorY = 0;
    image->x = screen.originX;
    image->y = screen.originY;
    image->setWidth(screen.width);
    image->setHeight(screen.height);
    return image;
  };

  // Scene A, saved as the page's picture.
  const testsupport::ScratchFolder scratch("pagecurl-look");
  const fs::path& folder = scratch.path();
  auto viewA = Group::create();
  viewA->insert(cover(Image::create(sceneA)));
  rt.stage()->insert(viewA);
  ASSERT_TRUE(rt.saveCapture(*viewA, folder / "sceneA.png", {.visibleAreaOnly = true}));
  viewA->removeSelf();

  // Scene B below, the page above it.
  rt.stage()->insert(cover(Image::create(sceneB)));
  Picture below = rt.screenshot();
  auto page = pagecurl::PageCurl::create({screen.originX, screen.originY, screen.right(), screen.bottom()});
  ASSERT_TRUE(page->setImage("sceneA.png", folder));
  rt.stage()->insert(page);

  Picture sheet = Picture::blank(1136, 3 * 320);
  double previous = 2;
  for (int i = 0; i < 6; ++i) {
    float t = i / 5.0f;
    page->setEdgeX(1.1f - 1.6f * t);
    page->setEdgeY(0.5f);
    page->setAngle(-30 + 30 * t);
    Picture shot = rt.screenshot();
    ASSERT_EQ(shot.width, 1136);
    paste(sheet, shot, i % 2, i / 2);
    double share = differingShare(shot, below);
    if (i == 0) {
      EXPECT_GT(share, 0.9) << "the page covers the screen but for a corner";
    }
    if (i == 5) {
      EXPECT_LT(share, 0.001) << "the page is gone";
    }
    if (previous > 0) {
      EXPECT_LT(share, previous) << "at step " << i << " the turn should reveal more";
    }
    previous = share;
  }
  EXPECT_TRUE(savePng(sheet, assets.parent_path() / "pagecurl-turn.png"));
}

}  // namespace
