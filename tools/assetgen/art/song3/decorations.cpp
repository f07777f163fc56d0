// Song 3's lights (four strings of bulbs, with "-glow" versions that add soft halos), tree wraps
// (beads, two ribbons, tinsel) and gifts (nine wrapped boxes). Lights and wraps are swags that
// follow the tree's cone from its upper branches to its base, drawn for the scale and place where
// the scene shows them (lights at 0.6, wraps at 0.7, both centred on the screen). The "-base"
// pictures are pale so that the scene's tints colour them. Gifts are written at 0.8, the largest
// scale they are shown (as they come out of the box).

#include <cmath>

#include "app/songdata/song3Scales.hpp"

#include "art/common/motifs.hpp"
#include "art/song3/geometry.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;
using namespace song3;

struct Swag {
  Point a, ctrl1, ctrl2, b;
  Point at(double t) const {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * ctrl1.x + 3 * u * t * t * ctrl2.x + t * t * t * b.x,
            u * u * u * a.y + 3 * u * u * t * ctrl1.y + 3 * u * t * t * ctrl2.y + t * t * t * b.y};
  }
  Path path() const {
    return [s = *this](cairo_t* cr) {
      cairo_move_to(cr, s.a.x, s.a.y);
      cairo_curve_to(cr, s.ctrl1.x, s.ctrl1.y, s.ctrl2.x, s.ctrl2.y, s.b.x, s.b.y);
    };
  }
};

// Swags across the tree for a picture of frameW x frameH shown at `scale`, centred on the
// screen's centre. Each swag runs from the left edge (higher) to the right edge (lower) and
// droops; ends that would leave the picture stay inside it.
std::vector<Swag> swags(double frameW, double frameH, double scale, std::vector<double> rows,
                        double maxHalf) {
  auto X = [&](double dx) { return frameW / 2 + dx / scale; };
  auto Y = [&](double dy) { return frameH / 2 + dy / scale; };
  std::vector<Swag> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double dyL = rows[i], dyR = rows[i] + 28;
    const double xl = -std::min(leftHalfAt(dyL) * 0.93, maxHalf),
                 xr = std::min(rightHalfAt(dyR) * 0.93, maxHalf);
    const double sag = 22 + 6 * static_cast<double>(i);
    const bool flip = i % 2 == 1;  // alternate the slant, like a garland wound round the tree
    const double yl = flip ? dyR : dyL, yr = flip ? dyL : dyR;
    out.push_back({{X(xl), Y(yl)},
                   {X(xl * 0.45), Y(yl + sag * 1.3)},
                   {X(xr * 0.45), Y(yr + sag * 1.3)},
                   {X(xr), Y(yr)}});
  }
  return out;
}

// ---- lights ------------------------------------------------------------------------------------
constexpr int kLightsW = 725, kLightsH = 714;
const std::vector<double> kLightRows = {-190, -120, -45, 35, 115};

Recipe lights(bool multicolour, bool glowing) {
  return [=](Canvas& c) {
    const Color bulbs[] = {palette::red, palette::gold, palette::blue, palette::green, palette::pink};
    const Color pale = hex("#FFF4D6");
    c.outline = 3;
    const auto rows = swags(kLightsW, kLightsH, kLightsScale, kLightRows, 1000);
    int k = 0;
    for (const Swag& s : rows) {
      // A dark wire and well-outlined bulbs: pale bulbs must still read in the item box, where
      // the whole string of lights is shown a seventh of its size on cream.
      tube(c, s.path(), 5, hex("#2F6B3A"), 2.6);
      const int n = 7 + static_cast<int>(std::lround((s.b.x - s.a.x) / 70));
      for (int i = 1; i < n; ++i, ++k) {
        const Point p = s.at(static_cast<double>(i) / n);
        const Color col = multicolour ? bulbs[k % 5] : pale;
        if (glowing) glow(c, p.x, p.y + 18, 44, col, 0.6);
        shape(c, roundedRectPath(p.x - 6, p.y - 2, 12, 10, 3),
              {.fill = hex("#4A7A4A"), .outline = 2.2, .highlight = false});
        shape(c, ellipsePath(p.x, p.y + 20, 10.5, 15), {.fill = col, .outline = 3.6, .highlightOpacity = 0.7});
        if (glowing) fill(c, ellipsePath(p.x - 2, p.y + 16, 3.5, 6), withAlpha(palette::white, 0.85));
      }
    }
  };
}

// ---- tree wraps --------------------------------------------------------------------------------
constexpr int kWrapW = 476, kWrapH = 620;
const std::vector<double> kWrapRows = {-175, -100, -20, 60, 135};

std::vector<Swag> wrapSwags() {
  return swags(kWrapW, kWrapH, kTreeWrapScale, kWrapRows, (kWrapW / 2.0 - 14) * kTreeWrapScale);
}

Recipe beads() {
  return [](Canvas& c) {
    const Color bead = hex("#F4F1EA");
    for (const Swag& s : wrapSwags()) {
      const int n = 10 + static_cast<int>((s.b.x - s.a.x) / 16);
      for (int i = 0; i <= n; ++i) {
        const Point p = s.at(static_cast<double>(i) / n);
        shape(c, circlePath(p.x, p.y, i % 3 == 0 ? 10 : 7.5),
              {.fill = bead, .outline = 3.4, .highlightOpacity = 0.8});
      }
    }
  };
}

Recipe ribbon(Color band, Color edge) {
  return [=](Canvas& c) {
    for (const Swag& s : wrapSwags()) {
      tube(c, s.path(), 20, band, 3);
      // edges and a twist every so often
      stroke(c, s.path(), 4, withAlpha(edge, 0.9));
      for (int i = 1; i < 6; ++i) {
        const Point p = s.at(i / 6.0);
        fill(c, ellipsePath(p.x, p.y, 5, 11, 25), withAlpha(darker(band, 0.25), 0.8));
      }
    }
  };
}

Recipe tinsel() {
  return [](Canvas& c) {
    const Color strand = hex("#EEF3F8");
    Rng rng(33);
    for (const Swag& s : wrapSwags()) {
      // soft fringe: short rounded strands around the line, outlined together as one silhouette
      std::vector<std::pair<Point, Point>> strands;
      for (int i = 0; i <= 110; ++i) {
        const Point p = s.at(i / 110.0);
        const double a = rng.real(0, 2 * M_PI), len = rng.real(9, 17);
        strands.push_back({p, {p.x + std::cos(a) * len, p.y + std::sin(a) * len}});
      }
      Path fringe = [=](cairo_t* cr) {
        for (const auto& [a, b] : strands) {
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, b.x, b.y);
        }
      };
      // A wide dark rim and a silver core: white on the item box's cream would vanish.
      stroke(c, fringe, 11, c.ink);
      stroke(c, s.path(), 23, c.ink);
      stroke(c, s.path(), 15, hex("#C9D6E4"));
      stroke(c, s.path(), 8, strand);
      stroke(c, fringe, 4.5, strand);
      for (std::size_t i = 0; i < strands.size(); i += 5)
        fill(c, circlePath(strands[i].second.x, strands[i].second.y, 2.2), palette::white);
    }
  };
}

// ---- gifts -------------------------------------------------------------------------------------
constexpr int kGiftW = 244, kGiftH = 215;

struct GiftSpec {
  double w, h;
  GiftLook look;
};
const GiftSpec kGifts[9] = {
    {200, 180, {palette::red, palette::gold, 1, palette::white}},
    {150, 200, {palette::blue, palette::snow, 3, palette::gold}},
    {230, 130, {palette::green, palette::red, 2, palette::cream}},
    {170, 170, {palette::purple, palette::gold, 0, palette::white}},
    {210, 150, {palette::gold, palette::red, 3, palette::white}},
    {140, 160, {palette::pink, palette::purple, 1, palette::white}},
    {220, 195, {palette::teal, palette::gold, 2, palette::white}},
    {180, 140, {palette::orange, palette::green, 1, palette::cream}},
    {160, 205, {palette::red, palette::snow, 2, palette::green}},
};

Recipe giftPicture(const GiftSpec& g) {
  return [g](Canvas& c) {
    const double x = (kGiftW - g.w) / 2, y = kGiftH - 10 - g.h;
    groundShadow(c, kGiftW / 2.0, kGiftH - 10, g.w * 0.55, 9);
    gift(c, x, y, g.w, g.h, g.look);
  };
}

void buildDecorations(const Context& ctx) {
  writeSheet(
      ctx,
      {.path = "song3/images/lights",
       .contentWidth = 1455,
       .contentHeight = 1432,
       .frames = {
           {.name = "light-base-glow", .width = kLightsW, .height = kLightsH, .draw = lights(false, true)},
           {.name = "light-base", .width = kLightsW, .height = kLightsH, .draw = lights(false, false)},
           {.name = "lights-1-glow", .width = kLightsW, .height = kLightsH, .draw = lights(true, true)},
           {.name = "lights-1", .width = kLightsW, .height = kLightsH, .draw = lights(true, false)}},
       // shown on the tree at its lights scale, and smaller while made and dragged
       .density = kLightsScale});
  writeSheet(ctx, {.path = "song3/images/treewraps",
                   .contentWidth = 957,
                   .contentHeight = 1661,
                   .frames = {{.name = "beads-base", .width = kWrapW, .height = kWrapH, .draw = beads()},
                              {.name = "ribbon-1",
                               .width = kWrapW,
                               .height = kWrapH,
                               .draw = ribbon(palette::red, palette::gold)},
                              {.name = "ribbon-base",
                               .width = kWrapW,
                               .height = kWrapH,
                               .draw = ribbon(hex("#F6F2EA"), palette::white)},
                              {.name = "tinsel-base",
                               .width = kWrapW,
                               .height = kWrapH,
                               // its dark rim would reach past the frame at the swags' ends
                               .draw = fitInside(kWrapW, kWrapH, {kWrapW / 2.0, kWrapH / 2.0}, tinsel())}},
                   .density = kTreeWrapScale});
  std::vector<Frame> gifts;
  for (int i = 0; i < 9; ++i)
    gifts.push_back(
        {.name = std::to_string(i + 1), .width = kGiftW, .height = kGiftH, .draw = giftPicture(kGifts[i])});
  writeSheet(
      ctx,
      {.path = "song3/images/gifts",
       .contentWidth = 246,
       .contentHeight = 1973,
       .frames = std::move(gifts),
       .density = app::songdata::song3Scales::giftMade});
}

ASSETGEN_FAMILY({.name = "song3-decorations",
                 .sources = {"art/song3/decorations.cpp", "art/song3/geometry.hpp",
                             "../../app/songdata/song3Tree.hpp", "../../app/songdata/song3Scales.hpp", "art/common",
                             "kit"},
                 .build = buildDecorations});

}  // namespace
}  // namespace assetgen::art
