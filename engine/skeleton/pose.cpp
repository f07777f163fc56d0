#include "engine/skeleton/pose.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::skeleton {
namespace {

// Index of the last key at or before `time` (0 when time is before every key).
template <typename KeyType>
size_t keyAt(const std::vector<KeyType>& keys, float time) {
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const KeyType& key) { return t < key.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// Rigs ease many bones alike (keys at the same times, the same preset curve), so one sampling
// pass often meets the same Bézier at the same fraction again: the last solve serves it.
class CurveMemo {
 public:
  float apply(const Curve& curve, float timeFraction) {
    if (curve.kind == Curve::Kind::linear) return std::clamp(timeFraction, 0.0f, 1.0f);  // as apply does
    if (curve.kind != Curve::Kind::bezier) return curve.apply(timeFraction);             // cheap already
    if (!(valid_ && timeFraction == timeFraction_ && sameCurve(curve))) {
      curve_ = curve;
      timeFraction_ = timeFraction;
      result_ = curve.apply(timeFraction);
      valid_ = true;
    }
    return result_;
  }

 private:
  // Bit for bit: the same bits solve to the same result, and one compare of the whole is cheaper
  // than float by float.
  bool sameCurve(const Curve& curve) const { return std::memcmp(&curve, &curve_, sizeof(Curve)) == 0; }
  static_assert(sizeof(Curve) == sizeof(Curve::Kind) + 13 * sizeof(float), "no padding to compare");

  Curve curve_;
  float timeFraction_ = 0, result_ = 0;
  bool valid_ = false;
};

template <int N>
std::array<float, N> sample(const std::vector<Key<N>>& keys, float time, bool angular, CurveMemo& memo) {
  size_t i = keyAt(keys, time);
  const Key<N>& from = keys[i];
  if (i + 1 >= keys.size() || time <= from.time) return from.values;
  const Key<N>& to = keys[i + 1];
  float span = to.time - from.time;
  float fraction = memo.apply(from.curve, span > 0 ? (time - from.time) / span : 1);
  std::array<float, N> result;
  for (int k = 0; k < N; ++k) {
    float change = to.values[k] - from.values[k];
    if (angular) change = shortestAngle(change);
    result[k] = from.values[k] + change * fraction;
  }
  return result;
}

}  // namespace

float shortestAngle(float degrees) {
  // Most differences are already in range, where the general form gives them back unchanged
  // (the quotient stays below 1 there, so no rounding reaches the floor); skip its floor.
  if (degrees >= -180 && degrees <= 179) return degrees;
  return degrees - 360 * std::floor((degrees + 180) / 360);
}

void Pose::setToSetup(const SkeletonData& data) {
  bones.resize(data.bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& setup = data.bones[i];
    bones[i] = {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
  }
  colors.resize(data.slots.size());
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = data.slots[i].color;
}

void sampleAnimation(const Animation& animation, float time, const SkeletonData& data, Pose& pose) {
  CurveMemo memo;
  for (const BoneTimelines& timelines : animation.bones) {
    const BoneData& setup = data.bones[static_cast<size_t>(timelines.bone)];
    BonePose& bone = pose.bones[static_cast<size_t>(timelines.bone)];
    if (!timelines.rotate.empty())
      bone.rotation = setup.rotation + sample(timelines.rotate, time, true, memo)[0];
    if (!timelines.translate.empty()) {
      auto offset = sample(timelines.translate, time, false, memo);
      bone.x = setup.x + offset[0];
      bone.y = setup.y + offset[1];
    }
    if (!timelines.scale.empty()) {
      auto factor = sample(timelines.scale, time, false, memo);
      bone.scaleX = setup.scaleX * factor[0];
      bone.scaleY = setup.scaleY * factor[1];
    }
  }
  for (const SlotTimelines& timelines : animation.slots) {
    if (timelines.color.empty()) continue;
    auto value = sample(timelines.color, time, false, memo);
    pose.colors[static_cast<size_t>(timelines.slot)] = {value[0], value[1], value[2], value[3]};
  }
}

void blendPoses(const Pose& from, const Pose& to, float alpha, Pose& out) {
  out.bones.resize(to.bones.size());
  for (size_t i = 0; i < to.bones.size(); ++i) {
    const BonePose &a = from.bones[i], &b = to.bones[i];
    out.bones[i] = {a.x + (b.x - a.x) * alpha, a.y + (b.y - a.y) * alpha,
                    a.rotation + shortestAngle(b.rotation - a.rotation) * alpha,
                    a.scaleX + (b.scaleX - a.scaleX) * alpha, a.scaleY + (b.scaleY - a.scaleY) * alpha};
  }
  out.colors.resize(to.colors.size());
  for (size_t i = 0; i < to.colors.size(); ++i) out.colors[i] = lerp(from.colors[i], to.colors[i], alpha);
}

void applyAttachmentKeys(const Animation& animation, float time, Skeleton& skeleton) {
  for (const SlotTimelines& timelines : animation.slots) {
    if (timelines.attachment.empty()) continue;
    const AttachmentKey& key = timelines.attachment[keyAt(timelines.attachment, time)];
    Slot& slot = skeleton.slots()[static_cast<size_t>(timelines.slot)];
    slot.attachment = key.hide ? nullptr : skeleton.findAttachment(timelines.slot, key.name);
  }
}

void writePose(const Pose& pose, Skeleton& skeleton) {
  auto& bones = skeleton.bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    const BonePose& source = pose.bones[i];
    bones[i].x = source.x;
    bones[i].y = source.y;
    bones[i].rotation = source.rotation;
    bones[i].scaleX = source.scaleX;
    bones[i].scaleY = source.scaleY;
  }
  auto& slots = skeleton.slots();
  for (size_t i = 0; i < slots.size(); ++i) slots[i].color = pose.colors[i];
  skeleton.touch();
}

}  // namespace engine::skeleton
