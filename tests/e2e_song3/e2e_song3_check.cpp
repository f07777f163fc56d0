// Checks song 3's end-to-end run: its screenshots (a 1136 × 640 window showing the 960 × 640
// content area 88 pixels in, one pixel a unit) and its captured mix.
//   e2e_song3_check scene SHOT ASSETS              the bare tree inside, the tabs and the box
//   e2e_song3_check ornament SHOT ASSETS X Y       ornament 1 hangs on the tree at X, Y
//   e2e_song3_check snow SHOT ASSETS               the outside backdrop with snow over its sky
//   e2e_song3_check menu SHOT FIRST_MENU           the menu's background is back
//   e2e_song3_check audio MIX ASSETS TAP ON HOME BACK
//                                                  the song starts between TAP and ON, plays on and
//                                                  stops at home, its sound between HOME and BACK
//                                                  (seconds of mix, as the program wrote them in the
//                                                  trees before and after each act)
// Exit status 0 when the check holds; every finding is printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/songdata/song3Tree.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/support/mix_analysis.hpp"

namespace {

constexpr float originX = -88;  // content x of the window's left edge

int px(float x) {
  return static_cast<int>(std::lround(x - originX));
}
int py(float y) {
  return static_cast<int>(std::lround(y));
}

int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

double colourDistance(const engine::Color& a, const engine::Color& b) {
  return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
}

// Mean difference (0..1) between the shot over a content box and `reference(u, v)` (u, v in
// 0..1 across the box), sampled over the box's inner part [lo, hi].
double difference(const engine::Picture& shot, float x0, float y0, float x1, float y1,
                  const std::function<engine::Color(double, double)>& reference, double lo = 0.25,
                  double hi = 0.75, const std::function<bool(const engine::Color&)>& counts = {}) {
  double sum = 0;
  int n = 0;
  for (double v = lo; v <= hi; v += 0.01)
    for (double u = lo; u <= hi; u += 0.01) {
      const engine::Color ref = reference(u, v);
      if (ref.a < 0.9 || (counts && !counts(ref))) continue;  // transparent parts show what lies behind
      const auto x = static_cast<float>(x0 + u * (x1 - x0)), y = static_cast<float>(y0 + v * (y1 - y0));
      sum += colourDistance(shot.pixel(px(x), py(y)), ref);
      ++n;
    }
  return n > 20 ? sum / n : 1;
}

// A picture file stretched over a content box.
std::function<engine::Color(double, double)> stretched(const engine::Picture& picture) {
  return [&picture](double u, double v) {
    return picture.pixel(static_cast<int>(u * picture.width), static_cast<int>(v * picture.height));
  };
}

// A frame of a sheet over its content box.
struct SheetPicture {
  engine::Picture pixels;
  std::optional<engine::SheetDescriptor> info;
  float scale = 1;
  static SheetPicture load(const std::string& assets, const std::string& sheet) {
    SheetPicture s;
    s.pixels = engine::loadPicture(assets + "/" + sheet + ".png");
    s.info = engine::loadSheetDescriptor(assets + "/" + sheet + ".json");
    if (s.info && s.info->getSheet().sheetContentWidth > 0)
      s.scale = static_cast<float>(s.pixels.width) / static_cast<float>(s.info->getSheet().sheetContentWidth);
    return s;
  }
  const engine::SheetFrame* frame(std::string_view name) const {
    auto number = info ? info->getFrameIndex(name) : std::nullopt;
    return number ? &info->getSheet().frames[static_cast<size_t>(*number - 1)] : nullptr;
  }
  std::function<engine::Color(double, double)> over(const engine::SheetFrame& f) const {
    return [this, &f](double u, double v) {
      return pixels.pixel(static_cast<int>((f.x + u * f.width) * scale),
                          static_cast<int>((f.y + v * f.height) * scale));
    };
  }
};

// The tree picture's box (as the scene places it on the 960 × 640 content) and the backdrop's.
namespace tree = app::songdata::song3Tree;
constexpr float treeX0 = static_cast<float>(480 - tree::shownWidth / 2),
                treeY0 = static_cast<float>(320 + tree::pictureBelow - tree::shownHeight / 2),
                treeX1 = static_cast<float>(480 + tree::shownWidth / 2),
                treeY1 = static_cast<float>(320 + tree::pictureBelow + tree::shownHeight / 2);
constexpr float backX0 = -90, backY0 = -40, backX1 = 1050, backY1 = 680;

int checkScene(const engine::Picture& shot, const std::string& assets) {
  int failures = 0;
  const auto tree = engine::loadPicture(assets + "/song3/images/tree-inside.png");
  if (tree.isEmpty()) return fail("no tree picture");
  const double treeDiff = difference(shot, treeX0, treeY0, treeX1, treeY1, stretched(tree), 0.3, 0.7);
  std::cout << "tree difference " << treeDiff << "\n";
  if (treeDiff > 0.06) failures += fail("the bare tree inside does not show");

  const auto ui = SheetPicture::load(assets, "song3/images/ui");
  const auto* tab = ui.frame("icon-ornaments");
  if (!tab) return fail("no ui sheet");
  // The first tab (ornaments, chosen) stands at x 66 (stepped in 40 clear of the home button), y 80.
  const double tabDiff = difference(shot, 66 - 50, 80 - 50, 66 + 50, 80 + 50, ui.over(*tab), 0.3, 0.7);
  std::cout << "ornaments tab difference " << tabDiff << "\n";
  if (tabDiff > 0.08) failures += fail("the ornaments tab does not show");
  return failures;
}

int checkOrnament(const engine::Picture& shot, const std::string& assets, float x, float y) {
  const auto ornaments = SheetPicture::load(assets, "song3/images/ornaments");
  const auto* first = ornaments.frame("1");
  if (!first) return fail("no ornaments sheet");
  const float w = static_cast<float>(first->shownWidth()) * 0.75f,
              h = static_cast<float>(first->shownHeight()) * 0.75f;
  const double diff =
      difference(shot, x - w / 2, y - h / 2, x + w / 2, y + h / 2, ornaments.over(*first), 0.2, 0.8);
  std::cout << "ornament difference " << diff << "\n";
  const auto tree = engine::loadPicture(assets + "/song3/images/tree-inside.png");
  const double bare = difference(
      shot, x - w / 2, y - h / 2, x + w / 2, y + h / 2,
      [&](double u, double v) {
        const double tx = (x - w / 2 + u * w - treeX0) / (treeX1 - treeX0),
                     ty = (y - h / 2 + v * h - treeY0) / (treeY1 - treeY0);
        return tree.pixel(static_cast<int>(tx * tree.width), static_cast<int>(ty * tree.height));
      },
      0.2, 0.8);
  std::cout << "bare tree there " << bare << "\n";
  if (diff > 0.08) return fail("ornament 1 does not hang at the drop point");
  if (bare < 0.1) return fail("the drop point still shows the bare tree");
  return 0;
}

int checkSnow(const engine::Picture& shot, const std::string& assets) {
  const auto backdrop = engine::loadPicture(assets + "/song3/images/bg-outside.png");
  const auto tree = engine::loadPicture(assets + "/song3/images/tree-outside.png");
  if (backdrop.isEmpty() || tree.isEmpty()) return fail("no outside pictures");
  auto at = [](const engine::Picture& p, float x, float y, float x0, float y0, float x1, float y1) {
    return p.pixel(static_cast<int>((x - x0) / (x1 - x0) * static_cast<float>(p.width)),
                   static_cast<int>((y - y0) / (y1 - y0) * static_cast<float>(p.height)));
  };
  auto white = [](const engine::Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  // Between the tabs and the box, below the top controls and above the words; the ornament and
  // the scene button are left out. Snow falls behind the tree and in front of everything.
  int snowPixels = 0, samples = 0;
  double diff = 0;
  for (float y = 130; y < 540; y += 1)
    for (float x = 120; x < 835; x += 1) {
      if (std::abs(x - 480) < 60 && std::abs(y - 300) < 60) continue;
      const auto t = at(tree, x, y, treeX0, treeY0, treeX1, treeY1);
      if (t.a > 0.1f && t.a < 0.9f) continue;  // the tree's soft edge
      const auto expected = t.a >= 0.9f ? t : at(backdrop, x, y, backX0, backY0, backX1, backY1);
      const auto seen = shot.pixel(px(x), py(y));
      snowPixels += white(seen) && !white(expected);
      diff += colourDistance(seen, expected);
      ++samples;
    }
  diff /= samples;
  std::cout << "outside difference " << diff << ", " << snowPixels
            << " snow-white pixels over the pictures\n";
  int failures = 0;
  if (diff > 0.06) failures += fail("the outside backdrop and tree do not show");
  if (snowPixels < 150) failures += fail("no snow falls");
  return failures;
}

int checkMenu(const engine::Picture& shot, const engine::Picture& first) {
  // The background beside the signs, below the Parents button.
  double sum = 0;
  int n = 0;
  for (float y = 80; y < 620; y += 3)
    for (float x = -86; x < 20; x += 3) {
      sum += colourDistance(shot.pixel(px(x), py(y)), first.pixel(px(x), py(y)));
      ++n;
    }
  const double diff = sum / n;
  std::cout << "menu background difference " << diff << "\n";
  return diff > 0.04 ? fail("the menu is not back") : 0;
}

// ---- audio ----

using mix_analysis::bestMatch;
using mix_analysis::correlation;
using mix_analysis::rms;
using mix_analysis::Sound;

int checkAudio(const std::string& mixPath, const std::string& assets, double tapS, double onS, double homeS,
               double backS) {
  const auto mix = Sound::read(mixPath), song = Sound::read(assets + "/song3/music/song.mp3"),
             scene = Sound::read(assets + "/menu/sfx/start.mp3");
  if (mix.mono.empty() || song.mono.empty() || scene.mono.empty())
    return fail("cannot read the mix or the sounds");
  const auto m = mix.envelope(), s = song.envelope(), sc = scene.envelope();
  int failures = 0;

  // Each moment is looked for between the mix lengths the program wrote in the trees taken just
  // before the act and once its outcome was on screen. The song starts when the scene is on
  // screen: its opening (heard alone, before the child plays) lies between the tap on the sign
  // and the box resting at its top.
  const long tap = std::lround(tapS * 100), on = std::lround(onS * 100);
  const auto [start, startCorr] = bestMatch(m, s, tap, on, 250);
  std::cout << "song starts at " << start / 100.0 << " s (between the tap at " << tapS << " s and the box at rest at "
            << onS << " s), correlation " << startCorr << "\n";
  if (startCorr < 0.85) failures += fail("the song does not start when the scene is on screen");

  // Home: the scene sound, between the tap on home and the menu back on screen.
  const long sceneLen = static_cast<long>(sc.size());
  const auto [home, sceneCorr] = bestMatch(m, sc, std::lround(homeS * 100), std::lround(backS * 100), sceneLen);
  std::cout << "scene sound at " << home / 100.0 << " s (between " << homeS << " and " << backS
            << " s), correlation " << sceneCorr << "\n";
  if (sceneCorr < 0.8) failures += fail("the scene sound does not play at home");

  // It plays on until home: it never drops out, and most seconds follow it (the child's effects
  // mix into the others).
  int seconds = 0, following = 0, dropouts = 0;
  for (long t = start; t + 100 <= home - 10; t += 100, ++seconds) {
    const double c = correlation(m, t, s, t - start, 100);
    following += c > 0.8;
    dropouts += rms(m, t, t + 100) < 0.5 * rms(s, t - start, t - start + 100);
    if (std::getenv("E2E_DEBUG")) std::cout << "  " << t / 100.0 << " s: " << c << "\n";
  }
  std::cout << following << " of " << seconds << " seconds follow the song, " << dropouts << " drop out\n";
  if (seconds < 5 || following * 2 < seconds || dropouts > 0)
    failures += fail("the song does not play until home");

  // After the scene sound the song is gone: what is heard is no more than the menu's music fading
  // in from silence over 4000 ms as the menu comes back (it goes on from where it was).
  const auto menu = Sound::read(assets + "/menu/music/main.mp3").envelope();
  const long after = home + sceneLen, span = 60;
  const double ramp = ((after - home) + span / 2.0) / 400.0;
  const double rest = rms(m, after, after + span);
  const double fadingMenu = rms(menu, 0, static_cast<long>(menu.size())) * std::min(1.0, ramp);
  // Had the song gone on, the two seconds after the scene sound would follow it as the seconds
  // before home did. (Shorter spans say little: the menu's fading-in ramp matches any rising phrase.)
  const long tail = 200;
  if (after + tail > static_cast<long>(m.size())) return failures + fail("the mix ends too soon after home");
  const double followsSong = correlation(m, after, s, after - start, tail);
  std::cout << "after the scene sound: level " << rest << " (the fading menu music about " << fadingMenu
            << "), the next two seconds follow the song " << followsSong << "\n";
  if (followsSong > 0.6) failures += fail("the song goes on after home");
  if (rest > 1.5 * fadingMenu + 0.002)
    failures += fail("more than the scene sound and the menu's music is heard after home");
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] != "audio") {
    const auto shot = engine::loadPicture(args[1]);
    if (shot.isEmpty()) return fail("cannot read " + args[1]);
    if (args[0] == "scene" && args.size() == 3) return checkScene(shot, args[2]) ? 1 : 0;
    if (args[0] == "ornament" && args.size() == 5)
      return checkOrnament(shot, args[2], std::stof(args[3]), std::stof(args[4])) ? 1 : 0;
    if (args[0] == "snow" && args.size() == 3) return checkSnow(shot, args[2]) ? 1 : 0;
    if (args[0] == "menu" && args.size() == 3) {
      const auto first = engine::loadPicture(args[2]);
      if (first.isEmpty()) return fail("cannot read " + args[2]);
      return checkMenu(shot, first) ? 1 : 0;
    }
  }
  if (args.size() == 7 && args[0] == "audio")
    return checkAudio(args[1], args[2], std::stod(args[3]), std::stod(args[4]), std::stod(args[5]),
                      std::stod(args[6]))
               ? 1
               : 0;
  std::cerr << "usage: see the top of e2e_song3_check.cpp\n";
  return 2;
}
