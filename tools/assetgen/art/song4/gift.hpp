#pragma once
// The gift box of song 4's workshop, in content units above the screen's bottom edge and from
// its centre line. The box frames of the scene sheet are shown at 0.556640625, the wraps and
// ribbons at 0.57, so each recipe converts these numbers to its own pixels, and a wrap fits the
// closed box exactly.

namespace assetgen::art::gift {

constexpr double kBoxScale = 0.556640625;  ///< scale of "box-front", "back-back", "box-lid", "box-shadow"
constexpr double kWrapScale = 0.57;        ///< scale of wraps, ribbons and bows

constexpr double kFrontHalfW = 108, kFrontBottom = 210, kFrontTop = 410;  ///< the box's front face
constexpr double kLidHalfW = 114, kLidBottom = 366, kLidTop = 434;        ///< the lid on the closed box
constexpr double kBackHalfW = 100, kBackBottom = 380, kBackTop = 432;     ///< inside of the open box
constexpr double kFrontY = 310, kBackY = 406, kLidY = 400, kWrapY = 325, kBowY = 415;  ///< frame centres

}  // namespace assetgen::art::gift
