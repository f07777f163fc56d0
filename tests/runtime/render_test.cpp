#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/driver_warmup.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// Channel values 0..255 of a pixel, for readable comparisons.
struct Rgba {
  int r, g, b, a;
};
Rgba at(const Picture& p, int x, int y) {
  Color c = p.pixel(x, y);
  return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
}
void expectNear(Rgba got, Rgba want, int tolerance, const char* where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
  EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

// A 960 × 640 window (scale 1, no letterbox bars) with a small test scene.
struct RenderFixture : ::testing::Test {
  std::unique_ptr<Runtime> rt;
  void SetUp() override {
    rt = std::make_unique<Runtime>(
        RuntimeOptions{.mode = RuntimeMode::headless, .windowWidth = 960, .windowHeight = 640});
    if (!rt->renderer()) GTEST_SKIP() << "no headless renderer on this machine";
  }
};

TEST_F(RenderFixture, RendersShapesGradientTintAndAlpha) {
  EXPECT_EQ(rt->renderer()->driverName(), "opengl");
  auto bg = Rect::create(960, 640);
  bg->anchorX = bg->anchorY = 0;
  bg->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 1});  // red at the top to blue at the bottom
  rt->stage()->insert(bg);
  auto green = Rect::create(100, 100);
  green->x = 200;
  green->y = 200;
  green->setFillColor({0, 1, 0, 1});
  rt->stage()->insert(green);
  auto half = Rect::create(100, 100);
  half->x = 700;
  half->y = 320;
  half->setFillColor({1, 1, 1, 1});
  half->alpha = 0.5f;
  rt->stage()->insert(half);
  auto circle = Circle::create(40);
  circle->x = 480;
  circle->y = 500;
  circle->setFillColor({1, 1, 0, 1});
  circle->strokeWidth = 6;
  circle->setStrokeColor({0, 0, 0, 1});
  rt->stage()->insert(circle);

  Picture shot = rt->screenshot();
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 640);
  expectNear(at(shot, 200, 200), {0, 255, 0, 255}, 2, "green square");
  expectNear(at(shot, 10, 1), {255, 0, 0, 255}, 3, "top of the gradient");
  expectNear(at(shot, 10, 638), {0, 0, 255, 255}, 3, "bottom of the gradient");
  expectNear(at(shot, 10, 320), {128, 0, 128, 255}, 4, "middle of the gradient");
  expectNear(at(shot, 700, 320), {191, 128, 191, 255}, 4, "half-transparent white over the gradient");
  expectNear(at(shot, 480, 500), {255, 255, 0, 255}, 2, "circle fill");
  expectNear(at(shot, 480, 500 - 40), {0, 0, 0, 255}, 2, "circle stroke");
  Rgba corner = at(shot, 480 - 38, 500 - 38);  // outside the circle, inside its box
  EXPECT_LT(corner.g, 60);
}

TEST_F(RenderFixture, LetterboxPutsContentInTheMiddleOfAWideWindow) {
  rt->resize(1136, 640);
  auto r = Rect::create(10, 10);
  r->anchorX = r->anchorY = 0;  // content (0,0) is 88 pixels in from the left edge
  r->setFillColor({1, 1, 1, 1});
  rt->stage()->insert(r);
  Picture shot = rt->screenshot();
  ASSERT_EQ(shot.width, 1136);
  expectNear(at(shot, 93, 5), {255, 255, 255, 255}, 1, "content origin");
  expectNear(at(shot, 83, 5), {0, 0, 0, 255}, 1, "extra area left of the content");
}

TEST_F(RenderFixture, SpritesFromASheetAndTintedImages) {
  // A 4 × 2 sheet of two frames: red on the left half, green on the right.
  Picture pixels = Picture::blank(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = &pixels.rgba[(y * 4 + x) * 4];
      p[x < 2 ? 0 : 1] = 255;
      p[3] = 255;
    }
  auto texture = makeTexture(pixels);
  SheetOptions sheet{{{0, 0, 2, 2}, {2, 0, 2, 2}}, 4, 2};
  auto sheetPtr = std::make_shared<const SpriteSheet>(texture, sheet);
  auto s = Sprite::create(sheetPtr, 2);
  s->x = 100;
  s->y = 100;
  s->xScale = s->yScale = 20;  // 40 × 40 pixels of green
  rt->stage()->insert(s);
  auto image = Image::create(texture, 80, 40);
  image->x = 300;
  image->y = 100;
  image->setFillColor({0.5f, 1, 1, 1});
  rt->stage()->insert(image);
  Picture shot = rt->screenshot();
  expectNear(at(shot, 100, 100), {0, 255, 0, 255}, 2, "frame 2 of the sheet");
  expectNear(at(shot, 270, 100), {128, 0, 0, 255}, 3, "tinted left half of the image");
}

TEST_F(RenderFixture, ClippedGroupCutsItsChildren) {
  auto clip = rt->stage()->add(Group::create());
  clip->setClip(Bounds{0, 0, 100, 100});
  auto big = clip->add(Rect::create(300, 300));
  big->setFillColor({1, 1, 1, 1});
  Picture shot = rt->screenshot();
  expectNear(at(shot, 50, 50), {255, 255, 255, 255}, 1, "inside the clip");
  expectNear(at(shot, 120, 50), {0, 0, 0, 255}, 1, "outside the clip");
}

TEST_F(RenderFixture, CaptureCoversFullBoundsOnATransparentBackground) {
  auto group = rt->stage()->add(Group::create());
  auto a = group->add(Rect::create(100, 100));
  a->x = -40;  // reaches 90 units off the left edge of the screen
  a->y = 100;
  a->setFillColor({1, 0, 0, 1});
  auto b = group->add(Circle::create(50));
  b->x = 160;
  b->y = 100;
  b->setFillColor({0, 0, 1, 0.5f});

  Picture full = rt->capture(*group);
  ASSERT_EQ(full.width, 300);
  ASSERT_EQ(full.height, 100);
  expectNear(at(full, 5, 50), {255, 0, 0, 255}, 1, "off-screen part is captured");
  expectNear(at(full, 250, 50), {0, 0, 255, 128}, 3, "half-transparent stays half-transparent");
  EXPECT_EQ(at(full, 205, 2).a, 0);  // beside the circle: transparent

  Picture visible = rt->capture(*group, {.visibleAreaOnly = true});
  EXPECT_EQ(visible.width, 300 - 90);
  expectNear(at(visible, 0, 50), {255, 0, 0, 255}, 1, "starts at the screen edge");

  const testsupport::ScratchFolder scratch("capture");
  const auto file = scratch.path() / "capture.png";
  ASSERT_TRUE(rt->saveCapture(*group, file));
  Picture back = loadPicture(file);
  EXPECT_EQ(back.width, 300);
  expectNear(at(back, 250, 50), {0, 0, 255, 128}, 3, "PNG keeps the alpha");

  // The picture comes back as an image of the group's content size.
  auto image = Image::create(makeTexture(full, full.width, full.height));
  EXPECT_FLOAT_EQ(image->width(), 300);
}

// A finished gift made into a picture on a dense screen (2 pixels per unit), some of it above
// the screen: the image has the gift's content size and every pixel the screen has.
TEST_F(RenderFixture, CaptureImageHasTheContentSizeAtTheScreensDensity) {
  rt->resize(1920, 1280);
  auto gift = rt->stage()->add(Group::create());
  gift->y = -30;
  auto box = gift->add(Rect::create(120, 80));
  box->setFillColor({1, 0, 0, 1});
  auto image = rt->captureImage(*gift);
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->width(), 120);
  EXPECT_FLOAT_EQ(image->height(), 80);
  ASSERT_NE(image->texture(), nullptr);
  EXPECT_EQ(image->texture()->pixelWidth(), 240);
  EXPECT_EQ(image->texture()->pixelHeight(), 160);
  expectNear(at(image->texture()->pixels(), 120, 10), {255, 0, 0, 255}, 1, "the part above the screen");

  image->x = 480;
  image->y = 320;
  rt->stage()->insert(image);
  EXPECT_FLOAT_EQ(image->contentBounds().width(), 120) << "shown at the gift's size";
  EXPECT_FLOAT_EQ(rt->captureImage(*gift, {.visibleAreaOnly = true})->height(), 80 - 70);
}

// A group drawn on the card and shown from there looks as the same picture read into memory does:
// a half-transparent part keeps its colour over what lies behind, also when the image is faded
// (the card's texels are premultiplied). Its pixels come back at the end of a later step, the
// right way up, or at once when the reads are finished; a texture not drawn on the card has none.
TEST_F(RenderFixture, CaptureOnTheCardLooksLikeThePictureAndItsPixelsComeBack) {
  auto bg = rt->stage()->add(Rect::create(960, 640));
  bg->anchorX = bg->anchorY = 0;
  bg->setFillColor({0, 1, 0, 1});
  auto gift = rt->stage()->add(Group::create());
  auto red = gift->add(Rect::create(100, 100));
  red->x = red->y = 50;
  red->setFillColor({1, 0, 0, 1});
  auto blue = gift->add(Rect::create(100, 100));
  blue->x = 150;
  blue->y = 80;  // the box is 200 × 130; below the red square it is empty
  blue->setFillColor({0, 0, 1, 0.5f});

  const auto onCard = rt->captureTexture(*gift);
  ASSERT_NE(onCard, nullptr);
  EXPECT_TRUE(onCard->isDrawnOnCard());
  EXPECT_EQ(onCard->pixelWidth(), 200);
  EXPECT_EQ(onCard->pixelHeight(), 130);
  EXPECT_FLOAT_EQ(onCard->contentWidth(), 200);
  EXPECT_TRUE(onCard->pixels().isEmpty()) << "nothing was read back";
  const auto inMemory = makeTexture(rt->capture(*gift));
  gift->isVisible = false;

  struct Case {
    float alpha;
    Rgba blueOverGreen;
  };
  const Case cases[] = {{1.0f, {0, 128, 128, 255}}, {0.5f, {0, 191, 64, 255}}};
  float y = 0;
  for (const Case& c : cases) {
    for (const auto& [texture, x] : {std::pair{onCard, 0.f}, std::pair{inMemory, 400.f}}) {
      auto image = rt->stage()->add(Image::create(texture));
      image->anchorX = image->anchorY = 0;
      image->x = x;
      image->y = y;
      image->alpha = c.alpha;
    }
    const Picture shot = rt->screenshot();
    for (const auto& [px, py] : {std::pair{50, 50}, std::pair{150, 110}, std::pair{50, 120}}) {
      const std::string where = "alpha " + std::to_string(c.alpha) + " at " + std::to_string(px) + "," +
                                std::to_string(py);
      expectNear(at(shot, px, static_cast<int>(y) + py), at(shot, px + 400, static_cast<int>(y) + py), 3,
                 where.c_str());
    }
    expectNear(at(shot, 150, static_cast<int>(y) + 110), c.blueOverGreen, 3, "blue over green");
    y += 200;
  }

  std::optional<Picture> back;
  rt->readPixelsLater(onCard, [&](Picture p) { back = std::move(p); });
  EXPECT_FALSE(back) << "delivered in a step, not during the call";
  // The rasteriser's threads draw by the wall clock, however fast the steps go: step until the
  // pixels arrive (the limit only keeps a broken read from hanging the suite).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!back && std::chrono::steady_clock::now() < giveUp) {
    rt->step(16);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 200);
  ASSERT_EQ(back->height, 130);
  expectNear(at(*back, 50, 50), {255, 0, 0, 255}, 1, "red at the top left");
  expectNear(at(*back, 150, 110), {0, 0, 255, 128}, 3, "straight alpha");
  EXPECT_EQ(at(*back, 50, 120).a, 0) << "empty below the red square: the picture is the right way up";

  int delivered = 0;
  LogCapture log;
  rt->readPixelsLater(onCard, [&](Picture p) { delivered += p.width == 200; });
  rt->readPixelsLater(inMemory, [&](Picture p) { delivered += p.isEmpty() ? 10 : 100; });
  rt->finishPixelReads();
  EXPECT_EQ(delivered, 11);
  EXPECT_TRUE(log.contains("not a drawing of this renderer"));
}

TEST(FrameSkip, AFrameThatLooksLikeTheWindowIsNotDrawnAgain) {
  Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 960, .windowHeight = 640, .renderEveryFrame = true});
  if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
  auto box = Rect::create(100, 100);
  box->x = 200;
  box->y = 200;
  rt.stage()->insert(box);
  rt.step(16);
  ASSERT_EQ(rt.framesDrawn(), 1);
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 1) << "nothing changed";
  box->x += 0.2f;  // a fifth of a pixel at this scale
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 1) << "a move no one can see";
  box->x += 0.2f;
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 1) << "still under half a pixel from what the window shows";
  box->x += 0.2f;  // together 0.6 of a pixel
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 2) << "small moves add up to a visible one";
  box->setFillColor({1, 0, 0, 1});
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 3) << "a new colour";
  box->isVisible = false;
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 4) << "gone";
  rt.resize(800, 600);
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 5) << "a resized window is drawn anew";
  rt.setSuspended(true);
  rt.setSuspended(false);
  rt.step(16);
  EXPECT_EQ(rt.framesDrawn(), 6) << "and so is a window shown again";
}

// Work that can wait for the first frame runs once, right after that frame has been drawn (without
// a window, after the first step); a window hidden from the start holds it; work given later runs
// at once, and removed work never.
TEST(FirstFrame, WorkThatCanWaitRunsOnceRightAfterIt) {
  struct Case {
    const char* name;
    RuntimeOptions options;
    long framesDrawnWhenRun;
  };
  const Case cases[] = {
      {"no window", {.mode = RuntimeMode::logic}, 0},
      {"a window",
       {.mode = RuntimeMode::headless, .windowWidth = 960, .windowHeight = 640, .renderEveryFrame = true},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt(c.options);
    if (c.options.renderEveryFrame && !rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
    rt.stage()->insert(Rect::create(100, 100));
    std::vector<long> runs;  // frames drawn at each run
    rt.afterFirstFrame([&] { runs.push_back(rt.framesDrawn()); });
    rt.afterFirstFrame([&] { ADD_FAILURE() << "removed work ran"; }).remove();
    rt.setSuspended(true);
    rt.step(16);
    EXPECT_TRUE(runs.empty()) << "hidden: no first frame yet";
    EXPECT_FALSE(rt.firstFrameShown());
    rt.setSuspended(false);
    rt.step(16);
    EXPECT_EQ(runs, std::vector<long>{c.framesDrawnWhenRun});
    EXPECT_TRUE(rt.firstFrameShown());
    rt.step(16);
    rt.afterFirstFrame([&] { runs.push_back(-1); });
    EXPECT_EQ(runs, (std::vector<long>{c.framesDrawnWhenRun, -1})) << "once, and later work at once";
  }
}

// Opening a renderer leaves the environment as it found it (the programs the app opens inherit
// it): the empty compose table named for SDL's video start is gone again, a person's own is kept.
TEST(RendererStart, LeavesTheComposeTableSettingAsItFoundIt) {
  for (const char* own : {static_cast<const char*>(nullptr), "/home/someone/.XCompose"}) {
    SCOPED_TRACE(own ? own : "none");
    if (own)
      ::setenv("XCOMPOSEFILE", own, 1);
    else
      ::unsetenv("XCOMPOSEFILE");
    Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 64, .windowHeight = 64});
    if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
    const char* after = std::getenv("XCOMPOSEFILE");
    if (own)
      EXPECT_STREQ(after, own);
    else
      EXPECT_EQ(after, nullptr);
  }
  ::unsetenv("XCOMPOSEFILE");
}

// The driver loaded ahead on its own thread while a renderer is made beside it: the renderer
// draws, also once the warm-up's display is gone (it must not take the renderer's with it).
TEST(RendererStart, ARendererMadeWhileTheDriverWarmsUpDrawsAfterTheWarmUpEnds) {
  std::optional<GraphicsDriverWarmUp> warmUp(std::in_place);
  Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 64, .windowHeight = 64});
  if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
  if (!warmUp->warmed()) GTEST_SKIP() << "no EGL display without a window on this machine";
  warmUp.reset();
  auto box = rt.stage()->add(Rect::create(4000, 4000));  // over the whole window
  box->setFillColor({0, 1, 0, 1});
  expectNear(at(rt.screenshot(), 32, 32), {0, 255, 0, 255}, 1, "drawn after the warm-up ended");
}

// A scene's pictures are freed with it, also on the graphics card: with software OpenGL the card
// is the heap, and frames drawn faster than it finished them used to keep every texture they
// showed there for good (about 48 MB for each round of four backdrops below).
TEST(TextureMemory, TexturesShownAndDroppedGiveTheirMemoryBack) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "reads glibc's own count of the heap";
#else
  Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 960, .windowHeight = 640, .renderEveryFrame = true});
  if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
  auto heapMb = [] {
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1 << 20);
  };
  auto marker = rt.stage()->add(Rect::create(10, 10));  // moves every frame, so each one is drawn
  auto drawFrames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      marker->x = static_cast<float>(rt.framesDrawn() % 100);
      rt.step(16);
    }
  };
  const std::size_t uploadedBefore = rt.renderer()->uploadedCount();
  double afterFirst = 0;
  for (int round = 1; round <= 3; ++round) {
    std::vector<std::shared_ptr<Image>> backdrops;
    for (int i = 0; i < 4; ++i) {
      Picture pixels = Picture::blank(2048, 1296);
      std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t(100 + i));
      backdrops.push_back(rt.stage()->add(Image::create(makeTexture(std::move(pixels)), 960, 640)));
    }
    drawFrames(20);
    EXPECT_EQ(rt.renderer()->uploadedCount(), uploadedBefore + 4) << "round " << round;
    for (auto& image : backdrops) image->removeSelf();
    backdrops.clear();
    drawFrames(20);
    EXPECT_EQ(rt.renderer()->uploadedCount(), uploadedBefore) << "round " << round;
    if (round == 1) afterFirst = heapMb();
  }
  EXPECT_LT(heapMb() - afterFirst, 8) << "two more rounds of four 10.6 MB textures kept in the heap";
#endif
}

TEST(CaptureImage, WithoutARendererIsAnEmptyImageOfTheRightSize) {
  Runtime rt;
  auto group = rt.stage()->add(Group::create());
  group->add(Rect::create(50, 20));
  auto image = rt.captureImage(*group);
  EXPECT_EQ(image->texture(), nullptr);
  EXPECT_FLOAT_EQ(image->width(), 50);
  EXPECT_FLOAT_EQ(image->height(), 20);
  EXPECT_EQ(rt.captureTexture(*group), nullptr);
  bool called = false;
  rt.readPixelsLater(makeTexture(Picture::blank(2, 2)), [&](Picture) { called = true; });
  rt.finishPixelReads();
  rt.step(16);
  EXPECT_FALSE(called);
}

}  // namespace

// While little changes, the window's picture is kept between frames and each frame redraws only
// the boxes around what moved: after every such step the kept picture must be what drawing the
// whole scene afresh gives, on a backdrop and on the bare clear colour, with and without
// letterbox bars, and also after frames that changed too much and were drawn whole elsewhere.
TEST(KeptFrame, RedrawingOnlyWhatChangedLooksLikeDrawingItAll) {
  struct Case {
    const char* what;
    bool backdrop;
    int barredWidth;  // > 0: the area held, then the window widened to this (bars left and right)
  };
  const Case cases[] = {{"over a backdrop", true, 0},
                        {"over the clear colour", false, 0},
                        {"with bars", true, 1400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 1136, .windowHeight = 640,
                .renderEveryFrame = true, .clearColor = {0.1f, 0.2f, 0.3f, 1}});
    if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
    if (c.barredWidth) {
      rt.holdVisibleArea();
      rt.resize(c.barredWidth, 640);
    }
    if (c.backdrop) {
      Picture sky = Picture::blank(256, 128);  // opaque, with detail for a misplaced box to show
      for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x) {
          std::uint8_t* px = &sky.rgba[(static_cast<std::size_t>(y) * sky.width + x) * 4];
          px[0] = static_cast<std::uint8_t>(x), px[1] = static_cast<std::uint8_t>(y * 2), px[2] = (x ^ y) & 255;
          px[3] = 255;
        }
      auto image = rt.stage()->add(Image::create(makeTexture(std::move(sky)), 1140, 640));
      image->x = 480;
      image->y = 320;
    }
    Picture glass = Picture::blank(64, 64);  // half see-through, soft-edged
    for (std::size_t i = 0; i < glass.rgba.size(); i += 4)
      glass.rgba[i] = 250, glass.rgba[i + 1] = 200, glass.rgba[i + 3] = static_cast<std::uint8_t>(i % 256);
    const TexturePtr glassTexture = makeTexture(std::move(glass));
    std::vector<std::shared_ptr<Image>> swinging;
    for (int i = 0; i < 3; ++i) {
      swinging.push_back(rt.stage()->add(Image::create(glassTexture, 120, 200)));
      swinging.back()->x = 200.f + 280 * i;
      swinging.back()->y = 300;
    }
    auto clipped = rt.stage()->add(Group::create());
    clipped->setClip(Bounds{0, 0, 300, 100});
    auto ball = clipped->add(Circle::create(30));
    ball->setFillColor({1, 1, 0, 0.7f});
    auto curtain = rt.stage()->add(Rect::create(900, 600));  // off the screen until frame 18
    curtain->x = -2000;
    curtain->setFillColor({0.9f, 0.1f, 0.1f, 1});

    int compared = 0;
    for (int frame = 0; frame < 24; ++frame) {
      for (int i = 0; i < 3; ++i) swinging[i]->rotation = 15 * std::sin(0.4f * frame + i);
      swinging[1]->alpha = 0.5f + 0.02f * frame;
      ball->x = 10.f * frame;
      ball->y = 4.f * frame;
      if (frame == 12) swinging[2]->removeSelf();  // other triangles: all drawn again
      if (frame == 16) swinging[0]->x += 300;      // a jump: two boxes apart
      if (frame == 18) curtain->x = 480;           // most of the window changes, twice
      if (frame == 19) curtain->x = -2000;
      rt.step(16);
      Picture kept = rt.renderer()->shownFrame();
      if (kept.isEmpty()) continue;  // drawn straight to the window
      ++compared;
      Picture whole = rt.screenshot();
      ASSERT_EQ(kept.width, whole.width);
      ASSERT_EQ(kept.height, whole.height);
      int worst = 0, wrong = 0;
      for (std::size_t i = 0; i < kept.rgba.size(); ++i) {
        const int d = std::abs(int(kept.rgba[i]) - int(whole.rgba[i]));
        worst = std::max(worst, d);
        wrong += d > 2;
      }
      EXPECT_LE(worst, 2) << "frame " << frame << ": " << wrong << " channels differ";
    }
    EXPECT_GE(compared, 20) << "the small changes were kept";
  }
}
