#pragma once
// Skeleton data: the shared, read-only description of a rig (bones, slots, skins, animations),
// read once from its JSON and shared by every instance of that character.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/color.hpp"
#include "engine/skeleton/curve.hpp"

namespace engine::skeleton {

/// A bone's setup pose, relative to its parent. Lengths in skeleton units (data scale applied).
struct BoneData {
  std::string name;
  int parent = -1;  ///< index of the parent bone (always lower), -1 for a root
  float x = 0, y = 0;
  float rotation = 0;  ///< degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float length = 0;
};

/// A slot: one drawn place in the draw order, following a bone.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string setupAttachment;  ///< attachment name shown in the setup pose; empty: nothing
  Color color;
};

/// An image placed in a bone's space, cut from an atlas region.
struct RegionAttachment {
  std::string name;        ///< the attachment's key in its skin
  std::string regionName;  ///< the atlas region it shows
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color;
  std::shared_ptr<const AtlasPage> page;  ///< the page whose picture holds the region
  /// Corners in the bone's space, in the order bottom-left, top-left, top-right, bottom-right
  /// (x, y pairs), trimming and the attachment's own transform applied.
  std::array<float, 8> corners{};
  /// Texture coordinates of the same corners (u, v pairs; v down), page rotation applied.
  std::array<float, 8> uvs{};

  /// Fills `corners` and `uvs` from the fields above and the region.
  void placeRegion(const AtlasRegion& region);
};

using AttachmentPtr = std::shared_ptr<const RegionAttachment>;

/// A named set of attachments: slot index → attachment name → attachment.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// Adds or replaces the attachment `name` of slot `slot`.
  void add(int slot, const std::string& name, AttachmentPtr attachment);
  /// Adds every attachment of `other`, replacing those of the same slot and name.
  void addAll(const Skin& other);
  /// The attachment, or null.
  const AttachmentPtr* find(int slot, std::string_view name) const;
  /// Every entry: slot → (attachment name → attachment).
  const std::map<int, std::map<std::string, AttachmentPtr, std::less<>>>& entries() const { return bySlot_; }

 private:
  std::string name_;
  std::map<int, std::map<std::string, AttachmentPtr, std::less<>>> bySlot_;
};

/// A key of `N` values with the curve that leads to the next key.
template <int N>
struct Key {
  float time = 0;  ///< seconds
  std::array<float, N> values{};
  Curve curve;
};

/// A bone's keys. Rotate: degrees added to setup; translate: units added; scale: factors.
struct BoneTimelines {
  int bone = 0;
  std::vector<Key<1>> rotate;
  std::vector<Key<2>> translate;
  std::vector<Key<2>> scale;
};

/// A slot's attachment key: the slot shows the attachment `name`, or nothing when `hide`.
struct AttachmentKey {
  float time = 0;
  std::string name;
  bool hide = false;
};

/// A slot's keys. Colour keys replace the slot colour (r, g, b, a).
struct SlotTimelines {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<Key<4>> color;
};

/// A named motion: timelines and their length (the time of the latest key).
struct Animation {
  std::string name;
  float duration = 0;  ///< seconds
  std::vector<BoneTimelines> bones;
  std::vector<SlotTimelines> slots;
};

/// The whole rig.
struct SkeletonData {
  std::string sourceName;       ///< the file it was read from, for messages
  float width = 0, height = 0;  ///< informational size, skeleton units
  std::vector<BoneData> bones;  ///< parents before children
  std::vector<SlotData> slots;  ///< draw order, back to front
  std::vector<std::shared_ptr<const Skin>> skins;
  std::shared_ptr<const Skin> defaultSkin;  ///< the skin named "default", or null
  std::vector<std::shared_ptr<const Animation>> animations;

  /// Index of the bone / slot of that name, or -1.
  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  /// The skin / animation of that name, or null.
  std::shared_ptr<const Skin> findSkin(std::string_view name) const;
  std::shared_ptr<const Animation> findAnimation(std::string_view name) const;
};

}  // namespace engine::skeleton
