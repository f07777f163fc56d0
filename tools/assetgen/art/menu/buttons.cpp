#include "art/menu/buttons.hpp"

#include "art/common/motifs.hpp"

namespace assetgen::art {

using namespace kit;

// Home: a blue disc with a white house; drawn smaller than its 64-unit frame (the frame is
// trimmed) and 2 units high so that the pressed look can sink.
Recipe homeButton() {
  return [](Canvas& c) {
    buttonDisc(c, 32, 30, 27, palette::blue);
    Path house = polygonPath({{32, 15}, {46, 28}, {42, 28}, {42, 42}, {22, 42}, {22, 28}, {18, 28}}, 1.5);
    shape(c, house, {.fill = palette::snow, .outline = 2.2, .highlight = false});
    shape(c, roundedRectPath(29, 33, 6, 9, 1.5), {.fill = palette::red, .outline = 1.6, .highlight = false});
  };
}

Recipe playButton() {
  return [](Canvas& c) {
    buttonDisc(c, 37.5, 35.5, 33, palette::green);
    Path triangle = polygonPath({{29, 21}, {52, 35.5}, {29, 50}}, 4);
    shape(c, triangle, {.fill = palette::snow, .outline = 2.5, .highlight = false});
  };
}

Recipe stopButton() {
  return [](Canvas& c) {
    buttonDisc(c, 37.5, 35.5, 33, palette::red);
    shape(c, roundedRectPath(25.5, 23.5, 24, 24, 4),
          {.fill = palette::snow, .outline = 2.5, .highlight = false});
  };
}

// The gate's bar: a light capsule that the gate tints (red while holding, green when full).
Recipe holdBar() {
  return [](Canvas& c) {
    Path bar = roundedRectPath(2.5, 2.5, 232, 21, 10.5);  // outline inside the frame
    shape(
        c, bar,
        {.fill = palette::white, .outline = 2.2, .highlightOpacity = 0.5, .lightTop = 0, .darkBottom = 0.12});
    detail(
        c,
        [](cairo_t* cr) {
          cairo_move_to(cr, 14, 8);
          cairo_line_to(cr, 222, 8);
        },
        2, withAlpha(palette::white, 0.8));
  };
}

Recipe holdDot() {
  return [](Canvas& c) {
    shape(c, ellipsePath(4, 5, 2.6, 3.5),
          {.fill = palette::white, .outline = 1.1, .ink = withAlpha(palette::plum, 0.7), .highlight = false});
  };
}

}  // namespace assetgen::art
