// The lyrics font: big glassy blue capitals (a blue gradient face, a thin white inner rim, a
// dark navy outline and a small white highlight) set from Andika Bold, every glyph in a frame of
// the same height with one common baseline; a frame's width is the glyph's advance.
// The size is chosen so that capitals stand 56 units high: a 34-character line then lays
// out (spacing -4, blanks 25) well within the 1600 units the lyrics display allows.

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "kit/image.hpp"
#include "kit/kit.hpp"
#include "kit/pack.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

const std::string kCharacters = "0123456789AaBCDEFGHIJKLMNOoPQRSTUuVWXYZ'*@():,$.!-%+?;#/_";
constexpr double kCapHeight = 56;
constexpr double kOutline = 6;  // navy outline, full stroke width (half of it lies outside)
constexpr double kPad = kOutline / 2 + 1;
const Color kFaceTop = hex("#7FD3FF"), kFaceBottom = hex("#1C6FD1"), kNavy = hex("#0B2460");

struct Metrics {
  double size = 0;                 // font size giving kCapHeight
  double ascent = 0, descent = 0;  // over all glyphs, from the baseline
};

struct GlyphBox {
  double bearingX = 0, inkW = 0;
};

GlyphBox measure(cairo_t* cr, char ch, double size) {
  useFont(cr, Font::andikaBold, size);
  const char s[2] = {ch, 0};
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  return {e.x_bearing, e.width};
}

Metrics metrics() {
  Surface probe = makeSurface(1, 1);
  cairo_t* cr = cairo_create(probe.get());
  useFont(cr, Font::andikaBold, 100);
  cairo_text_extents_t h;
  cairo_text_extents(cr, "H", &h);
  Metrics m;
  m.size = 100 * kCapHeight / h.height;
  useFont(cr, Font::andikaBold, m.size);
  for (char ch : kCharacters) {
    const char s[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    m.ascent = std::max(m.ascent, -e.y_bearing);
    m.descent = std::max(m.descent, e.height + e.y_bearing);
  }
  cairo_destroy(cr);
  return m;
}

Recipe glyph(char ch, const Metrics& m, double bearingX) {
  return [=](Canvas& c) {
    const std::string s(1, ch);
    const double baseline = kPad + m.ascent;
    const Path p = textPath(s, kPad - bearingX, baseline, m.size, Font::andikaBold);
    const Box b = extentsOf(c, p);
    // a soft navy shadow under the glyph keeps it readable on light backgrounds
    stroke(c, p, kOutline, kNavy);
    fillVertical(c, p, kFaceTop, kFaceBottom);
    // the thin white inner rim: a white stroke clipped to the glyph
    clipped(c, p, [&] { stroke(c, p, 3, withAlpha(palette::white, 0.75)); });
    highlight(c, b.x0, b.y0, b.w(), b.h() * 0.9, 0.55, p);
  };
}

void writeJson(const std::filesystem::path& file, const nlohmann::ordered_json& j) {
  std::ofstream out(file, std::ios::binary);
  out << j.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void buildFont(const Context& ctx) {
  const Metrics m = metrics();
  const int height = static_cast<int>(std::ceil(m.ascent + m.descent + 2 * kPad));
  Surface probe = makeSurface(1, 1);
  cairo_t* cr = cairo_create(probe.get());
  std::vector<RectSize> sizes;
  std::vector<GlyphBox> boxes;
  for (char ch : kCharacters) {
    const GlyphBox g = measure(cr, ch, m.size);
    boxes.push_back(g);
    sizes.push_back({static_cast<int>(std::ceil(g.inkW + 2 * kPad)), height, {}});
  }
  cairo_destroy(cr);
  const int sheetW = 1024;
  std::optional<std::vector<Spot>> spots;
  int sheetH = height;
  while (!(spots = packRects(sizes, sheetW, sheetH, 2))) sheetH += height / 4;
  Surface t1 = makeSurface(sheetW, sheetH), t2 = makeSurface(sheetW * 2, sheetH * 2);
  std::vector<Surface> g1(kCharacters.size()), g2(kCharacters.size());
  parallelFor(kCharacters.size(), [&](std::size_t i) {
    g1[i] = render(sizes[i].w, height, 1, Look::normal, glyph(kCharacters[i], m, boxes[i].bearingX));
    g2[i] = render(sizes[i].w, height, 2, Look::normal, glyph(kCharacters[i], m, boxes[i].bearingX));
  });
  cairo_t* c1 = cairo_create(t1.get());
  cairo_t* c2 = cairo_create(t2.get());
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    const Spot s = (*spots)[i];
    cairo_set_source_surface(c1, g1[i].get(), s.x, s.y);
    cairo_paint(c1);
    cairo_set_source_surface(c2, g2[i].get(), s.x * 2, s.y * 2);
    cairo_paint(c2);
    frames.push_back({{"x", s.x}, {"y", s.y}, {"width", sizes[i].w}, {"height", height}});
  }
  cairo_destroy(c1);
  cairo_destroy(c2);
  writePng(t1, ctx.path("font/SmokyGlass_Big_Blue.png"));
  writePng(t2, ctx.path("font/SmokyGlass_Big_Blue@2x.png"));
  nlohmann::ordered_json j;
  j["characters"] = kCharacters;
  j["frames"] = std::move(frames);
  j["sheetContentWidth"] = sheetW;
  j["sheetContentHeight"] = sheetH;
  writeJson(ctx.path("font/SmokyGlass_Big_Blue.json"), j);
}

ASSETGEN_FAMILY({.name = "font", .sources = {"art/font", "kit"}, .build = buildFont});

}  // namespace
}  // namespace assetgen::art
