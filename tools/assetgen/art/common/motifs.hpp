#pragma once
// Shared picture motifs: the studio's snowman, Christmas tree, wrapped gift, drum, star and
// button discs, drawn by the kit's rules, so that the menu signs, the icon and song 3 show the
// same characters. Every motif draws into a box given in units; none draws a ground shadow
// unless asked (callers decide whether the thing stands or hangs).

#include "kit/kit.hpp"

namespace assetgen::art {

/// A friendly snowman standing on `baseY`, `height` tall, centred on cx: top hat, carrot, scarf.
void snowman(kit::Canvas& c, double cx, double baseY, double height, bool shadow = true);

struct TreeLook {
  bool star = true;     ///< a gold star on the tip
  bool baubles = true;  ///< a few round ornaments
  bool trunk = true;
  bool snow = false;  ///< snow caps on the tiers (outside look)
  kit::Color needles = kit::palette::green;
};
/// A plump three-tier Christmas tree: tip at (cx, topY), foliage down to baseY, `width` wide.
void christmasTree(kit::Canvas& c, double cx, double topY, double baseY, double width,
                   const TreeLook& look = {});

struct GiftLook {
  kit::Color paper = kit::palette::red;
  kit::Color ribbon = kit::palette::gold;
  int pattern = 0;  ///< 0 plain, 1 dots, 2 stripes, 3 stars
  kit::Color patternColor = kit::palette::white;
};
/// A wrapped gift box (x, y = top-left of the box body incl. lid, w x h) with a bow on top.
void gift(kit::Canvas& c, double x, double y, double w, double h, const GiftLook& look = {});

/// A drum with two drumsticks, centred on (cx, cy), `width` wide.
void drum(kit::Canvas& c, double cx, double cy, double width);

/// A round button disc (centred, radius r) in `color`, with the kit's outline and highlight.
void buttonDisc(kit::Canvas& c, double cx, double cy, double r, kit::Color color);

}  // namespace assetgen::art
