// The engine demo: two scenes of sprites, gradients and shapes with a slide between them.
//   tinsel_demo                      a window; tap to slide to the other scene (F11: fullscreen)
//   tinsel_demo --headless DIR       writes three screenshots (before, during, after a slide)
//   --sheet PATH.png                 the sprite sheet to show (descriptor beside it), from the asset tree
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

// A small sheet drawn in memory, used when the asset tree has none: four coloured discs.
SpriteSheetPtr builtInSheet() {
  const int cell = 32;
  Picture pixels = Picture::blank(cell * 4, cell);
  const Color colours[4] = {
      {1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.3f, 0.5f, 1, 1}, {1, 0.85f, 0.2f, 1}};
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        // Offsets run from the pixel's centre to the cell's centre: x = 0 gives -15.5 and x = 31
        // gives 15.5, so the disc is symmetrical.
        float dx = x - cell / 2.f + 0.5f, dy = y - cell / 2.f + 0.5f;
        // The radius is 15 in a 32-pixel cell, which leaves a one-pixel border undrawn and keeps
        // neighbouring discs from touching.
        if (dx * dx + dy * dy > (cell / 2.f - 1) * (cell / 2.f - 1)) continue;
        // Rows span all four cells, so a step down is 128 pixels. For i = 2, x = 5, y = 1 the
        // pixel is 128 + 64 + 5 = 197 and its first byte is 788.
        std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * cell * 4 + i * cell + x) * 4];
        p[0] = static_cast<std::uint8_t>(colours[i].r * 255);
        p[1] = static_cast<std::uint8_t>(colours[i].g * 255);
        p[2] = static_cast<std::uint8_t>(colours[i].b * 255);
        p[3] = 255;
      }
  SheetOptions sheet;
  for (int i = 0; i < 4; ++i) sheet.frames.push_back({i * cell, 0, cell, cell});
  sheet.sheetContentWidth = cell * 4;
  sheet.sheetContentHeight = cell;
  // The pixels are moved into the texture, so all drawing has to be finished by here.
  return std::make_shared<const SpriteSheet>(makeTexture(std::move(pixels)), sheet);
}

// Builds a gradient rectangle over the whole visible area. The origin is added because that area
// need not start at 0: an originX of -40 with a width of 1040 puts the centre at 480.
RectPtr background(Runtime& rt, Color from, Color to, GradientDirection direction) {
  VisibleArea a = rt.visibleArea();
  auto bg = Rect::create(a.width, a.height);
  bg->x = a.originX + a.width / 2;
  bg->y = a.originY + a.height / 2;
  bg->setFillGradient(from, to, direction);
  return bg;
}

// Scene one: a vertical gradient, rounded and plain shapes, a row of spinning sprites.
class ShapesScene : public Scene {
 public:
  // Only a reference to the runtime is kept, so it must outlive the scene; the sheet is shared.
  ShapesScene(Runtime& rt, SpriteSheetPtr sheet) : rt_(rt), sheet_(std::move(sheet)) {}
  void create(const SceneEvent&) override {
    view()->insert(background(rt_, {0.55f, 0.8f, 1, 1}, {0.1f, 0.2f, 0.55f, 1}, GradientDirection::down));
    auto card = Rect::create(420, 220, 28);
    card->x = 480;
    card->y = 210;
    card->setFillGradient({1, 1, 1, 1}, {0.85f, 0.9f, 1, 1});
    card->strokeWidth = 6;
    card->setStrokeColor({0.84f, 0.05f, 0.14f, 1});
    view()->insert(card);
    for (int i = 0; i < 3; ++i) {
      auto c = Circle::create(40 + 10 * i);
      c->x = 180 + 300 * i;
      c->y = 520;
      c->setFillColor({1, 0.4f + 0.2f * i, 0.2f, 1});
      c->strokeWidth = 4;
      c->setStrokeColor({1, 1, 1, 1});
      view()->insert(c);
    }
    int n = std::min(sheet_->frameCount(), 8);
    for (int i = 0; i < n; ++i) {
      auto s = Sprite::create(sheet_, i + 1);
      float size = std::max(s->width(), s->height());
      // Scaling by the longer side keeps the proportions: a 160 by 40 frame gets 0.5 and becomes
      // 80 by 20. A frame of size zero keeps scale 1 instead of dividing by zero.
      float fit = size > 0 ? 80 / size : 1;
      s->xScale = s->yScale = fit;
      // Centres the row on 480 for any count: eight sprites run from 147.5 to 812.5, and a single
      // one sits at 480.
      s->x = 480 + (i - (n - 1) / 2.f) * 95;
      s->y = 360;
      spinners_.push_back(s);
      view()->insert(s);
    }
  }
  void show(const SceneEvent& e) override {
    // Reacts to one phase only, so the other phases of a showing don't start a second set of
    // tweens.
    if (e.phase != ScenePhase::did) return;
    // The target is relative to the current angle, so a sprite already at 360 turns on to 720; a
    // fixed target of 360 would leave it still.
    for (auto& s : spinners_) rt_.tweens().to(s, {{"rotation", s->rotation + 360}}, {.time = 2000});
  }

 private:
  Runtime& rt_;
  SpriteSheetPtr sheet_;
  std::vector<SpritePtr> spinners_;
};

// Scene two: a horizontal gradient and a tinted grid of sprites.
class SpritesScene : public Scene {
 public:
  SpritesScene(Runtime& rt, SpriteSheetPtr sheet) : rt_(rt), sheet_(std::move(sheet)) {}
  void create(const SceneEvent&) override {
    view()->insert(background(rt_, {1, 0.9f, 0.5f, 1}, {0.95f, 0.35f, 0.45f, 1}, GradientDirection::right));
    int frames = sheet_->frameCount();
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 6; ++col) {
        // Frame numbers start at 1 and wrap when the grid has more cells than the sheet has
        // frames: with four frames, row 1, column 0 is cell 6 and shows frame 3.
        auto s = Sprite::create(sheet_, 1 + (row * 6 + col) % frames);
        float size = std::max(s->width(), s->height());
        s->xScale = s->yScale = size > 0 ? 90 / size : 1;
        s->x = 130 + col * 140;
        s->y = 150 + row * 170;
        // Each cell is turned 15 degrees further than the one before, from 0 up to 255 in the
        // last.
        s->rotation = (row * 6 + col) * 15.f;
        if (row == 1) s->setFillColor({1, 1, 1, 0.6f});
        view()->insert(s);
      }
  }

 private:
  Runtime& rt_;
  SpriteSheetPtr sheet_;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path headlessDir, assets = TINSEL_ASSET_DIR;
  std::string sheetPath = "snow/snow.png";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option given last without its value fails this test and ends in the usage message, with
    // exit code 2.
    if (arg == "--headless" && i + 1 < argc)
      headlessDir = argv[++i];
    else if (arg == "--assets" && i + 1 < argc)
      assets = argv[++i];
    else if (arg == "--sheet" && i + 1 < argc)
      sheetPath = argv[++i];
    else {
      std::fprintf(stderr, "usage: tinsel_demo [--headless DIR] [--assets DIR] [--sheet PATH.png]\n");
      return 2;
    }
  }
  bool headless = !headlessDir.empty();
  Runtime rt({.mode = headless ? RuntimeMode::headless : RuntimeMode::windowed,
              .title = "Tinsel engine demo",
              .assetRoot = assets});
  SpriteSheetPtr sheet = loadSpriteSheet(sheetPath);
  // A sheet that can't be loaded is replaced by the drawn discs, so the demo also runs without the
  // asset tree.
  if (!sheet) sheet = builtInSheet();

  // Both factories capture rt and sheet by reference and run when a scene is needed, so these
  // locals must stay alive as long as scenes can be created.
  rt.scenes().registerScene("shapes", [&] { return std::make_shared<ShapesScene>(rt, sheet); });
  rt.scenes().registerScene("sprites", [&] { return std::make_shared<SpritesScene>(rt, sheet); });
  rt.scenes().gotoScene("shapes");

  if (headless) {
    std::filesystem::create_directories(headlessDir);
    rt.advance(500);
    bool ok = rt.saveScreenshot(headlessDir / "demo-1-shapes.png");
    rt.scenes().gotoScene("sprites", {.effect = SceneEffect::slideLeft, .time = 500});
    // Half of the 500 ms slide, so the second picture shows both scenes; the 300 ms that follow
    // end 50 ms after the slide does.
    rt.advance(250);
    // The save stands left of && so that it is still attempted after an earlier failure, while ok
    // stays false.
    ok = rt.saveScreenshot(headlessDir / "demo-2-sliding.png") && ok;
    rt.advance(300);
    ok = rt.saveScreenshot(headlessDir / "demo-3-sprites.png") && ok;
    std::printf("%s: three screenshots in %s\n", ok ? "done" : "failed", headlessDir.string().c_str());
    return ok ? 0 : 1;
  }

  // Windowed: a tap slides to the other scene.
  rt.input().addGlobalTouchListener([&](const TouchEvent& e) {
    // Taps during a slide are ignored, so a new transition can't begin before the running one has
    // ended.
    if (e.phase != TouchPhase::ended || rt.scenes().isTransitioning()) return true;
    bool toSprites = rt.scenes().currentSceneName() == "shapes";
    rt.scenes().gotoScene(
        toSprites ? "sprites" : "shapes",
        {.effect = toSprites ? SceneEffect::slideLeft : SceneEffect::slideRight, .time = 500});
    return true;
  });
  rt.input().addKeyListener([&](const KeyEvent& e) {
    if (e.keyName == "back" && e.phase == KeyPhase::up) rt.requestQuit();
    return true;
  });
  return rt.run();
}
