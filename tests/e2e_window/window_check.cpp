// Checks of the window tour, against what the X server really shows.
//   window_check png WINDOW.xwd OUT.png          writes the window's pixels (an xwd dump) as PNG
//   window_check shows WINDOW.xwd TREE.json NAME...
//       the dump has the tree's window size; each NAME lies wholly inside the window and off the
//       bars, and is drawn there: its pixels differ from the bars and match the app's own
//       screenshot (TREE.png) in its box; the bars (when there are any) are black
//   window_check locate TREE.json NAME           prints the window pixel at the centre of NAME
//   window_check screen TREE.json                prints "SCENE WIDTH HEIGHT BARX BARY"
//   window_check opaque TREE.json NAME           status 0 when NAME is shown at full opacity
// Exit status 0 when the check holds; every finding is printed.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/texture.hpp"

namespace {

using nlohmann::json;

// Prints the finding and hands back 1, so a caller can report a failure and leave with the failing
// exit status in one statement.
int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

// An xwd dump (ZPixmap, 24 or 32 bits per pixel, TrueColor) as a picture.
std::optional<engine::Picture> readXwd(const std::string& path) {
  // A file that cannot be opened yields no bytes, so it is refused by the size test below, as a
  // truncated one is. That test also covers the highest header field read here, number 19, which
  // ends at byte 80.
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return std::nullopt;
  auto field = [&](int i) {  // the header's 32-bit fields are big-endian
    const unsigned char* p = &bytes[static_cast<size_t>(i) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                      byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                      redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0) return std::nullopt;
  // The pixels come after the header and the colour map, whose entries take 12 bytes each. With a
  // header of 107 bytes and 256 colours they start at 107 + 3072 = 3179.
  const size_t start = headerSize + size_t(colours) * 12;
  if (bytes.size() < start + size_t(bytesPerLine) * height) return std::nullopt;
  // Counts the zero bits below a mask's lowest set bit: 0xff0000 gives 16. An empty mask gives 0
  // rather than looping forever.
  auto shiftOf = [](std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  const int rs = shiftOf(redMask), gs = shiftOf(greenMask), bs = shiftOf(blueMask);
  engine::Picture picture = engine::Picture::blank(static_cast<int>(width), static_cast<int>(height));
  const size_t step = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are bytesPerLine apart, not width * step, because a row may end in padding: 101
      // pixels of 3 bytes take 303 bytes but may be stored in 304.
      const unsigned char* p = &bytes[start + size_t(y) * bytesPerLine + x * step];
      std::uint32_t v = 0;
      // Assembles the pixel value from its lowest byte up, whichever end is stored first. With
      // byteOrder 0 the bytes 10 20 30 00 (hex) become 0x00302010, from which a red mask of
      // 0xff0000 takes 0x30.
      for (size_t k = 0; k < step; ++k)
        v |= std::uint32_t(p[byteOrder == 0 ? k : step - 1 - k]) << (8 * k);
      std::uint8_t* out = &picture.rgba[(size_t(y) * width + x) * 4];
      out[0] = static_cast<std::uint8_t>((v & redMask) >> rs);
      out[1] = static_cast<std::uint8_t>((v & greenMask) >> gs);
      out[2] = static_cast<std::uint8_t>((v & blueMask) >> bs);
      // The dump's masks describe only red, green and blue, so the picture is made opaque.
      out[3] = 255;
    }
  return picture;
}

// Parses without exceptions: a missing file and malformed JSON both come back as nullopt, and the
// callers decide what to report.
std::optional<json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Maps the tree's content coordinates to window pixels: take off the origin, scale, then add the
// bar. With originX -88, scale 1.5 and barX 10, x = 12 lands on (12 + 88) * 1.5 + 10 = 160.
struct Screen {
  float scale = 1, originX = 0, originY = 0;
  int width = 0, height = 0, barX = 0, barY = 0;
  float px(float x) const { return (x - originX) * scale + static_cast<float>(barX); }
  float py(float y) const { return (y - originY) * scale + static_cast<float>(barY); }
};

// The values are listed in the order of Screen's fields, so the two must change together. The bars
// default to 0 when the tree has none; the other entries are required, and at() throws without
// them.
Screen screenOf(const json& tree) {
  const json& s = tree.at("screen");
  return {s.at("scale"),       s.at("originX"),    s.at("originY"),   s.at("pixelWidth"),
          s.at("pixelHeight"), s.value("barX", 0), s.value("barY", 0)};
}

// The first object named `name` shown along its whole chain at an opacity above `least`.
std::optional<json> findShown(const json& node, const std::string& name, float alpha = 1, float least = 0.01f) {
  if (!node.value("visible", true)) return std::nullopt;
  alpha *= node.value("alpha", 1.0f);
  // Opacity multiplies down the chain, so 0.5 inside 0.5 counts as 0.25. A node at or below
  // `least` is skipped with its whole subtree, but the search goes on among its siblings, where a
  // shown object of the same name may still be found.
  if (alpha <= least) return std::nullopt;
  if (node.value("name", "") == name) return node;
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (auto found = findShown(child, name, alpha, least)) return found;
  return std::nullopt;
}

float difference(engine::Color a, engine::Color b) {
  return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
}
// The sum is tested, so a single channel at 0.03 already makes a pixel count as something drawn.
bool isBar(engine::Color c) { return c.r + c.g + c.b < 0.03f; }

int shows(const engine::Picture& window, const json& tree, const engine::Picture& own,
          const std::vector<std::string>& names) {
  const Screen s = screenOf(tree);
  // Everything below uses the same pixel coordinates in both pictures, so a size mismatch ends the
  // check at once.
  if (window.width != s.width || window.height != s.height)
    return fail("the window is " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                ", the app drew for " + std::to_string(s.width) + "x" + std::to_string(s.height));
  int failures = 0;
  // The bars, where there are any, are black all along.
  for (int x = 0; x < window.width; x += 5)
    for (int y : {s.barY / 2, window.height - 1 - s.barY / 2})
      if (s.barY > 2 && !isBar(window.pixel(x, y))) {
        ++failures;
        std::cout << "FAIL the bar at " << x << "," << y << " is not black\n";
        // Ends the outer loop too, so a bad pair of bars is reported once and not at every fifth
        // pixel. Bars are sampled along their middle: with barY 40 in a height of 720, rows 20 and
        // 699.
        x = window.width;
        break;
      }
  for (int y = 0; y < window.height; y += 5)
    for (int x : {s.barX / 2, window.width - 1 - s.barX / 2})
      if (s.barX > 2 && !isBar(window.pixel(x, y))) {
        ++failures;
        std::cout << "FAIL the bar at " << x << "," << y << " is not black\n";
        y = window.height;
        break;
      }
  for (const auto& name : names) {
    auto node = findShown(tree.at("stage"), name);
    if (!node) {
      ++failures;
      std::cout << "FAIL " << name << " is not shown\n";
      continue;
    }
    const auto& b = (*node)["bounds"];
    const float x0 = s.px(b[0]), y0 = s.py(b[1]), x1 = s.px(b[2]), y1 = s.py(b[3]);
    std::cout << name << " at " << std::lround(x0) << "," << std::lround(y0) << " to " << std::lround(x1) << ","
              << std::lround(y1) << " in " << s.width << "x" << s.height << "\n";
    // One pixel of slack allows for rounding. With barX 100 in a width of 1000, a box from 99 to
    // 901 still passes. A box beyond that is not sampled.
    if (x0 < s.barX - 1 || y0 < s.barY - 1 || x1 > s.width - s.barX + 1 || y1 > s.height - s.barY + 1) {
      ++failures;
      std::cout << "FAIL " << name << " reaches outside the shown part of the window\n";
      continue;
    }
    // Samples a grid over the middle 60 % of the box, leaving out its edges, where the background
    // may show through.
    double sum = 0;
    int n = 0, drawn = 0;
    for (double v = 0.2; v <= 0.8; v += 0.05)
      for (double u = 0.2; u <= 0.8; u += 0.05) {
        const int x = static_cast<int>(x0 + u * (x1 - x0)), y = static_cast<int>(y0 + v * (y1 - y0));
        const engine::Color w = window.pixel(x, y);
        sum += difference(w, own.pixel(x, y));
        drawn += !isBar(w);
        ++n;
      }
    // About half of the samples must be brighter than a bar. This catches an object the tree lists
    // but the window leaves black.
    if (drawn < n / 2) {
      ++failures;
      std::cout << "FAIL " << name << " is not drawn where it stands\n";
    }
    // The mean over all samples decides, so small deviations pass, but a quarter of them off by
    // 0.4 gives 0.1 and fails.
    if (sum / n > 0.08) {
      ++failures;
      std::cout << "FAIL " << name << ": the window differs from the app's own picture by " << sum / n << "\n";
    }
  }
  // The count is reduced to 1 because an exit status keeps only its low eight bits: 256 failures
  // would otherwise read as success.
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: window_check png WINDOW.xwd OUT.png | shows WINDOW.xwd TREE.json NAME... | locate TREE NAME"
                 " | screen TREE\n";
    return 2;
  }
  const std::string command = argv[1];
  if (command == "screen") {
    auto tree = readJson(argv[2]);
    if (!tree) return fail(std::string("no tree ") + argv[2]);
    const Screen s = screenOf(*tree);
    std::cout << tree->value("scene", "") << " " << s.width << " " << s.height << " " << s.barX << " " << s.barY
              << "\n";
    return 0;
  }
  if (argc < 4) return fail("missing arguments");
  if (command == "opaque") {
    auto tree = readJson(argv[2]);
    // The limit is 0.99 and not 1 because findShown rejects an opacity equal to its limit, which
    // would turn away a fully opaque object.
    return tree && findShown(tree->at("stage"), argv[3], 1, 0.99f) ? 0 : 1;
  }
  if (command == "locate") {
    auto tree = readJson(argv[2]);
    if (!tree) return fail(std::string("no tree ") + argv[2]);
    auto node = findShown(tree->at("stage"), argv[3]);
    if (!node) return fail(std::string("no shown object ") + argv[3]);
    const auto& b = (*node)["bounds"];
    const Screen s = screenOf(*tree);
    // The centre is taken in content units and then mapped: 100 to 200 at scale 2, with no origin
    // or bar, gives pixel 300.
    std::cout << std::lround(s.px((b[0].get<float>() + b[2].get<float>()) / 2)) << " "
              << std::lround(s.py((b[1].get<float>() + b[3].get<float>()) / 2)) << "\n";
    return 0;
  }
  // The remaining commands all begin with a window dump, so it is read before the command is told
  // apart.
  auto window = readXwd(argv[2]);
  if (!window) return fail(std::string("cannot read the window dump ") + argv[2]);
  if (command == "png") return engine::savePng(*window, argv[3]) ? 0 : fail("cannot write the PNG");
  if (command == "shows") {
    const std::string treePath = argv[3];
    auto tree = readJson(treePath);
    // Swaps the five characters of ".json" for ".png", so the tree's path must end that way:
    // run/menu.json leads to run/menu.png.
    const auto own = engine::loadPicture(treePath.substr(0, treePath.size() - 5) + ".png");
    if (!tree || own.isEmpty()) return fail("cannot read the tree or the app's screenshot beside it");
    // Without names only the window's size and the bars are checked.
    return shows(*window, *tree, own, std::vector<std::string>(argv + 4, argv + argc));
  }
  return fail("unknown command " + command);
}
