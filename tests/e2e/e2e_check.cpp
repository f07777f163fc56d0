// Checks the end-to-end run's screenshots against the display trees the app wrote beside them.
//   e2e_check locate TREE.json NAME            prints the window pixel at the centre of NAME
//   e2e_check find TREE.json NAME              prints "X Y ALPHA WIDTH HEIGHT OWN_X OWN_Y" of the first
//                                              shown NAME (window pixels, shown opacity, its own
//                                              position in content units), or exits 1
//   e2e_check state TREE.json                  prints "SCENE OVERLAY MS MIX_SECONDS UNDERRUNS" ("-"
//                                              for no overlay)
//   e2e_check menu SHOT.png TREE.json ASSETS   the signs' frames show where the tree hangs them
//   e2e_check overlay SHOT.png TREE.json MENU.png
//                                              the panel and page show, the menu lies dimmed
// Exit status 0 when the check holds; every finding is printed.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/gfx/sheet.hpp"
#include "engine/gfx/texture.hpp"

namespace {

using nlohmann::json;

struct Screen {
  float scale = 1, originX = 0, originY = 0;
  int width = 0, height = 0;
  int barX = 0, barY = 0;  // bars left and right, above and below the shown area
  int px(float x) const { return static_cast<int>(std::lround((x - originX) * scale)) + barX; }
  int py(float y) const { return static_cast<int>(std::lround((y - originY) * scale)) + barY; }
};

std::optional<json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

Screen screenOf(const json& tree) {
  const json& s = tree.at("screen");
  return {s.at("scale"),       s.at("originX"),          s.at("originY"),         s.at("pixelWidth"),
          s.at("pixelHeight"), s.value("barX", 0), s.value("barY", 0)};
}

// The first object named `name` that is shown (visible and not transparent along its chain);
// `shownAlpha` gets the opacity it is shown at (its own times its parents').
std::optional<json> findShown(const json& node, const std::string& name, float alpha = 1,
                              float* shownAlpha = nullptr) {
  if (!node.value("visible", true)) return std::nullopt;
  alpha *= node.value("alpha", 1.0f);
  if (alpha <= 0.01f) return std::nullopt;
  if (node.value("name", "") == name) {
    if (shownAlpha) *shownAlpha = alpha;
    return node;
  }
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (auto found = findShown(child, name, alpha, shownAlpha)) return found;
  return std::nullopt;
}

// Mean absolute difference (0..1) between the screenshot inside `box` (content units) and a
// frame of the sheet stretched over that box, over the inner half of the box.
double frameDifference(const engine::Picture& shot, const Screen& screen, const float box[4],
                       const engine::Picture& sheet, const engine::SheetFrame& frame, float sheetScale) {
  double sum = 0;
  int n = 0;
  for (double v = 0.25; v <= 0.75; v += 0.01)
    for (double u = 0.25; u <= 0.75; u += 0.01) {
      const float cx = box[0] + static_cast<float>(u) * (box[2] - box[0]);
      const float cy = box[1] + static_cast<float>(v) * (box[3] - box[1]);
      const engine::Color a = shot.pixel(screen.px(cx), screen.py(cy));
      const int fx = static_cast<int>((frame.x + u * frame.width) * sheetScale);
      const int fy = static_cast<int>((frame.y + v * frame.height) * sheetScale);
      const engine::Color b = sheet.pixel(fx, fy);
      sum += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
      ++n;
    }
  return n ? sum / n : 1;
}

double spread(const engine::Picture& shot) {
  double lo = 1, hi = 0;
  for (int y = 0; y < shot.height; y += 7)
    for (int x = 0; x < shot.width; x += 7) {
      const engine::Color c = shot.pixel(x, y);
      const double l = (c.r + c.g + c.b) / 3;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  return hi - lo;
}

int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

int locate(const json& tree, const std::string& name) {
  auto node = findShown(tree.at("stage"), name);
  if (!node) return fail("no shown object " + name);
  const auto& b = (*node)["bounds"];
  const Screen s = screenOf(tree);
  std::cout << s.px((b[0].get<float>() + b[2].get<float>()) / 2) << " "
            << s.py((b[1].get<float>() + b[3].get<float>()) / 2) << "\n";
  return 0;
}

// For the tours' waits: the centre and size of a shown object in window pixels, the opacity it is
// shown at and its own position (content units, where a tween moves it).
int find(const json& tree, const std::string& name) {
  float alpha = 0;
  auto node = findShown(tree.at("stage"), name, 1, &alpha);
  if (!node) return 1;
  const auto& b = (*node)["bounds"];
  const Screen s = screenOf(tree);
  const float x0 = b[0], y0 = b[1], x1 = b[2], y1 = b[3];
  std::cout << s.px((x0 + x1) / 2) << " " << s.py((y0 + y1) / 2) << " " << alpha << " "
            << std::lround((x1 - x0) * s.scale) << " " << std::lround((y1 - y0) * s.scale) << " "
            << node->value("x", 0.0) << " " << node->value("y", 0.0) << "\n";
  return 0;
}

// The scene, the overlay ("-" for none), the program's ms, the mix's length in seconds and the
// stream underruns, as the program wrote them with the tree.
int state(const json& tree) {
  const std::string overlay = tree.value("overlay", "");
  std::cout << tree.value("scene", "") << " " << (overlay.empty() ? "-" : overlay) << " "
            << std::lround(tree.value("timeMs", 0.0)) << " " << tree.value("mixSeconds", 0.0) << " "
            << tree.value("streamUnderruns", 0) << "\n";
  return 0;
}

int checkMenu(const engine::Picture& shot, const json& tree, const std::string& assets) {
  if (tree.value("scene", "") != "menuScene") return fail("the tree's scene is " + tree.value("scene", ""));
  if (spread(shot) < 0.3) return fail("the screenshot is nearly flat");
  const Screen screen = screenOf(tree);
  auto descriptor = engine::loadSheetDescriptor(assets + "/menu/images/menu.json");
  engine::Picture sheet = engine::loadPicture(assets + "/menu/images/menu.png");
  if (!descriptor || sheet.isEmpty()) return fail("no menu sheet under " + assets);
  const float sheetScale = static_cast<float>(sheet.width) / descriptor->getSheet().sheetContentWidth;
  int failures = 0;
  for (int n = 1; n <= 4; ++n) {
    auto sign = findShown(tree.at("stage"), "sign" + std::to_string(n));
    if (!sign) return fail("sign" + std::to_string(n) + " is not shown");
    float box[4];
    for (int i = 0; i < 4; ++i) box[i] = (*sign)["bounds"][static_cast<size_t>(i)];
    const int frame = (*sign)["frame"];
    double own = 1, best = 1;
    for (int f = 1; f <= 4; ++f) {
      const auto* sf = &descriptor->getSheet().frames[static_cast<size_t>(f - 1)];
      const double d = frameDifference(shot, screen, box, sheet, *sf, sheetScale);
      if (f == frame)
        own = d;
      else
        best = std::min(best, d);
    }
    std::printf("sign%d: frame %d differs by %.3f, the closest other frame by %.3f\n", n, frame, own, best);
    if (!(own < 0.12 && own < best * 0.6)) ++failures;
  }
  return failures ? fail("signs do not show where the tree hangs them") : 0;
}

int checkOverlay(const engine::Picture& shot, const json& tree, const engine::Picture& menu) {
  if (tree.value("overlay", "") != "parentsOverlay")
    return fail("the tree's overlay is " + tree.value("overlay", ""));
  const Screen screen = screenOf(tree);
  for (const char* name : {"parentsPanel", "parentsWebView", "contactButton", "closeButton"})
    if (!findShown(tree.at("stage"), name)) return fail(std::string(name) + " is not shown");
  // The page: its light background at the web view's top left.
  const json webNode = *findShown(tree.at("stage"), "parentsWebView");
  const json& web = webNode["bounds"];
  const engine::Color page =
      shot.pixel(screen.px(web[0].get<float>() + 8), screen.py(web[1].get<float>() + 8));
  std::printf("page background %.2f %.2f %.2f\n", page.r, page.g, page.b);
  if (page.r < 0.9 || page.g < 0.9 || page.b < 0.85) return fail("the page's background does not show");
  // The dimmed menu: the area left of the panel is about half as bright as in the menu shot.
  const json panelNode = *findShown(tree.at("stage"), "parentsPanel");
  const json& panel = panelNode["bounds"];
  double dimmed = 0, plain = 0;
  for (int y = screen.py(panel[1].get<float>() + 20); y < screen.py(panel[3].get<float>() - 20); y += 5)
    for (int x = 0; x < screen.px(panel[0].get<float>()) - 4; x += 5) {
      const engine::Color a = shot.pixel(x, y), b = menu.pixel(x, y);
      dimmed += a.r + a.g + a.b;
      plain += b.r + b.g + b.b;
    }
  const double ratio = plain > 0 ? dimmed / plain : 1;
  std::printf("dimmed area at %.2f of the menu's brightness\n", ratio);
  if (ratio < 0.35 || ratio > 0.65) return fail("the menu is not dimmed to about half");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc < 4 && std::string(argv[1]) != "state")) {
    std::cerr << "usage: e2e_check locate TREE NAME | find TREE NAME | state TREE | menu SHOT TREE ASSETS |"
                 " overlay SHOT TREE MENU\n";
    return 2;
  }
  const std::string command = argv[1];
  if (command == "locate" || command == "find" || command == "state") {
    auto tree = readJson(argv[2]);
    if (!tree) return fail(std::string("no tree ") + argv[2]);
    if (command == "state") return state(*tree);
    return command == "find" ? find(*tree, argv[3]) : locate(*tree, argv[3]);
  }
  if (argc < 5) return fail("missing arguments");
  engine::Picture shot = engine::loadPicture(argv[2]);
  auto tree = readJson(argv[3]);
  if (shot.isEmpty() || !tree) return fail("cannot read the screenshot or its tree");
  if (command == "menu") return checkMenu(shot, *tree, argv[4]);
  if (command == "overlay") return checkOverlay(shot, *tree, engine::loadPicture(argv[4]));
  return fail("unknown command " + command);
}
