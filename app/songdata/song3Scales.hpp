#pragma once
// The scales at which song 3 draws its gifts and its controls, read by the scene and by the studio,
// which writes those sheets at the largest scale they are drawn (a picture never shown larger
// than half its content size needs only half its pixels each way).

namespace app::songdata::song3Scales {

/// A gift when it is pulled out of the box (it shrinks at once) and in the box and under the tree.
inline constexpr double giftMade = 0.8, gift = 0.4;
/// The tabs, the box frame and its arrows (the inside/outside buttons are drawn at full size).
inline constexpr double controls = 0.5;

}  // namespace app::songdata::song3Scales
