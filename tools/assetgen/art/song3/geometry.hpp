#pragma once
// Where song 3's tree stands, in the units of the screen, from the table the scene reads
// (app/songdata/song3Tree.hpp): the scene places the tree picture centred below the screen's
// centre, and decorations count the tree as a triangle around the centre. Lights and tree wraps
// are centred on the screen's centre at their own scales. These helpers turn that into the pixel
// boxes of each picture.

#include "app/songdata/song3Tree.hpp"

namespace assetgen::art::song3 {

namespace tree = app::songdata::song3Tree;

constexpr double kTreeShownW = tree::shownWidth, kTreeShownH = tree::shownHeight;
constexpr double kTreeCentreY = tree::pictureBelow;  // below the screen centre
constexpr double kTipY = -tree::tipAbove, kBaseY = tree::baseBelow, kLeftHalf = tree::baseLeft,
                 kRightHalf = tree::baseRight;
constexpr double kLightsScale = tree::lightsScale, kTreeWrapScale = tree::treeWrapScale;

/// The tree's picture is drawn 530 x 573: these map screen offsets (from the centre) into it.
constexpr double kTreePicW = 530, kTreePicH = 573;
constexpr double treePicX(double dx) {
  return kTreePicW / 2 + dx * kTreePicW / kTreeShownW;
}
constexpr double treePicY(double dy) {
  return kTreePicH / 2 + (dy - kTreeCentreY) * kTreePicH / kTreeShownH;
}

/// Half-width of the tree's triangle at screen offset dy (left and right differ slightly).
constexpr double leftHalfAt(double dy) {
  return (dy - kTipY) * kLeftHalf / (kBaseY - kTipY);
}
constexpr double rightHalfAt(double dy) {
  return (dy - kTipY) * kRightHalf / (kBaseY - kTipY);
}

}  // namespace assetgen::art::song3
