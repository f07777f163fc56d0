#pragma once
// Sampling animations into a working pose (private to the room): the animation state blends
// such poses for crossfades and writes the result into a Skeleton.

#include <vector>

#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine::skeleton {

/// A bone's local transform, as in BoneData.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// Local transforms of every bone and colours of every slot.
struct Pose {
  std::vector<BonePose> bones;
  std::vector<Color> colors;

  /// Resizes to the data and fills with its setup pose.
  void setToSetup(const SkeletonData& data);
};

/// Writes the values that `animation` keys at `time` (seconds, within the animation) into
/// `pose`, relative to the setup values of `data`. Unkeyed bones and colours keep their values.
void sampleAnimation(const Animation& animation, float time, const SkeletonData& data, Pose& pose);

/// `out` = `from` blended towards `to` by `alpha` (0: from, 1: to); rotations the short way.
void blendPoses(const Pose& from, const Pose& to, float alpha, Pose& out);

/// Shows in each slot the attachment that `animation` keys at `time`.
void applyAttachmentKeys(const Animation& animation, float time, Skeleton& skeleton);

/// Copies the pose's bones and colours into the skeleton (world transform not updated).
void writePose(const Pose& pose, Skeleton& skeleton);

/// An angle difference brought into -180..180 degrees.
float shortestAngle(float degrees);

}  // namespace engine::skeleton
