/*
 * Computes an attachment's corners and texture coordinates from its atlas region, and finds rig
 * parts by name. The rig's name searches walk its lists from the front and return the first match,
 * so they also work on a rig that is still being filled. Skins use nested maps instead, from slot
 * index to attachment name.
 */
#include "engine/skeleton/skeleton_data.hpp"

#include <cmath>
#include <numbers>

namespace engine::skeleton {

// The region's original width and height must not be 0, since both are divisors below.
void RegionAttachment::placeRegion(const AtlasRegion& region) {
  page = region.page;
  // The attachment's width and height describe the untrimmed picture; the stored part sits
  // inside it at the region's offset.
  float regionScaleX = width / static_cast<float>(region.originalWidth) * scaleX;
  float regionScaleY = height / static_cast<float>(region.originalHeight) * scaleY;
  // With width 100, original width 50, offset 5 and stored width 40 at scale 1, one pixel spans 2
  // units: left is -50 + 10 = -40 and right is -40 + 80 = 40.
  float left = -width / 2 * scaleX + static_cast<float>(region.offsetX) * regionScaleX;
  float bottom = -height / 2 * scaleY + static_cast<float>(region.offsetY) * regionScaleY;
  float right = left + static_cast<float>(region.width) * regionScaleX;
  float top = bottom + static_cast<float>(region.height) * regionScaleY;
  float radians = rotation * std::numbers::pi_v<float> / 180;
  float cosine = std::cos(radians), sine = std::sin(radians);
  // This corner order must match the order in which `uvs` is filled below.
  const float local[8] = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    // Turns the corner about the centre of the untrimmed picture, then moves it by x and y.
    corners[i] = local[i] * cosine - local[i + 1] * sine + x;
    corners[i + 1] = local[i] * sine + local[i + 1] * cosine + y;
  }
  if (region.rotated)  // stored turned counter-clockwise: the picture's top-left is the stored bottom-left
    uvs = {region.u2, region.v2, region.u, region.v2, region.u, region.v, region.u2, region.v};
  else
    uvs = {region.u, region.v2, region.u, region.v, region.u2, region.v, region.u2, region.v2};
}

void Skin::add(int slot, const std::string& name, AttachmentPtr attachment) {
  bySlot_[slot][name] = std::move(attachment);
}

void Skin::addAll(const Skin& other) {
  for (const auto& [slot, attachments] : other.bySlot_)
    for (const auto& [name, attachment] : attachments) bySlot_[slot][name] = attachment;
}

const AttachmentPtr* Skin::find(int slot, std::string_view name) const {
  auto slotEntry = bySlot_.find(slot);
  if (slotEntry == bySlot_.end()) return nullptr;
  auto found = slotEntry->second.find(name);
  // The pointer leads into the map, so it lasts as long as that entry does.
  return found == slotEntry->second.end() ? nullptr : &found->second;
}

int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const Skin> SkeletonData::findSkin(std::string_view name) const {
  for (const auto& skin : skins)
    if (skin->name() == name) return skin;
  return nullptr;
}

std::shared_ptr<const Animation> SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& animation : animations)
    if (animation->name == name) return animation;
  return nullptr;
}

}  // namespace engine::skeleton
