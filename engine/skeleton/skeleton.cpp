/*
 * Holds the changing pose of one rig instance and turns local bone values into world matrices,
 * while the rig data stays shared and constant. Bones and slots match the data's lists index for
 * index, so an index found by name in the data also serves here. Local changes reach the world
 * matrices when updateWorldTransform runs. Pose, skin and attachment changes made by the methods
 * here raise a revision counter that a view can compare.
 */
#include "engine/skeleton/skeleton.hpp"

#include <cmath>
#include <numbers>

#include "engine/skeleton/error.hpp"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw SkeletonError("skeleton: no data");
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  setToSetupPose();
  // The two setup steps and this update raise the revision once each, so a new instance starts at
  // 3.
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  int index = data_->findBone(name);
  // The pointer leads into bones_, so resizing that vector would invalidate it.
  return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  int index = data_->findSlot(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& setup = data_->bones[i];
    Bone& bone = bones_[i];
    bone.x = setup.x;
    bone.y = setup.y;
    bone.rotation = setup.rotation;
    bone.scaleX = setup.scaleX;
    bone.scaleY = setup.scaleY;
  }
  ++revision_;
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& setup = data_->slots[i];
    slots_[i].color = setup.color;
    // The search covers the current and the default skin, so a setup attachment kept in another
    // skin leaves the slot empty.
    slots_[i].attachment =
        setup.setupAttachment.empty() ? nullptr : findAttachment(static_cast<int>(i), setup.setupAttachment);
  }
  ++revision_;
}

void Skeleton::updateWorldTransform() {
  const float signX = flipX_ ? -1.0f : 1.0f, signY = flipY_ ? -1.0f : 1.0f;
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    float radians = bone.rotation * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians), sine = std::sin(radians);
    // Rotation times scale: at 90 degrees with scaleX 2, la is about 0 and lc is 2, so local +x
    // points along +y at double length.
    float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
    float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
    int parentIndex = data_->bones[i].parent;
    if (parentIndex < 0) {
      // A root hangs from the skeleton origin, mirrored by the flips.
      bone.worldX = signX * bone.x;
      bone.worldY = signY * bone.y;
      bone.a = signX * la;
      bone.b = signX * lb;
      bone.c = signY * lc;
      bone.d = signY * ld;
    } else {
      // The parent has a lower index, so its world matrix was already computed in this pass, flips
      // included.
      const Bone& parent = bones_[static_cast<size_t>(parentIndex)];
      bone.worldX = parent.a * bone.x + parent.b * bone.y + parent.worldX;
      bone.worldY = parent.c * bone.x + parent.d * bone.y + parent.worldY;
      bone.a = parent.a * la + parent.b * lc;
      bone.b = parent.a * lb + parent.b * ld;
      bone.c = parent.c * la + parent.d * lc;
      bone.d = parent.c * lb + parent.d * ld;
    }
  }
  ++revision_;
}

void Skeleton::setFlip(bool flipX, bool flipY) {
  flipX_ = flipX;
  flipY_ = flipY;
}

void Skeleton::setSkin(std::shared_ptr<const Skin> skin) {
  if (skin) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      const std::string& setupName = data_->slots[i].setupAttachment;
      if (setupName.empty()) continue;
      // Asks the new skin alone: a slot it has no entry for keeps its present attachment, even one
      // from the previous skin.
      if (const AttachmentPtr* found = skin->find(static_cast<int>(i), setupName))
        slots_[i].attachment = *found;
    }
  }
  skin_ = std::move(skin);
  ++revision_;
}

void Skeleton::setSkin(std::string_view name) {
  auto skin = data_->findSkin(name);
  if (!skin) throw SkeletonError(data_->sourceName + ": skin '" + std::string(name) + "' not found");
  setSkin(std::move(skin));
}

AttachmentPtr Skeleton::findAttachment(int slot, std::string_view name) const {
  if (skin_)
    if (const AttachmentPtr* found = skin_->find(slot, name)) return *found;
  if (data_->defaultSkin)
    if (const AttachmentPtr* found = data_->defaultSkin->find(slot, name)) return *found;
  return nullptr;
}

void Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
  int slot = data_->findSlot(slotName);
  if (slot < 0) throw SkeletonError(data_->sourceName + ": slot '" + std::string(slotName) + "' not found");
  AttachmentPtr attachment;
  if (!name.empty()) {
    attachment = findAttachment(slot, name);
    if (!attachment)
      throw SkeletonError(data_->sourceName + ": slot '" + std::string(slotName) + "': attachment '" +
                          std::string(name) + "' not found");
  }
  // Both failures throw before this line, so a failed call leaves the slot as it was.
  slots_[static_cast<size_t>(slot)].attachment = std::move(attachment);
  ++revision_;
}

}  // namespace engine::skeleton
