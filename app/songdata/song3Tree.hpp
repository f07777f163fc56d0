#pragma once
// Where song 3's tree stands, read by the scene (the tree picture, the decorations' rules), by the
// studio that draws the tree, its lights and wraps to fit it, and by the tests. Content units,
// measured from the screen's centre (halfW, halfH), y down.
//
// The scene shows the tree picture at shownWidth × shownHeight, centred pictureBelow under the
// screen's centre; the decorations count the tree as a triangle with its tip tipAbove the centre,
// its base baseBelow it, reaching baseLeft to the left and baseRight to the right. Lights and tree
// wraps cover the whole tree, centred on the screen's centre, at their own scales.

namespace app::songdata::song3Tree {

/// The tree picture's size on screen.
inline constexpr double shownWidth = 530.88, shownHeight = 573.44;
/// How far below the screen's centre the picture's centre lies.
inline constexpr double pictureBelow = 20;
/// The triangle: tip above the centre, base below it, and the base's half-widths.
inline constexpr double tipAbove = 260, baseBelow = 200, baseLeft = 222, baseRight = 210;
/// The scales at which lights and tree wraps are shown.
inline constexpr double lightsScale = 0.6, treeWrapScale = 0.7;

}  // namespace app::songdata::song3Tree
