// Checks song 1's end-to-end run: its display trees and screenshots (the simulator's "s" key
// writes both) and its captured mix.
//   e2e_song1_check state TREE.json                  prints the scene's name, the program's ms, the
//                                                    mix's length (s) and the stream underruns
//   e2e_song1_check find TREE.json NAME              prints NAME's window pixel (centre), its shown
//                                                    alpha, its height, its scale and animation
//   e2e_song1_check scene SHOT TREE ASSETS           the sky, the landscape and the snowman show
//   e2e_song1_check snow SHOT TREE ASSETS            snow falls over the sky and the far hills
//   e2e_song1_check menu SHOT FIRST_MENU             the menu's background is back
//   e2e_song1_check audio MIX ASSETS ON0 ON1 TAP0 TAP1 N HOME0 HOME1 UNDERRUNS
//                                                    the song starting in [ON0, ON1], action N's
//                                                    sound in [TAP0, TAP1], the scene sound in
//                                                    [HOME0, HOME1], then quiet but the menu's music
// Times are seconds of mix, as the program wrote them beside the pictures taken before and after
// each act. Exit status 0 when the check holds; every finding is printed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/texture.hpp"
#include "tests/support/mix_analysis.hpp"

namespace {

using nlohmann::json;
using namespace mix_analysis;

int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

std::optional<json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

struct Screen {
  float scale = 1, originX = 0, originY = 0;
  int px(float x) const { return static_cast<int>(std::lround((x - originX) * scale)); }
  int py(float y) const { return static_cast<int>(std::lround((y - originY) * scale)); }
  static Screen of(const json& tree) {
    const json& s = tree.at("screen");
    return {s.at("scale"), s.at("originX"), s.at("originY")};
  }
};

// The first visible object named `name`, with the alpha it is shown at.
std::optional<std::pair<json, float>> find(const json& node, const std::string& name, float alpha = 1) {
  if (!node.value("visible", true)) return std::nullopt;
  alpha *= node.value("alpha", 1.0f);
  if (node.value("name", "") == name) return std::pair{node, alpha};
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (auto found = find(child, name, alpha)) return found;
  return std::nullopt;
}

double colourDistance(const engine::Color& a, const engine::Color& b) {
  return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
}

engine::Color mix(const engine::Color& over, const engine::Color& under) {
  const float a = over.a;
  return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

// What the scene's backdrop shows at a content point: the sky's gradient under the far hills
// (bg2) under the near hills (bg1), placed as the scene places them on a 1136 × 640 screen.
struct Backdrop {
  engine::Picture bg1, bg2;
  // The screen frame of a 1136-wide window: the content's visible edges.
  static constexpr float topY = 0, bottomY = 640, halfW = 480, physicalHeight = 640;
  static constexpr float width = 1140;
  static constexpr float bg2Height = 512.0f * (2048.0f / 1715.0f) / 1296.0f * 720.0f;
  static constexpr float bg1Height = 381.0f / 1296.0f * 720.0f;

  static std::optional<Backdrop> load(const std::string& assets) {
    Backdrop b{engine::loadPicture(assets + "/song1/images/bg1.png"),
               engine::loadPicture(assets + "/song1/images/bg2.png")};
    if (b.bg1.isEmpty() || b.bg2.isEmpty()) return std::nullopt;
    return b;
  }
  static engine::Color sky(float y) {
    const float t = std::clamp((y - topY) / (0.6f * physicalHeight), 0.0f, 1.0f);
    return {(104 + t * (242 - 104)) / 255, (211 + t * (252 - 211)) / 255, (227 + t * (253 - 227)) / 255, 1};
  }
  static std::optional<engine::Color> layer(const engine::Picture& p, float x, float y, float bottom, float h) {
    const float u = (x - (halfW - width / 2)) / width, v = (y - (bottom - h)) / h;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return std::nullopt;
    return p.pixel(static_cast<int>(u * static_cast<float>(p.width)), static_cast<int>(v * static_cast<float>(p.height)));
  }
  engine::Color at(float x, float y) const {
    engine::Color c = y < topY + 0.6f * physicalHeight ? sky(y) : engine::Color{1, 1, 1, 0};
    if (auto far = layer(bg2, x, y, bottomY - 135, bg2Height)) c = mix(*far, c);
    if (auto near = layer(bg1, x, y, bottomY, bg1Height)) c = mix(*near, c);
    return c;
  }
};

struct Box {
  float x0, y0, x1, y1;
  bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box boundsOf(const json& tree, const std::string& name) {
  auto found = find(tree.at("stage"), name);
  if (!found) return {0, 0, 0, 0};
  const auto& b = found->first["bounds"];
  return {b[0], b[1], b[2], b[3]};
}

int state(const json& tree) {
  std::cout << tree.value("scene", "") << " " << std::lround(tree.value("timeMs", 0.0)) << " "
            << tree.value("mixSeconds", 0.0) << " " << tree.value("streamUnderruns", 0) << "\n";
  return 0;
}

int locate(const json& tree, const std::string& name) {
  auto found = find(tree.at("stage"), name);
  if (!found) return fail(name + " is not on the stage");
  const auto& [node, alpha] = *found;
  const auto& b = node["bounds"];
  const Screen screen = Screen::of(tree);
  const float cx = (b[0].get<float>() + b[2].get<float>()) / 2, cy = (b[1].get<float>() + b[3].get<float>()) / 2;
  std::cout << screen.px(cx) << " " << screen.py(cy) << " " << alpha << " "
            << b[3].get<float>() - b[1].get<float>() << " " << node.value("xScale", 1.0) << " "
            << node.value("animation", "-") << "\n";
  return 0;
}

int checkScene(const engine::Picture& shot, const json& tree, const std::string& assets) {
  const auto backdrop = Backdrop::load(assets);
  if (!backdrop) return fail("no landscape pictures");
  const Screen screen = Screen::of(tree);
  const Box snowman = boundsOf(tree, "snowman");
  if (snowman.x1 <= snowman.x0) return fail("no snowman on the stage");
  // The backdrop beside the snowman, below the picker's arrows, above the words.
  double diff = 0;
  int n = 0;
  for (float y = 100; y < 560; y += 4)
    for (float x = 240; x < 720; x += 4) {
      if (snowman.contains(x, y)) continue;
      diff += colourDistance(shot.pixel(screen.px(x), screen.py(y)), backdrop->at(x, y));
      ++n;
    }
  diff /= std::max(n, 1);
  // The snowman's middle is snow-white where the backdrop is not.
  int white = 0, samples = 0;
  for (float y = snowman.y0 + (snowman.y1 - snowman.y0) * 0.55f; y < snowman.y1 - 10; y += 3)
    for (float x = (snowman.x0 + snowman.x1) / 2 - 20; x < (snowman.x0 + snowman.x1) / 2 + 20; x += 3) {
      const auto c = shot.pixel(screen.px(x), screen.py(y));
      white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      ++samples;
    }
  std::cout << "backdrop difference " << diff << ", snowman white " << white << " of " << samples << "\n";
  int failures = 0;
  if (diff > 0.08) failures += fail("the sky and the landscape do not show");
  if (white * 2 < samples) failures += fail("the snowman does not stand there");
  return failures;
}

int checkSnow(const engine::Picture& shot, const json& tree, const std::string& assets) {
  const auto backdrop = Backdrop::load(assets);
  if (!backdrop) return fail("no landscape pictures");
  const Screen screen = Screen::of(tree);
  const Box snowman = boundsOf(tree, "snowman");
  // The sky and the far hills, between the top controls and the near hills.
  int flakes = 0, n = 0;
  double diff = 0;
  for (float y = 120; y < 380; y += 1)
    for (float x = -60; x < 1020; x += 1) {
      if (snowman.contains(x, y)) continue;
      const auto expected = backdrop->at(x, y), seen = shot.pixel(screen.px(x), screen.py(y));
      const double d = colourDistance(seen, expected);
      diff += d;
      ++n;
      flakes += d > 0.08 && seen.r > expected.r + 0.05f;
    }
  diff /= std::max(n, 1);
  std::cout << "sky difference " << diff << ", " << flakes << " snow pixels\n";
  int failures = 0;
  if (diff > 0.05) failures += fail("the sky and the far hills do not show");
  if (flakes < 100) failures += fail("no snow falls");
  return failures;
}

int checkMenu(const engine::Picture& shot, const engine::Picture& first) {
  // The background beside the signs, below the Parents button: the window's left 108 pixels.
  double sum = 0;
  int n = 0;
  for (int y = 80; y < 620; y += 3)
    for (int x = 2; x < 108; x += 3) {
      sum += colourDistance(shot.pixel(x, y), first.pixel(x, y));
      ++n;
    }
  const double diff = sum / n;
  std::cout << "menu background difference " << diff << "\n";
  return diff > 0.04 ? fail("the menu is not back") : 0;
}

// Where in the mix each moment of the tour lies, in seconds of mix: the picture before the act
// and the picture after it (the program writes the mix's length beside each), so that a busy
// machine only widens the spans. A sound started just before a picture begins at most one
// device buffer after the mix's length then.
struct Span {
  double from, to;
  long first() const { return std::lround(from * 100); }
  long last() const { return std::lround(to * 100) + 20; }
};

int checkAudio(const std::string& mixPath, const std::string& assets, Span entering, Span tapping, int action,
               Span leaving, int underruns) {
  const auto mixed = Sound::read(mixPath), song = Sound::read(assets + "/song1/music/song.mp3"),
             effect = Sound::read(assets + "/song1/sfx/" + std::to_string(action) + ".mp3"),
             scene = Sound::read(assets + "/menu/sfx/start.mp3");
  if (mixed.mono.empty() || song.mono.empty() || effect.mono.empty() || scene.mono.empty())
    return fail("cannot read the mix or the sounds");
  const auto m = mixed.envelope(), s = song.envelope(), fx = effect.envelope(), sc = scene.envelope();
  int failures = 0;

  // The song starts once the scene is on screen: after the tap on the sign, before the picker showed.
  const auto [start, startCorr] = bestMatch(m, s, entering.first(), entering.last(), 250);
  std::cout << "song starts at " << start / 100.0 << " s (between " << entering.from << " and " << entering.to
            << "), correlation " << startCorr << "\n";
  if (startCorr < 0.85) failures += fail("the song does not start when the scene is on screen");

  // Home: the scene sound, between the tap on home and the menu showing again.
  const long sceneLen = static_cast<long>(sc.size()), tail = 200;
  const auto [home, sceneCorr] = bestMatch(m, sc, leaving.first(), leaving.last(), sceneLen);
  std::cout << "scene sound at " << home / 100.0 << " s (between " << leaving.from << " and " << leaving.to
            << "), correlation " << sceneCorr << "\n";
  if (sceneCorr < 0.8) failures += fail("the scene sound does not play at home");

  // The action's sound over the song, after the tap: what the mix holds beyond the song.
  std::vector<double> beyond(m.size(), 0.0);
  for (size_t i = 0; i < m.size(); ++i) {
    const long k = static_cast<long>(i) - start;
    const double under = k >= 0 && k < static_cast<long>(s.size()) ? s[static_cast<size_t>(k)] : 0.0;
    beyond[i] = std::sqrt(std::max(0.0, m[i] * m[i] - under * under));
  }
  const long fxLen = std::min<long>(static_cast<long>(fx.size()), 150);
  const auto [heard, fxCorr] = bestMatch(beyond, fx, tapping.first(), tapping.last(), fxLen);
  const double level = rms(beyond, heard, heard + fxLen);
  std::cout << "action " << action << " sound at " << heard / 100.0 << " s (between " << tapping.from << " and "
            << tapping.to << "), correlation " << fxCorr << ", level " << level << "\n";
  if (fxCorr < 0.7 || level < 0.3 * rms(fx, 0, fxLen)) failures += fail("the action's sound does not follow the tap");

  // The song plays on until home. A second of it may only drop out where the program reported that
  // its stream starved (a machine too busy to decode ahead), never otherwise.
  int seconds = 0, dropouts = 0;
  for (long t = start; t + 100 <= home - 10; t += 100, ++seconds)
    dropouts += rms(m, t, t + 100) < 0.5 * rms(s, t - start, t - start + 100);
  std::cout << seconds << " seconds of song before home, " << dropouts << " drop out, " << underruns
            << " stream underruns\n";
  if (seconds < 5 || dropouts > underruns) failures += fail("the song does not play until home");

  // After the scene sound the song is gone: no more than the menu's music fading in is heard.
  const auto menu = Sound::read(assets + "/menu/music/main.mp3").envelope();
  const long after = home + sceneLen, span = 60;
  if (after + tail > static_cast<long>(m.size())) return failures + fail("the mix ends too soon after home");
  const double ramp = ((after - home) + span / 2.0) / 400.0;
  const double rest = rms(m, after, after + span);
  const double fadingMenu = rms(menu, 0, static_cast<long>(menu.size())) * std::min(1.0, ramp);
  const double followsSong = correlation(m, after, s, after - start, tail);
  std::cout << "after the scene sound: level " << rest << " (the fading menu music about " << fadingMenu
            << "), the next two seconds follow the song " << followsSong << "\n";
  if (followsSong > 0.6) failures += fail("the song goes on after home");
  if (rest > 1.5 * fadingMenu + 0.002) failures += fail("more than the scene sound and the menu's music is heard");
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && (args[0] == "state" || args[0] == "find")) {
    auto tree = readJson(args[1]);
    if (!tree) return fail("cannot read " + args[1]);
    if (args[0] == "state") return state(*tree);
    if (args.size() == 3) return locate(*tree, args[2]);
  }
  if (args.size() == 4 && (args[0] == "scene" || args[0] == "snow")) {
    const auto shot = engine::loadPicture(args[1]);
    auto tree = readJson(args[2]);
    if (shot.isEmpty() || !tree) return fail("cannot read " + args[1] + " or " + args[2]);
    return (args[0] == "scene" ? checkScene(shot, *tree, args[3]) : checkSnow(shot, *tree, args[3])) ? 1 : 0;
  }
  if (args.size() == 3 && args[0] == "menu") {
    const auto shot = engine::loadPicture(args[1]), first = engine::loadPicture(args[2]);
    if (shot.isEmpty() || first.isEmpty()) return fail("cannot read the menu shots");
    return checkMenu(shot, first) ? 1 : 0;
  }
  if (args.size() == 11 && args[0] == "audio") {
    auto span = [&](size_t i) { return Span{std::stod(args[i]), std::stod(args[i + 1])}; };
    return checkAudio(args[1], args[2], span(3), span(5), std::stoi(args[7]), span(8), std::stoi(args[10])) ? 1 : 0;
  }
  std::cerr << "usage: see the top of e2e_song1_check.cpp\n";
  return 2;
}
