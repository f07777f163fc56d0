// Song 3's ornaments (34, hanging: no shadow) and tree tops (10). Each ornament is a shape, a
// colour and a pattern from small tables, stepped so that neighbours in the box always differ;
// every one has a metal cap and a loop. Tree tops are centred in their frames: the scene puts
// a top's centre on the tree's tip.

#include <cmath>

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

// Builds two sheets of pictures, ornaments and tree tops. For an ornament, an index is turned into
// a shape, colour and pattern, and these are captured in a Recipe, a closure that paints on a
// Canvas when it is called; a tree top picks its drawing straight from the index. Painting goes
// from back to front: the cap or holder first, then the body over its edge, then the marks on the
// body. The coordinates are written for the fixed frame sizes, so changing a size means moving the
// numbers inside the drawings too.
constexpr int kOrnW = 78, kOrnH = 100;

enum class OrnShape {
  ball,
  drop,
  bell,
  star,
  heart,
  egg,
  snowflake,
  bauble,
  snowmanHead,
  cane,
  onion,
  pinecone
};
// The position in this table decides which index gets which shape, so reordering it changes the
// pictures behind existing frame names. ornamentLook wraps the index with a literal 12, which has
// to follow the table's length.
const OrnShape kShapes[] = {OrnShape::ball,        OrnShape::drop, OrnShape::bell,      OrnShape::star,
                            OrnShape::heart,       OrnShape::egg,  OrnShape::snowflake, OrnShape::bauble,
                            OrnShape::snowmanHead, OrnShape::cane, OrnShape::onion,     OrnShape::pinecone};
// Nine entries, wrapped by a literal 9 in ornamentLook. The step of 4 shares no factor with 9, so
// nine indices in a row use nine different colours; a table of 8 or 10 would lose that with the
// same step.
const Color kColours[] = {palette::red,  palette::gold, palette::blue,   palette::green, palette::purple,
                          palette::pink, palette::teal, palette::silver, palette::orange};

// The cane uses the colour only for its stripes, and the cane, snowman head and pinecone ignore
// the pattern because they have markings of their own.
struct Ornament {
  OrnShape shape;
  Color colour;
  int pattern;  // 0 plain, 1 band, 2 dots, 3 zigzag, 4 swirl
};

// Index 13 gives shape 1, colour 52 % 9 = 7 and pattern (26 + 1) % 5 = 2: a silver drop with dots.
// Index 1 is the same drop in purple and 25 in gold, so a returning shape is told apart by its
// colour. The index must not be negative, as % would then give a negative table position.
Ornament ornamentLook(int i) {
  // shape steps by 1, colour by 4 (of 9), pattern by 2 (of 5): neighbours never match.
  return {kShapes[i % 12], kColours[(i * 4) % 9], (i * 2 + i / 12) % 5};
}

// With top = 18 the cap covers y 12 to 22. Many bodies begin at 20 to 22 and are painted
// afterwards, so they hide the cap's lower edge and seem to hang from it.
void capAndLoop(Canvas& c, double cx, double top) {
  // The loop's outlined top stays two units under the frame's top edge.
  tube(c, arcPath(cx, top - 7, 5.5, 180, 360), 2.6, palette::gold, 1.8);
  shape(c, roundedRectPath(cx - 9, top - 6, 18, 10, 3),
        {.fill = palette::gold, .outline = 2.5, .highlightOpacity = 0.6});
  detail(
      c,
      [=](cairo_t* cr) {
        // Three short grooves, 5 units apart and kept within the height of the cap.
        for (int k = -1; k <= 1; ++k) {
          cairo_move_to(cr, cx + k * 5, top - 4);
          cairo_line_to(cr, cx + k * 5, top + 2);
        }
      },
      1.2, darker(palette::gold, 0.4));
}

// Paints the marks of one pattern inside the body. Sizes come from the body's box b, so the same
// code fits narrow and wide shapes, and the clip cuts off whatever passes the curved edge. The
// clip also lets marks cover the inner half of the outline, which is why ornament strokes it again
// afterwards.
void pattern(Canvas& c, const Path& body, const Box& b, int kind, Color base) {
  // Light bases, whose three channels add up to more than 2.2 of at most 3, get red marks, since
  // cream would hardly show on them.
  const Color ink = base.r + base.g + base.b > 2.2 ? palette::red : palette::cream;
  clipped(c, body, [&] {
    const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    switch (kind) {
      case 1:
        fill(c, rectPath(b.x0, cy - 7, b.w(), 14), withAlpha(ink, 0.9));
        detail(
            c,
            [=](cairo_t* cr) {
              cairo_move_to(cr, b.x0, cy - 7);
              cairo_line_to(cr, b.x1, cy - 7);
              cairo_move_to(cr, b.x0, cy + 7);
              cairo_line_to(cr, b.x1, cy + 7);
            },
            1.6);
        break;
      case 2:
        // A grid of three by three dots with the middle row pushed 6 units right. In a box 64 wide
        // the columns lie 12.8, 32 and 51.2 from the left edge, and 18.8, 38 and 57.2 in the
        // middle row.
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            fill(c,
                 circlePath(b.x0 + b.w() * (0.2 + 0.3 * i) + (j % 2) * 6, b.y0 + b.h() * (0.25 + 0.25 * j),
                            3.6),
                 withAlpha(ink, 0.9));
        break;
      case 3:
        stroke(
            c,
            [=](cairo_t* cr) {
              cairo_move_to(cr, b.x0, cy);
              // Eight equal steps across the box, odd ones 6 above the middle and even ones 6
              // below; in a box 64 wide each step is 8.
              for (int k = 1; k <= 8; ++k) cairo_line_to(cr, b.x0 + b.w() * k / 8, cy + ((k % 2) ? -6 : 6));
            },
            4, withAlpha(ink, 0.9));
        break;
      case 4:
        // Each arc is shifted 8 to the right and has a larger radius than the last: about 11.5,
        // 16.6 and 21.8 in a box 64 wide.
        for (int k = 0; k < 3; ++k)
          stroke(c, arcPath(cx - b.w() * 0.1 + k * 8, cy + 4, b.w() * (0.18 + k * 0.08), 200, 320), 3,
                 withAlpha(ink, 0.8));
        break;
      default:
        break;
    }
  });
}

// The look is worked out here and captured by value, so the returned recipe does not depend on the
// index or on any local that is gone by the time it paints.
Recipe ornament(int index) {
  const Ornament o = ornamentLook(index);
  return [o](Canvas& c) {
    c.outline = 3.2;
    const double cx = kOrnW / 2.0, top = 18;
    capAndLoop(c, cx, top);
    Path body;
    // There is no default case: a new shape needs its own path here, otherwise body is left as it
    // was constructed and the steps below have nothing to draw.
    switch (o.shape) {
      case OrnShape::ball:
        body = circlePath(cx, 56, 32);
        break;
      case OrnShape::drop:
        body = [=](cairo_t* cr) {
          cairo_move_to(cr, cx, top + 2);
          cairo_curve_to(cr, cx + 10, 40, cx + 32, 56, cx + 30, 74);
          // Control points at y 98 do not put the curve there: its lowest point is (74 + 98 * 3 +
          // 98 * 3 + 74) / 8 = 92, which leaves room for the outline in a frame 100 high.
          cairo_curve_to(cr, cx + 28, 98, cx - 28, 98, cx - 30, 74);
          cairo_curve_to(cr, cx - 32, 56, cx - 10, 40, cx, top + 2);
          cairo_close_path(cr);
        };
        break;
      case OrnShape::bell:
        body = [=](cairo_t* cr) {
          cairo_move_to(cr, cx - 12, top + 4);
          cairo_curve_to(cr, cx - 22, top + 8, cx - 22, 60, cx - 34, 82);
          cairo_curve_to(cr, cx - 20, 90, cx + 20, 90, cx + 34, 82);
          cairo_curve_to(cr, cx + 22, 60, cx + 22, top + 8, cx + 12, top + 4);
          cairo_close_path(cr);
        };
        break;
      case OrnShape::star:
        body = starPath(cx, 58, 37, 18, 5, -90, 0.45);
        break;
      case OrnShape::heart:
        body = heartPath(cx, 60, 68);
        break;
      case OrnShape::egg:
        body = ellipsePath(cx, 58, 26, 38);
        break;
      case OrnShape::snowflake:
        body = starPath(cx, 58, 36, 22, 6, -90, 0.6);
        break;
      case OrnShape::bauble:
        body = polygonPath({{cx, top + 2}, {cx + 34, 58}, {cx, 96}, {cx - 34, 58}}, 12);
        break;
      case OrnShape::snowmanHead:
        body = circlePath(cx, 58, 31);
        break;
      case OrnShape::cane:
        body = [=](cairo_t* cr) {
          cairo_move_to(cr, cx + 8, top + 2);
          cairo_line_to(cr, cx + 8, 94);
          cairo_arc(cr, cx + 2, 94, 6, 0, M_PI);
          cairo_line_to(cr, cx - 4, top + 20);
          cairo_close_path(cr);
        };
        break;
      case OrnShape::onion:
        body = [=](cairo_t* cr) {
          cairo_move_to(cr, cx, top + 2);
          cairo_curve_to(cr, cx + 40, 44, cx + 36, 86, cx, 96);
          cairo_curve_to(cr, cx - 36, 86, cx - 40, 44, cx, top + 2);
          cairo_close_path(cr);
        };
        break;
      case OrnShape::pinecone:
        body = ellipsePath(cx, 58, 24, 36);
        break;
    }
    // The cane is a thick line instead of a filled body, so it is painted here and leaves before
    // the fill, pattern and highlight steps.
    if (o.shape == OrnShape::cane) {
      // a candy cane hanging from its hook
      Path cane = [=](cairo_t* cr) {
        cairo_move_to(cr, cx + 8, 87);  // its round outlined end stays inside the frame
        cairo_line_to(cr, cx + 8, 40);
        // The arc has to run in the negative direction to pass over the top; cairo_arc between the
        // same angles would hang below the stem. Its centre is 12 left of the stem, equal to the
        // radius, so it starts exactly where the line ends, and its top at y 28 reaches up to the
        // cap.
        cairo_arc_negative(cr, cx - 4, 40, 12, 0, M_PI);
      };
      tube(c, cane, 13, palette::snow, 3.2);
      clipped(
          c, [=](cairo_t* cr) { cairo_rectangle(cr, 0, 0, kOrnW, kOrnH); },
          [&] {
            // The clip is the whole frame, so the stripes keep to the stem by their own length: x
            // 40 to 54 on a stem 13 wide centred at 47. They are 8 apart, and a colour high in
            // both red and green is swapped for red to show against the snow white.
            for (int k = 0; k < 7; ++k)
              stroke(
                  c,
                  [=](cairo_t* cr) {
                    cairo_move_to(cr, cx + 1, 46 + k * 8);
                    cairo_line_to(cr, cx + 15, 40 + k * 8);
                  },
                  4, o.colour.r > 0.8 && o.colour.g > 0.7 ? palette::red : o.colour);
          });
      return;
    }
    shape(c, body, {.fill = o.colour, .highlightOpacity = 0.55});
    // The box is measured from the path itself, so pattern, highlight and sparkle follow the shape
    // without numbers of their own.
    const Box b = extentsOf(c, body);
    if (o.shape == OrnShape::snowmanHead) {
      fill(c, circlePath(cx, 58, 29), palette::snow);
      face(c, {.cx = cx, .cy = 60, .size = 56});
      fill(c, polygonPath({{cx - 2, 60}, {cx + 14, 64}, {cx - 2, 67}}, 1), palette::orange);
      // The snow disc reaches to 29 of the radius of 31 and the face lies over it, so the rim is
      // stroked again to stay crisp.
      stroke(c, body, c.outline, c.ink);
    } else if (o.shape == OrnShape::pinecone) {
      clipped(c, body, [&] {
        // Seven chevrons 11 apart, with their points at y 25 to 91. Their ends reach 30 to each
        // side while the body is only 24 wide from its middle, so the clip trims them to the edge.
        for (int k = -3; k <= 3; ++k)
          detail(
              c,
              [=](cairo_t* cr) {
                cairo_move_to(cr, cx - 30, 58 + k * 11 - 10);
                cairo_line_to(cr, cx, 58 + k * 11);
                cairo_line_to(cr, cx + 30, 58 + k * 11 - 10);
              },
              2.2);
      });
    } else {
      pattern(c, body, b, o.pattern, o.colour);
      stroke(c, body, c.outline, c.ink);
    }
    // Comes after the pattern or face, which would otherwise lie on top of the shine.
    highlight(c, b.x0, b.y0, b.w(), b.h(), 0.5, body);
    // a sparkle on the shiny side
    fill(c, starPath(b.x0 + b.w() * 0.28, b.y0 + b.h() * 0.3, 5, 1.6, 4, -90, 0.2),
         withAlpha(palette::white, 0.9));
  };
}

// ---- tree tops ---------------------------------------------------------------------------------
constexpr int kTopW = 112, kTopH = 134;

// Drawn before the top itself, whose body then hides the cone's upper end. It runs from the
// frame's centre at y 67 down to 107, widening from 16 to 24.
void holder(Canvas& c) {
  // a little cone that slips over the tip, below the centre
  shape(c,
        polygonPath({{kTopW / 2.0 - 8, kTopH / 2.0},
                     {kTopW / 2.0 + 8, kTopH / 2.0},
                     {kTopW / 2.0 + 12, kTopH / 2.0 + 40},
                     {kTopW / 2.0 - 12, kTopH / 2.0 + 40}},
                    3),
        {.fill = palette::gold, .outline = 3});
}

Recipe treeTop(int index) {
  return [index](Canvas& c) {
    c.outline = 3.5;
    // The drawings are centred 14 above the frame's centre, at y 53, so that the point placed on
    // the tip falls in the holder.
    const double cx = kTopW / 2.0, cy = kTopH / 2.0 - 14;
    switch (index) {
      case 0:  // classic gold star with a glow
        holder(c);
        glow(c, cx, cy, 54, palette::gold, 0.5);
        shape(c, starPath(cx, cy, 46, 22, 5, -90, 0.3), {.fill = palette::gold, .highlightOpacity = 0.55});
        break;
      case 1:  // silver six-point star
        holder(c);
        shape(c, starPath(cx, cy, 46, 26, 6, -90, 0.35), {.fill = palette::silver, .highlightOpacity = 0.6});
        shape(c, circlePath(cx, cy, 10), {.fill = palette::blue});
        break;
      case 2: {  // angel with a smiling face
        holder(c);
        for (int s : {-1, 1})
          shape(c, ellipsePath(cx + s * 26, cy + 6, 20, 30, s * 30),
                {.fill = palette::snow, .highlightOpacity = 0.5});
        shape(c, polygonPath({{cx, cy - 6}, {cx + 26, cy + 46}, {cx - 26, cy + 46}}, 8),
              {.fill = palette::cream});
        shape(c, circlePath(cx, cy - 18, 17), {.fill = hex("#FFD9B8")});
        face(c, {.cx = cx, .cy = cy - 16, .size = 34});
        // The halo's lower edge, cy - 35, just touches the top of the head.
        stroke(c, ellipsePath(cx, cy - 40, 14, 5), 4, palette::gold);
        break;
      }
      case 3: {  // big red bow
        holder(c);
        for (int s : {-1, 1}) {
          shape(c, polygonPath({{cx, cy + 2}, {cx + s * 18, cy + 42}, {cx + s * 6, cy + 46}}, 3),
                {.fill = palette::deepRed});
          shape(c, ellipsePath(cx + s * 24, cy - 4, 26, 17, s * -20), {.fill = palette::red});
        }
        // The knot goes last to cover the place where both loops and tails meet.
        shape(c, roundedRectPath(cx - 10, cy - 12, 20, 20, 6), {.fill = palette::red});
        break;
      }
      case 4:  // snowflake topper
        holder(c);
        shape(c, starPath(cx, cy, 44, 16, 6, -90, 0.55), {.fill = palette::iceBlue, .highlightOpacity = 0.6});
        shape(c, circlePath(cx, cy, 12), {.fill = palette::snow});
        break;
      case 5:  // smiling star
        holder(c);
        shape(c, starPath(cx, cy, 48, 25, 5, -90, 0.4), {.fill = palette::orange, .highlightOpacity = 0.5});
        face(c, {.cx = cx, .cy = cy + 4, .size = 40});
        break;
      case 6: {  // comet star with a tail
        holder(c);
        Path tail = [=](cairo_t* cr) {
          cairo_move_to(cr, cx - 6, cy + 10);
          // The tail ends at x 11; half its width and the outline take 7.5 more, so it stays
          // inside the frame. The star is drawn later and shifted up and right, over the tail's
          // start.
          cairo_curve_to(cr, cx - 28, cy + 30, cx - 40, cy + 42, cx - 45, cy + 53);
        };
        tube(c, tail, 9, palette::gold, 3);
        shape(c, starPath(cx + 6, cy - 4, 38, 18, 5, -90, 0.3), {.fill = palette::gold});
        break;
      }
      case 7: {  // heart with a ribbon
        holder(c);
        shape(c, heartPath(cx, cy + 4, 84), {.fill = palette::pink, .highlightOpacity = 0.5});
        fill(c, starPath(cx, cy + 2, 12, 5, 5), palette::white);
        break;
      }
      case 8: {  // bell pair
        holder(c);
        for (int s : {-1, 1}) {
          Path bell = [=](cairo_t* cr) {
            const double bx = cx + s * 20;
            cairo_move_to(cr, bx - 8, cy - 24);
            cairo_curve_to(cr, bx - 16, cy - 18, bx - 14, cy + 10, bx - 24, cy + 26);
            cairo_line_to(cr, bx + 24, cy + 26);
            cairo_curve_to(cr, bx + 14, cy + 10, bx + 16, cy - 18, bx + 8, cy - 24);
            cairo_close_path(cr);
          };
          shape(c, bell, {.fill = palette::gold});
          shape(c, circlePath(cx + s * 20, cy + 30, 6), {.fill = palette::gold});
        }
        shape(c, ellipsePath(cx, cy - 26, 16, 10), {.fill = palette::red});
        break;
      }
      default: {  // red star with gold rim, in a ring
        holder(c);
        // The wider plum ring under the gold one shows as an edge of 2 units on both sides.
        stroke(c, circlePath(cx, cy, 44), 9, palette::plum);
        stroke(c, circlePath(cx, cy, 44), 5, palette::gold);
        shape(c, starPath(cx, cy, 36, 16, 5, -90, 0.3), {.fill = palette::red});
        break;
      }
    }
  };
}

void buildOrnaments(const Context& ctx) {
  std::vector<Frame> ornaments;
  int number = 1;
  for (int i = 0; i < 34; ++i, ++number) {
    // Only the name skips: index 19 is "20", index 20 is "22" and index 33 is "35". The look still
    // follows i, so it is not disturbed by the gap.
    if (number == 21) ++number;  // the sheet has no "21"
    ornaments.push_back(
        {.name = std::to_string(number), .width = kOrnW, .height = kOrnH, .draw = ornament(i)});
  }
  writeSheet(ctx, {.path = "song3/images/ornaments",
                   .contentWidth = 973,
                   .contentHeight = 314,
                   .frames = std::move(ornaments)});
  std::vector<Frame> tops;
  for (int i = 0; i < 10; ++i)
    tops.push_back({.name = std::to_string(i + 1), .width = kTopW, .height = kTopH, .draw = treeTop(i)});
  writeSheet(ctx, {.path = "song3/images/treetops",
                   .contentWidth = 469,
                   .contentHeight = 419,
                   .frames = std::move(tops)});
}

ASSETGEN_FAMILY({.name = "song3-ornaments",
                 .sources = {"art/song3/ornaments.cpp", "art/common", "kit"},
                 .build = buildOrnaments});

}  // namespace
}  // namespace assetgen::art
