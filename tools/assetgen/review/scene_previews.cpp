// Scene previews drawn by the app itself: the headless app (the scenario tests' harness, with
// headless pixels) is driven to each built scene as a child would reach it, and its screen is
// saved as preview_<name>.png. What the picture shows is what the scene places, so no layout is
// typed twice; song scenes join as they are registered.
//
//   scene_previews OUT_DIR
//
// Scenes that are not built yet keep the studio's composed previews (ASSETGEN_PREVIEW).

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/menuScene.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/gfx/texture.hpp"

namespace {

namespace fs = std::filesystem;
using app::testing::AppHarness;

constexpr int kScreenWidth = 1136, kScreenHeight = 640;

struct Staging {
  std::string name;
  std::function<bool(AppHarness&)> reach;  ///< from start-up to what the picture shows
};

app::testing::HarnessOptions headlessOptions() {
  return {.screenWidth = kScreenWidth, .screenHeight = kScreenHeight, .mode = engine::RuntimeMode::headless};
}

bool enterSong(AppHarness& h, int sign) {
  if (!h.advanceToMenu()) return false;
  h.tap(h.find("sign" + std::to_string(sign)));
  const std::string scene = app::menuScene::songSceneName(sign - 1);
  return h.advanceUntil([&] { return h.currentScene() == scene; }, 3000) &&
         h.advanceUntil([&] { return !h.runtime().scenes().isTransitioning(); }, 2000);
}

// The topmost item of song 3's box that stands inside the box's window.
engine::DisplayObjectPtr firstBoxItem(AppHarness& h) {
  for (const auto& item : h.findAll("boxItem")) {
    const engine::Point p = AppHarness::centreOf(item);
    if (AppHarness::isShown(item) && p.y > 90 && p.y < 560) return item;
  }
  return nullptr;
}

// Song 3 decorated as a child would: one of each cover, two gifts, ornaments pulled onto the tree.
bool decorateSong3(AppHarness& h) {
  if (!enterSong(h, 3)) return false;
  h.advance(2600);  // the box glides back to its top
  const auto tabs = h.findAll("tree");
  if (tabs.size() != 5) return false;
  auto chooseTab = [&](size_t tab) {
    h.tap(tabs[tab]);
    h.advance(1200);
  };
  for (size_t tab : {1, 2, 3}) {  // lights, tree wraps, tree tops: a tap puts them on the tree
    chooseTab(tab);
    if (auto item = firstBoxItem(h)) h.tap(item);
    h.advance(700);
  }
  chooseTab(4);  // gifts: a tap puts one under the tree
  for (int gift = 0; gift < 2; ++gift) {
    if (auto item = firstBoxItem(h)) h.tap(item);
    h.advance(700);
  }
  chooseTab(0);
  for (engine::Point to : {engine::Point{430, 200}, {560, 300}, {360, 420}, {520, 450}}) {
    auto item = firstBoxItem(h);
    if (!item) break;
    const engine::Point from = AppHarness::centreOf(item);
    h.touchDown(from.x, from.y);
    h.advance(20);
    h.touchMove(from.x - 20, from.y);  // sideways: out of the box
    for (int step = 1; step <= 6; ++step) {
      h.advance(20);
      const float t = static_cast<float>(step) / 6;
      h.touchMove(from.x - 20 + (to.x - from.x + 20) * t, from.y + (to.y - from.y) * t);
    }
    h.touchUp(to.x, to.y);
    h.advance(700);
  }
  return true;
}

std::vector<Staging> stagings(const std::vector<int>& builtSongs) {
  std::vector<Staging> all = {
      {"menu", [](AppHarness& h) { return h.advanceToMenu() && (h.advance(1000), true); }},
      {"parents",
       [](AppHarness& h) {
         if (!h.advanceToMenu()) return false;
         h.advance(600);  // the Parents button has slid in
         const engine::Point p = AppHarness::centreOf(h.find("parentsButton"));
         h.hold(p.x, p.y, 1800);
         h.advance(500);
         return h.overlayName() == "parentsOverlay";
       }},
  };
  for (int sign : builtSongs) {
    if (sign != 3) {
      all.push_back({"song" + std::to_string(sign), [sign](AppHarness& h) {
                       return enterSong(h, sign) && (h.advance(3000), true);
                     }});
      continue;
    }
    all.push_back({"song3-inside", decorateSong3});
    all.push_back({"song3-outside", [](AppHarness& h) {
                     if (!decorateSong3(h)) return false;
                     h.tap(h.find("sceneOutside"));
                     h.advance(2500);  // the snow has started falling
                     return true;
                   }});
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scene_previews OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  std::vector<int> builtSongs;
  {
    AppHarness probe;
    builtSongs = probe.builtSongs();
  }
  int failures = 0;
  for (const Staging& staging : stagings(builtSongs)) {
    AppHarness h(headlessOptions());
    const fs::path file = out / ("preview_" + staging.name + ".png");
    if (!staging.reach(h) || !engine::savePng(h.runtime().screenshot(), file)) {
      std::fprintf(stderr, "scene previews: could not stage %s\n", staging.name.c_str());
      ++failures;
      continue;
    }
    std::printf("scene previews: %s\n", file.c_str());
  }
  return failures == 0 ? 0 : 1;
}
