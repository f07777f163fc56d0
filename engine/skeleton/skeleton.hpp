#pragma once
// A skeleton instance: one character's current pose, skin and attachments, over shared data.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.hpp"

namespace engine::skeleton {

/// A bone's local pose (as the animation sets it) and its world transform.
struct Bone {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  ///< local, like BoneData
  float a = 1, b = 0, c = 0, d = 1;  ///< world matrix columns: (a, c) is local +x, (b, d) local +y
  float worldX = 0, worldY = 0;      ///< world position of the bone's origin

  /// A point of the bone's space in skeleton (world) space.
  void localToWorld(float localX, float localY, float& outX, float& outY) const {
    outX = a * localX + b * localY + worldX;
    outY = c * localX + d * localY + worldY;
  }
};

/// What a slot shows now.
struct Slot {
  AttachmentPtr attachment;  ///< null: nothing
  Color color;
};

class Skeleton {
 public:
  /// An instance in the setup pose with no skin (the "default" skin still serves). Not thread-safe.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  /// Bones in data order; change their local fields, then updateWorldTransform.
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  /// Slots in draw order.
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  /// The bone / slot of that name, or null.
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  /// Bones and slots back to the setup pose (setup attachments found through the skins).
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  /// Computes every bone's world transform from the local poses; call after changing them.
  void updateWorldTransform();

  /// Mirrors the whole skeleton in x / in y (y: for y-down screens), from the next update.
  void setFlip(bool flipX, bool flipY);
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }

  /// Makes `skin` the current skin (null: none). Every slot whose setup attachment name the skin
  /// has for that slot then shows the skin's attachment; other slots keep what they show.
  void setSkin(std::shared_ptr<const Skin> skin);
  /// The same by name; throws SkeletonError naming the file when the skin does not exist.
  void setSkin(std::string_view name);
  const std::shared_ptr<const Skin>& skin() const { return skin_; }

  /// The attachment `name` of a slot: from the current skin, else the "default" skin; or null.
  AttachmentPtr findAttachment(int slot, std::string_view name) const;
  /// Shows attachment `name` (empty: nothing) in the named slot; throws SkeletonError when the
  /// slot or the attachment does not exist.
  void setAttachment(std::string_view slot, std::string_view name);

  /// Goes up whenever something drawn may have changed (world transform, attachments, colours),
  /// so that a view redraws only then.
  unsigned long revision() const { return revision_; }
  /// Marks a change made directly through bones() or slots().
  void touch() { ++revision_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::shared_ptr<const Skin> skin_;
  bool flipX_ = false, flipY_ = false;
  unsigned long revision_ = 0;
};

}  // namespace engine::skeleton
