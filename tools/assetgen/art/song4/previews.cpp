// Review pictures of song 4's two settings: the workshop with a wrapped gift under the crane
// hand and the icon strip, and the village with its six houses, composed as the scene places them
// on a 960 x 640 screen (see review/preview.hpp).

#include <string>

#include "review/preview.hpp"

namespace assetgen::art {
namespace {

using kit::PreviewLayer;

// The screen is 960 wide, so kHalfW is its centre line, and y grows downward, so heights above the
// bottom edge are written as kBottom minus the height.
constexpr double kBottom = 640, kHalfW = 480, kBoxScale = 0.556640625, kHouseScale = 0.5870236869207003;
const std::string kScene = "song4/images/scene.png", kHouses = "song4/images/houses.png";

// Takes the frame's size from the sheet and only scales it. Callers that need an exact size set
// width and height afterwards and pass a scale of 1.
PreviewLayer frame(const std::string& sheet, const std::string& name, double x, double y, double scale) {
  return {.picture = sheet, .frame = name, .x = x, .y = y, .scale = scale};
}
// A layer is placed by its centre, so half the height is taken off the bottom edge. For the
// workshop, 640 - 721.40625 / 2 gives y 279.3 and the picture's top lies about 81 above the
// screen; the 1140 width likewise overhangs each side by 90.
PreviewLayer backdrop(const std::string& path, double height, double bottom) {
  return {.picture = path, .x = kHalfW, .y = bottom - height / 2, .width = 1140, .height = height};
}

// Layers are listed back to front: the box's back comes before its front and lid, and the wrap,
// ribbon and bow go over the closed box. A new layer's place in the list decides what it covers.
std::vector<PreviewLayer> workshop() {
  std::vector<PreviewLayer> l = {
      backdrop("song4/images/bg_rear.png", 721.40625, kBottom),
      backdrop("song4/images/bg_front.png", 721.40625, kBottom),
      frame(kScene, "box-shadow", kHalfW + 16, kBottom - 236, kBoxScale),
      frame(kScene, "back-back", kHalfW, kBottom - 406, kBoxScale),
      frame(kScene, "box-front", kHalfW, kBottom - 310, kBoxScale),
      frame(kScene, "box-lid", kHalfW, kBottom - 400, kBoxScale),
      frame("song4/images/wrapsribbons.png", "wrap3", kHalfW, kBottom - 325, 0.57),
      frame("song4/images/wrapsribbons.png", "ribbon1", kHalfW, kBottom - 325, 0.57),
      frame("song4/images/bowstoys.png", "bow9a", kHalfW, kBottom - 415, 0.57),
      frame("song4/images/bowstoys.png", "toy1", kHalfW - 300, kBottom - 575 + 200, 0.6)};
  // The crane hand, its rectangles at their art sizes.
  const double armX = kHalfW - 8;
  // The rod's lower end is fixed at kBottom - 502 = 138 and the centre lies half its scaled length
  // above that, about y -29, so its upper part leaves the screen.
  PreviewLayer arm = frame(kScene, "hand-top", armX, kBottom - 502 - 600 * kBoxScale / 2, 1);
  arm.width = 48 * kBoxScale;
  arm.height = 600 * kBoxScale;
  l.push_back(arm);
  // (ax, ay) is the pivot as a fraction of the part's size from its top left, and (armX, y) is
  // where that pivot goes. The centre follows from it: for hand-right, (0.5 - 0.22) * 175 * 0.5566
  // is about 27, so its centre lies 27 right of armX.
  auto part = [&](const char* name, double w, double h, double ax, double ay, double y) {
    PreviewLayer p =
        frame(kScene, name, armX + (0.5 - ax) * w * kBoxScale, y + (0.5 - ay) * h * kBoxScale, 1);
    p.width = w * kBoxScale;
    p.height = h * kBoxScale;
    l.push_back(p);
  };
  part("hand-mid", 71, 71, 0.5, 0.5, kBottom - 492);
  part("hand-right", 175, 137, 0.22, 0.5, kBottom - 461);
  part("hand-left", 166, 146, 0.75, 0.4, kBottom - 468);
  l.push_back(frame(kScene, "checkbtn", kHalfW + 304, 320 - 254, kBoxScale));
  // The toy strip: icons at 0.3 standing on y 120 of a strip whose top is 135 + 6.2% above the bottom.
  const double stripTop = kBottom - 135 - 640 * 0.062;
  double x = 20;
  // Each icon takes 240 * 0.3 = 72 plus a gap of 35, so the left edges step by 107 from 20. The
  // ninth starts at 876 and ends at 948, just inside the 960 screen.
  for (int n = 1; n <= 9; ++n) {
    const double w = 240, h = 240;  // about a toy's trimmed size
    l.push_back(frame("song4/images/bowstoys.png", "toy" + std::to_string(n), x + w * 0.3 / 2,
                      stripTop + 120 - h * 0.3 / 2, 0.3));
    x += w * 0.3 + 35;
  }
  l.push_back(frame("menu/images/menu.png", "home", 32, 32, 1));
  return l;
}

// x counts leftward from the screen's centre and y upward from its bottom. The other pairs are
// offsets from the house, also positive to the left and up. The lightTop pair is read only when
// top is true.
struct HousePlace {
  double x, y, lightTopX, lightTopY, lightX, lightY, treeX, treeY, shineX, shineY;
  bool top;
};
const HousePlace kPlaces[6] = {
    {458, 253, 4, 67, 1, -89, 16, -92, 7, -3, true},
    {272, 249, 1, 13, 24, -73, 46, -72, 30, -40, true},
    {73, 218, -11, 4, -40, -118, -64, -113, -47, -76, true},
    {-109, 264, 0, 0, 4, -43, -3, -42, 2, -63, false},
    {-287, 200, 2, 67, 3, -86, -16, -84, 6, 2, true},
    {-482, 235, 0, 0, -3, -45, 8, -42, 3, -48, false},
};

void house(std::vector<PreviewLayer>& l, int n, bool lit) {
  const HousePlace& p = kPlaces[n - 1];
  // House 1 lands at 480 - 458 = 22, 640 - 253 = 387. House 6 is moved 45 further left, to 480 +
  // 482 - 45 = 917.
  const double x = kHalfW - p.x - (n == 6 ? 45 : 0), y = kBottom - p.y;
  const std::string name = "house" + std::to_string(n);
  if (p.top) l.push_back(frame(kHouses, name + "-light-top", x - p.lightTopX, y - p.lightTopY, kHouseScale));
  l.push_back(frame(kHouses, name + "-light", x - p.lightX, y - p.lightY, kHouseScale));
  l.push_back(frame(kHouses, name + "-tree", x - p.treeX, y - p.treeY, kHouseScale));
  // The house goes over its lights and tree, which show only where they stick out, while the shine
  // must follow it to stay visible.
  l.push_back(frame(kHouses, name, x, y, kHouseScale));
  if (lit) l.push_back(frame(kHouses, name + "-shine", x - p.shineX, y - p.shineY, kHouseScale));
}

std::vector<PreviewLayer> village() {
  std::vector<PreviewLayer> l = {backdrop("song4/images/houses-bg-1.jpg", 601.1122554067971, kBottom - 120)};
  // The even houses go in before the middle ground picture, which can cover their feet; the odd
  // ones stand in front of it. One house in each row is lit.
  for (int n : {2, 4, 6}) house(l, n, n == 4);
  l.push_back(backdrop("song4/images/houses-bg-3.png", 482.05078125, kBottom));
  for (int n : {1, 3, 5}) house(l, n, n == 3);
  l.push_back(backdrop("song4/images/houses-bg-2.png", 180.3708281829419, kBottom));
  // These are house 3's own 73 and 218, so the parachute hangs 250 above that house and 2 to its
  // left. Moving house 3 in kPlaces means changing them here too.
  l.push_back(frame(kScene, "houses-parachute", kHalfW - 73 - 2, kBottom - 218 - 250, kHouseScale));
  return l;
}

ASSETGEN_PREVIEW({.name = "song4-workshop", .layers = workshop()});
ASSETGEN_PREVIEW({.name = "song4-village", .layers = village()});

}  // namespace
}  // namespace assetgen::art
