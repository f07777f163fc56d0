#pragma once
// Where song 3's tree stands, in the units of the screen: the scene places the tree picture
// (530.88 x 573.44) centred 20 below the screen's centre, and decorations count the tree as a
// triangle with its tip 260 above the centre and its base 200 below it, 222 to the left and 210
// to the right. Lights (shown at 0.6) and tree wraps (0.7) are centred on the screen's centre.
// These helpers turn that into the pixel boxes of each picture.

namespace assetgen::art::song3 {

constexpr double kTreeShownW = 530.88, kTreeShownH = 573.44;
constexpr double kTreeCentreY = 20;  // below the screen centre
constexpr double kTipY = -260, kBaseY = 200, kLeftHalf = 222, kRightHalf = 210;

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
