// Song 4's bows and toys: ten bows (three of them also in a taller "a" cut for the icon strip
// and the gift) and twenty toys a toddler can name, all trimmed.

#include <cmath>
#include <functional>

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

// Paints one sprite sheet from recipes, closures that draw on a Canvas. buildBowsToys queues a
// frame per picture: bow turns a number into a closure over an entry of kBows, while a toy's
// closure looks up its painter in kToys by number. Within a painter later calls cover earlier
// ones, so the order of statements is the depth of the picture and cannot be shuffled freely. The
// edge width is shared state in c.outline, set to 5 by the bow closure and the toy wrapper before
// they paint. The helper below turns a bare colour into a Style whose other fields keep their
// defaults.
Style st(Color c) {
  return {.fill = c};
}

// ---- bows (drawn in 284 x 200, the knot at (142, 72 + lift)) -------------------------------------

struct BowLook {
  Color ribbon;
  int pattern;  // 0 plain, 1 dots, 2 stripes, 3 star on the knot
};
// The position fixes the number in the frame name: entry 0 is "bow1" and entry 9 is "bow10". The
// last three, the patterned ones, are also the ones drawn in the tall cut.
constexpr BowLook kBows[10] = {
    {palette::red, 0},    {palette::gold, 0},   {palette::green, 0}, {palette::blue, 0}, {palette::pink, 0},
    {palette::purple, 0}, {palette::silver, 0}, {palette::red, 1},   {palette::teal, 2}, {palette::gold, 3},
};

// Paints one tail or loop: ribbon colour, then the pattern clipped to the piece, then the edge.
// Pattern 3 adds nothing here, because bow puts the star on the knot itself.
void ribbonPiece(Canvas& c, const Path& p, const BowLook& look) {
  shape(c, p, st(look.ribbon));
  if (look.pattern == 1)
    clipped(c, p, [&] {
      // Five rows of eight dots, 38 apart, with odd rows shifted by half a step. For i = 9 the
      // column is 1 and the row is 1, so the dot lands at x = 38 + 19 = 57, y = 50. The grid
      // belongs to the canvas, not to the piece, so the dots run on evenly from one piece to the
      // next.
      for (int i = 0; i < 40; ++i)
        fill(c, circlePath((i % 8) * 38 + (i / 8 % 2) * 19, (i / 8) * 40 + 10, 6), palette::white);
    });
  if (look.pattern == 2)
    clipped(c, p, [&] {
      // Stripes 9 wide every 22 units reach x = 339 and y = 220, past the 284 x 200 drawing, so no
      // piece ends up partly bare.
      for (int i = 0; i < 16; ++i) fill(c, rectPath(i * 22, 0, 9, 220), withAlpha(palette::white, 0.7));
    });
  // The clip lets the pattern run up to the path itself, over the inner half of an edge line
  // centred on it. Stroking last puts the full width back.
  stroke(c, p, c.outline, palette::plum);
}

// Expects n from 1 to 10; there is no range check before the lookup. The closure holds its own
// copies of look and tall, as it runs after this function has returned.
Recipe bow(int n, bool tall) {
  const BowLook look = kBows[n - 1];
  return [look, tall](Canvas& c) {
    c.outline = 5;
    // The tall cut lifts the knot by 20 while the tail tips stay at the same height, so the tails
    // grow from 118 to 138 units down to y = 190. The loops are flattened to 0.9 to make up for
    // the lift: their highest point is at 52 - 46.8 = 5.2, where full loops would touch the top of
    // the frame at 0.
    const double ky = tall ? 52 : 72, loop = tall ? 0.9 : 1.0;
    // Tails first, then the loops, then the knot.
    ribbonPiece(c, polygonPath({{130, ky}, {88, 190}, {112, 178}, {124, 196}, {146, ky + 10}}, 6), look);
    // The right half mirrors the left about x = 142, so each pair of x values adds up to 284 (130
    // and 154, 88 and 196). Change both sides together to keep the bow even.
    ribbonPiece(c, polygonPath({{154, ky}, {196, 190}, {172, 178}, {160, 196}, {138, ky + 10}}, 6), look);
    ribbonPiece(
        c,
        smoothPath({{140, ky}, {90, ky - 52 * loop}, {20, ky - 40 * loop}, {14, ky + 20}, {70, ky + 38}},
                   true, 0.8),
        look);
    ribbonPiece(
        c,
        smoothPath({{144, ky}, {194, ky - 52 * loop}, {264, ky - 40 * loop}, {270, ky + 20}, {214, ky + 38}},
                   true, 0.8),
        look);
    // The creases start at x = 130 and 154, inside the area of the knot, which is drawn after them
    // and hides their inner ends.
    detail(c, smoothPath({{130, ky}, {70, ky - 20 * loop}, {40, ky}}, false));
    detail(c, smoothPath({{154, ky}, {214, ky - 20 * loop}, {244, ky}}, false));
    // Spans x 120 to 164 around the centre 142 and covers the place where loops and tails meet. It
    // stays free of dots and stripes, and the darker tone sets it off from the loops.
    shape(c, roundedRectPath(120, ky - 24, 44, 48, 14), st(darker(look.ribbon, 0.08)));
    if (look.pattern == 3) shape(c, starPath(142, ky, 22, 10, 5), st(palette::white));
  };
}

// ---- toys (drawn in 280 x 280, standing on y = 260) -----------------------------------------------

void wheel(Canvas& c, double x, double y, double r) {
  shape(c, circlePath(x, y, r), st(hex("#3B3440")));
  shape(c, circlePath(x, y, r * 0.45), st(palette::silver));
}

void teddy(Canvas& c) {
  const Color fur = palette::wood;
  shape(c, joinPaths({circlePath(86, 58, 26), circlePath(194, 58, 26)}), st(fur));
  shape(c, ellipsePath(140, 196, 78, 66), st(fur));
  fill(c, ellipsePath(140, 204, 42, 36), palette::cream);
  shape(c, joinPaths({ellipsePath(70, 178, 24, 36, 30), ellipsePath(210, 178, 24, 36, -30)}), st(fur));
  shape(c, joinPaths({ellipsePath(96, 250, 32, 20), ellipsePath(184, 250, 32, 20)}), st(fur));
  // The head comes after ears and body so that it hides the lower part of the ears and the top of
  // the body.
  shape(c, circlePath(140, 100, 64), st(fur));
  fill(c, ellipsePath(140, 122, 28, 20), palette::cream);
  face(c, {.cx = 140, .cy = 100, .size = 120, .eyeSpacing = 0.36, .smileWidth = 0.2});
  // The nose is painted after the face, at the upper part of the cream muzzle.
  shape(c, ellipsePath(140, 114, 9, 7), st(palette::plum));
  shape(c,
        joinPaths({polygonPath({{140, 150}, {112, 136}, {112, 166}}, 4),
                   polygonPath({{140, 150}, {168, 136}, {168, 166}}, 4)}),
        st(palette::red));
}

void car(Canvas& c) {
  shape(
      c,
      smoothPath({{20, 210}, {30, 150}, {80, 146}, {110, 96}, {190, 96}, {220, 146}, {262, 156}, {262, 212}},
                 true, 0.5),
      st(palette::red));
  shape(c, polygonPath({{118, 108}, {150, 108}, {150, 146}, {98, 146}}, 6), st(palette::iceBlue));
  shape(c, polygonPath({{162, 108}, {186, 108}, {210, 146}, {162, 146}}, 6), st(palette::iceBlue));
  // The wheels follow the body because their upper halves overlap its lower edge.
  wheel(c, 78, 214, 34);
  wheel(c, 206, 214, 34);
  shape(c, circlePath(250, 172, 10), st(palette::gold));
}

void beachBall(Canvas& c) {
  Path ball = circlePath(140, 150, 110);
  shape(c, ball, st(palette::white));
  const Color bands[] = {palette::red, palette::blue, palette::gold};
  clipped(c, ball, [&] {
    // Three ellipses turned by -60, 0 and 60 degrees cross at the centre of the ball. Their long
    // radius of 130 is more than the ball's 110, so the bands reach the rim and the clip cuts them
    // off there.
    for (int i = 0; i < 3; ++i) fill(c, ellipsePath(140, 150, 40, 130, i * 60 - 60), bands[i]);
  });
  highlight(c, 30, 40, 220, 220, 0.4, ball);
  // Repeats the rim on top of bands and highlight. The literal 5 matches the c.outline set by the
  // toy wrapper, so change the two together.
  stroke(c, ball, 5, palette::plum);
}

void rockingHorse(Canvas& c) {
  // The same curve is stroked twice, 22 wide in plum and then 14 wide in red, which leaves 4 units
  // of plum on each side as an edge. The points of both calls must stay equal.
  stroke(c, smoothPath({{20, 232}, {140, 262}, {260, 232}}, false), 22, palette::plum);
  stroke(c, smoothPath({{20, 232}, {140, 262}, {260, 232}}, false), 14, palette::red);
  for (double x : {80.0, 190.0}) shape(c, roundedRectPath(x, 170, 18, 76, 8), st(palette::wood));
  // Covers the tops of the legs, which start at y = 170 inside the body.
  shape(c, ellipsePath(140, 160, 82, 40), st(hex("#F2E1C8")));
  shape(c, smoothPath({{190, 150}, {200, 70}, {250, 60}, {262, 92}, {226, 108}, {218, 160}}, true, 0.6),
        st(hex("#F2E1C8")));
  shape(c, smoothPath({{200, 70}, {180, 88}, {188, 140}, {176, 110}, {186, 70}}, true, 0.6),
        st(palette::red));
  shape(c, roundedRectPath(110, 122, 60, 24, 8), st(palette::blue));
  face(c, {.cx = 238, .cy = 84, .size = 50, .eyeSpacing = 0.3, .smile = false, .lookX = 0.6});
  stroke(c, smoothPath({{64, 150}, {40, 170}, {34, 200}}, false), 12, palette::red);
}

void train(Canvas& c) {
  shape(c, roundedRectPath(30, 70, 90, 130, 10), st(palette::blue));
  shape(c, roundedRectPath(46, 90, 58, 46, 8), st(palette::iceBlue));
  // The boiler overlaps the cab by 10 units and the chimney below reaches 4 units into the boiler,
  // so no gap shows between the parts.
  shape(c, roundedRectPath(110, 126, 150, 74, 16), st(palette::red));
  shape(c, roundedRectPath(200, 70, 34, 60, 8), st(hex("#3B3440")));
  shape(c, roundedRectPath(190, 60, 54, 16, 8), st(palette::gold));
  shape(c, roundedRectPath(20, 58, 110, 20, 10), st(palette::red));
  for (double x : {70.0, 150.0, 220.0}) wheel(c, x, 222, 30);
}

void truck(Canvas& c) {
  shape(c, polygonPath({{20, 110}, {170, 110}, {170, 196}, {36, 196}}, 10), st(palette::gold));
  for (double x : {50.0, 90.0, 130.0}) detail(c, smoothPath({{x, 124}, {x, 184}}, false));
  shape(c, polygonPath({{176, 100}, {236, 100}, {262, 150}, {262, 196}, {176, 196}}, 10), st(palette::green));
  shape(c, polygonPath({{190, 112}, {228, 112}, {246, 146}, {190, 146}}, 6), st(palette::iceBlue));
  wheel(c, 76, 214, 32);
  wheel(c, 212, 214, 32);
}

void robot(Canvas& c) {
  stroke(c, smoothPath({{140, 40}, {140, 16}}, false), 8, palette::plum);
  shape(c, circlePath(140, 16, 12), st(palette::red));
  shape(c, roundedRectPath(80, 36, 120, 90, 20), st(palette::silver));
  fill(c, roundedRectPath(92, 50, 96, 58, 14), hex("#2B3A55"));
  // Eyes and mouth are drawn by hand in teal on the dark panel, in place of the shared face motif.
  for (double x : {118.0, 162.0}) fill(c, circlePath(x, 78, 11), palette::teal);
  stroke(c, smoothPath({{118, 96}, {140, 104}, {162, 96}}, false), 5, palette::teal);
  shape(c, roundedRectPath(70, 132, 140, 90, 16), st(palette::blue));
  for (int i = 0; i < 3; ++i)
    shape(c, circlePath(110 + i * 30, 170, 10), st(i == 1 ? palette::gold : palette::red));
  shape(c, joinPaths({roundedRectPath(36, 140, 30, 70, 14), roundedRectPath(214, 140, 30, 70, 14)}),
        st(palette::silver));
  shape(c, joinPaths({roundedRectPath(90, 224, 36, 38, 10), roundedRectPath(154, 224, 36, 38, 10)}),
        st(palette::silver));
}

void duck(Canvas& c) {
  const Color yellow = hex("#FFD23F");
  shape(
      c,
      smoothPath({{30, 170}, {60, 130}, {180, 140}, {250, 120}, {240, 200}, {190, 250}, {70, 250}, {26, 210}},
                 true, 0.8),
      st(yellow));
  shape(c, circlePath(100, 96, 62), st(yellow));
  shape(c, smoothPath({{32, 100}, {10, 108}, {20, 126}, {50, 120}}, true, 0.8), st(palette::orange));
  // The smile is switched off because the beak takes its place; the eyes look left, to the beak's
  // side.
  face(c, {.cx = 100, .cy = 88, .size = 100, .eyeSpacing = 0.34, .smile = false, .lookX = -0.5});
  detail(c, smoothPath({{130, 180}, {170, 200}, {210, 170}}, false));
}

// Gives the shared drum motif the plain Canvas signature that the kToys table stores.
void drumToy(Canvas& c) {
  drum(c, 140, 160, 220);
}

void airplane(Canvas& c) {
  // The far wing goes under the fuselage and the near wing over it, which gives the plane its
  // depth.
  shape(c, polygonPath({{110, 140}, {150, 40}, {180, 40}, {170, 140}}, 12), st(palette::red));
  shape(c, smoothPath({{20, 150}, {60, 120}, {230, 120}, {266, 146}, {230, 172}, {60, 176}}, true, 0.7),
        st(palette::white));
  shape(c, polygonPath({{120, 160}, {170, 160}, {186, 250}, {150, 250}}, 12), st(palette::red));
  shape(c, polygonPath({{24, 148}, {36, 94}, {64, 94}, {70, 148}}, 8), st(palette::blue));
  for (double x : {120.0, 160.0, 200.0}) shape(c, circlePath(x, 144, 10), st(palette::iceBlue));
  shape(c, ellipsePath(268, 146, 6, 34), st(palette::silver));
}

void dino(Canvas& c) {
  const Color g = hex("#6CC24A");
  shape(c,
        smoothPath({{20, 220},
                    {60, 160},
                    {140, 140},
                    {190, 150},
                    {200, 90},
                    {236, 60},
                    {270, 80},
                    {262, 110},
                    {230, 120},
                    {220, 200},
                    {200, 240},
                    {90, 240}},
                   true, 0.7),
        st(g));
  // Four back plates, each 30 further right and 2 higher: the first has its tip at (104, 124), the
  // last at (194, 118). The counter is a double because the braced coordinates would reject an int
  // as a narrowing conversion.
  for (double i = 0; i < 4; ++i)
    shape(c,
          polygonPath({{90 + i * 30, 150 - i * 2}, {104 + i * 30, 124 - i * 2}, {118 + i * 30, 146 - i * 2}},
                      6),
          st(palette::gold));
  shape(c, joinPaths({roundedRectPath(96, 220, 34, 40, 12), roundedRectPath(170, 214, 34, 46, 12)}), st(g));
  face(c, {.cx = 240, .cy = 84, .size = 60, .eyeSpacing = 0.3, .lookX = 0.5});
}

void sailboat(Canvas& c) {
  shape(c, polygonPath({{136, 30}, {136, 190}, {40, 190}}, 10), st(palette::white));
  shape(c, polygonPath({{150, 60}, {236, 190}, {150, 190}}, 10), st(palette::red));
  shape(c, roundedRectPath(134, 24, 12, 176, 6), st(palette::wood));
  // Drawn after the mast, whose foot at y = 200 disappears behind the hull's top edge at 196.
  shape(c, polygonPath({{20, 196}, {260, 196}, {220, 254}, {60, 254}}, 14), st(palette::blue));
  fill(c, rectPath(60, 214, 160, 10), palette::gold);
}

void blocks(Canvas& c) {
  struct B {
    double x, y;
    Color col;
  };
  for (auto b : {B{30, 150, palette::red}, B{150, 150, palette::blue}, B{90, 40, palette::gold}}) {
    shape(c, roundedRectPath(b.x, b.y, 100, 100, 14), st(b.col));
    // The white panel is inset by 26 on every side: 26 + 48 + 26 = 100.
    shape(c, roundedRectPath(b.x + 26, b.y + 26, 48, 48, 8), st(palette::white));
  }
  // The symbols sit on the panel centres, block corner plus 50, such as (90 + 50, 40 + 50) for the
  // gold block. They are written out by hand, so moving a block means moving its symbol too.
  fill(c, starPath(140, 90, 16, 7, 5), palette::red);
  fill(c, heartPath(80, 200, 30), palette::pink);
  fill(c, circlePath(200, 200, 14), palette::green);
}

void spinningTop(Canvas& c) {
  shape(c, roundedRectPath(132, 20, 16, 50, 6), st(palette::wood));
  Path top = smoothPath({{140, 60}, {250, 130}, {170, 230}, {140, 262}, {110, 230}, {30, 130}}, true, 0.6);
  shape(c, top, st(palette::purple));
  clipped(c, top, [&] {
    fill(c, rectPath(0, 110, 280, 26), palette::gold);
    fill(c, rectPath(0, 166, 280, 20), palette::pink);
  });
  // Restores the edge that the two clipped bands have painted over.
  stroke(c, top, 5, palette::plum);
}

void rings(Canvas& c) {
  shape(c, roundedRectPath(124, 20, 32, 220, 14), st(palette::wood));
  const Color cols[] = {palette::red, palette::orange, palette::gold, palette::green, palette::blue};
  for (int i = 0; i < 5; ++i) {
    // Each ring is 30 narrower and 38 higher than the one before, from 200 wide at y = 226 to 80
    // wide at y = 74. Rings are 44 tall, so each overlaps the one below by 6 and the stack has to
    // be drawn from the bottom up.
    double w = 200 - i * 30, y = 226 - i * 38;
    shape(c, ellipsePath(140, y, w / 2, 22), st(cols[i]));
  }
  shape(c, circlePath(140, 26, 20), st(palette::purple));
  shape(c, roundedRectPath(40, 244, 200, 22, 10), st(palette::wood));
}

void rocket(Canvas& c) {
  shape(c, polygonPath({{90, 170}, {50, 250}, {110, 226}}, 10), st(palette::red));
  shape(c, polygonPath({{190, 170}, {230, 250}, {170, 226}}, 10), st(palette::red));
  shape(c, smoothPath({{140, 14}, {190, 90}, {190, 220}, {90, 220}, {90, 90}}, true, 0.7),
        st(palette::white));
  shape(c, circlePath(140, 110, 28), st(palette::blue));
  shape(c, smoothPath({{112, 226}, {168, 226}, {156, 266}, {140, 256}, {124, 266}}, true, 0.6),
        st(palette::orange));
  // Colours the nose cone red down to y = 58 by clipping a rectangle to the hull. The points
  // repeat those of the hull above and must follow any change to them, or the red no longer fits
  // the nose.
  clipped(c, smoothPath({{140, 14}, {190, 90}, {190, 220}, {90, 220}, {90, 90}}, true, 0.7),
          [&] { fill(c, rectPath(80, 14, 120, 44), palette::red); });
}

void puppy(Canvas& c) {
  const Color fur = hex("#F3D9B1"), spot = hex("#8A5A35");
  shape(c, ellipsePath(150, 200, 90, 56), st(fur));
  shape(c, joinPaths({roundedRectPath(86, 220, 30, 40, 12), roundedRectPath(186, 220, 30, 40, 12)}), st(fur));
  stroke(c, smoothPath({{236, 186}, {262, 150}}, false), 16, spot);
  shape(c, circlePath(100, 110, 64), st(fur));
  // The eye patch goes on before the face so that the eye is painted over it.
  fill(c, ellipsePath(130, 98, 22, 20), withAlpha(spot, 0.6));
  shape(c, joinPaths({ellipsePath(44, 112, 20, 40, 20), ellipsePath(156, 112, 20, 40, -20)}), st(spot));
  face(c, {.cx = 100, .cy = 108, .size = 110, .eyeSpacing = 0.34, .smileWidth = 0.2});
  shape(c, ellipsePath(100, 124, 12, 9), st(palette::plum));
  fill(c, ellipsePath(100, 148, 8, 10), palette::pink);
}

void bunny(Canvas& c) {
  const Color fur = palette::snow;
  shape(c, joinPaths({ellipsePath(108, 60, 20, 54, -8), ellipsePath(172, 60, 20, 54, 8)}), st(fur));
  // The pink inner ears use the same tilt of 8 degrees as the outer ones to stay centred in them;
  // the head then covers the lower ends of both.
  fill(c, joinPaths({ellipsePath(108, 64, 9, 38, -8), ellipsePath(172, 64, 9, 38, 8)}), palette::pink);
  shape(c, ellipsePath(140, 214, 70, 50), st(fur));
  shape(c, circlePath(140, 140, 58), st(fur));
  face(c, {.cx = 140, .cy = 140, .size = 110, .eyeSpacing = 0.36, .smileWidth = 0.18});
  shape(c, ellipsePath(140, 152, 8, 6), st(palette::pink));
  shape(c, joinPaths({ellipsePath(104, 252, 26, 14), ellipsePath(176, 252, 26, 14)}), st(fur));
}

void jackInTheBox(Canvas& c) {
  // The box with its lid flung open and a springy clown popping out of it.
  shape(c, polygonPath({{64, 150}, {24, 96}, {44, 84}, {84, 140}}, 6), st(palette::blue));
  // A Path here is a function that adds segments to the cairo context. The zigzag swings between x
  // = 164 for even k and 116 for odd k and climbs 11 per step, from y = 160 to 105, before it ends
  // in the middle at y = 96, where the head will cover it.
  Path spring = [](cairo_t* cr) {
    cairo_move_to(cr, 140, 170);
    for (int k = 0; k < 6; ++k) cairo_line_to(cr, k % 2 ? 116 : 164, 160 - k * 11);
    cairo_line_to(cr, 140, 96);
  };
  tube(c, spring, 8, palette::silver);
  shape(c, joinPaths({circlePath(104, 110, 16), circlePath(176, 110, 16)}), st(palette::gold));  // ruffle
  shape(c, circlePath(140, 72, 42), st(hex("#F7C6A3")));
  shape(c, polygonPath({{102, 50}, {140, 0}, {178, 50}}, 8), st(palette::purple));
  shape(c, circlePath(140, 6, 11), st(palette::gold));
  face(c, {.cx = 140, .cy = 76, .size = 80});
  shape(c, circlePath(140, 86, 9), st(palette::red));
  // The front of the box comes after the spring and hides its foot, so that the clown seems to
  // rise from inside.
  shape(c, roundedRectPath(60, 150, 160, 110, 12), st(palette::red));
  for (int k = 0; k < 3; ++k) fill(c, starPath(96 + k * 44, 206, 16, 7, 5), palette::gold);
  shape(c, roundedRectPath(52, 142, 176, 18, 8), st(palette::gold));
}

void toySnowman(Canvas& c) {
  snowman(c, 140, 262, 250, false);
}

// The order is the numbering: teddy is "toy1" and toySnowman is "toy20", so reordering changes
// which picture a name shows. Keep all 20 slots filled, since a missing entry would be an empty
// std::function that throws when called.
const std::function<void(Canvas&)> kToys[20] = {
    teddy, car,      beachBall, rockingHorse, train, truck,  robot, duck,  drumToy,      airplane,
    dino,  sailboat, blocks,    spinningTop,  rings, rocket, puppy, bunny, jackInTheBox, toySnowman,
};

void buildBowsToys(const Context& ctx) {
  std::vector<Frame> frames;
  auto bowFrame = [](const std::string& name, int n, bool tall) {
    return Frame{.name = name, .width = 284, .height = 200, .draw = bow(n, tall), .trim = true};
  };
  for (int n = 1; n <= 8; ++n) frames.push_back(bowFrame("bow" + std::to_string(n), n, false));
  // The tall cuts share the number, and so the look, of their plain bow; just the name gets the
  // "a".
  frames.push_back(bowFrame("bow8a", 8, true));
  frames.push_back(bowFrame("bow9", 9, false));
  frames.push_back(bowFrame("bow9a", 9, true));
  frames.push_back(bowFrame("bow10", 10, false));
  frames.push_back(bowFrame("bow10a", 10, true));
  for (int n = 1; n <= 20; ++n)
    frames.push_back({.name = "toy" + std::to_string(n),
                      .width = 280,
                      .height = 280,
                      .draw =
                          [n](Canvas& c) {
                            // n is captured by value because the closure outlives the loop pass
                            // that made it.
                            c.outline = 5;
                            // Shrinks the 280 unit drawing to 0.92, or 257.6, and shifts it by
                            // half of the 22.4 left over, which is 11.2. Shapes that touch the
                            // drawing's border, such as the clown's hat with its tip at y = 0,
                            // thus keep a margin inside the frame.
                            with(c, 11.2, 11.2, 0, 0.92, [&] { kToys[n - 1](c); });  // room for the packer
                          },
                      .trim = true});
  writeSheet(
      ctx, {.path = "song4/images/bowstoys", .contentWidth = 1834, .contentHeight = 1143, .frames = frames});
}

ASSETGEN_FAMILY({.name = "song4-bowstoys",
                 .sources = {"art/song4/bowstoys.cpp", "art/common", "kit"},
                 .build = buildBowsToys});

}  // namespace
}  // namespace assetgen::art
