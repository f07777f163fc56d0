/*
 * Parses a rig's JSON text and builds the shared rig data from it, throwing SkeletonError at the
 * first problem. A reader object serves one call and fills data_ in steps: bones, slots, skins,
 * the setup attachment check, then animations. That order matters, because names are resolved to
 * indices or checked against what earlier steps stored. Small helpers fetch typed values and take
 * a `where` text that grows with depth, so that messages can say which entry is at fault. Lengths
 * are multiplied by the data scale while reading; angles, scale factors and times are not.
 */
#include "engine/skeleton/skeleton_json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/skeleton/error.hpp"

namespace engine::skeleton {
namespace {

using nlohmann::json;

// Builds SkeletonData from a parsed document; every complaint names the file and the place.
class SkeletonReader {
 public:
  SkeletonReader(std::string_view sourceName, const RegionFinder& findRegion, float scale)
      : source_(sourceName), findRegion_(findRegion), scale_(scale) {}

  std::shared_ptr<const SkeletonData> read(std::string_view text) {
    json root;
    try {
      root = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
      // Rethrown through fail, so a syntax error reaches the caller as the same type as other
      // faults in the rig.
      fail("bad JSON: " + std::string(error.what()));
    }
    if (!root.is_object()) fail("bad JSON: the top level is not an object");
    // The isfinite test is needed as well, because NaN would slip past the `<= 0` comparison.
    if (!std::isfinite(scale_) || scale_ <= 0) fail("data scale must be a positive number");
    data_ = std::make_shared<SkeletonData>();
    data_->sourceName = std::string(source_);
    if (const json* info = member(root, "skeleton", "the top level")) {
      requireObject(*info, "'skeleton'");
      data_->width = number(*info, "width", 0, "'skeleton'") * scale_;
      data_->height = number(*info, "height", 0, "'skeleton'") * scale_;
    }
    readBones(root);
    readSlots(root);
    readSkins(root);
    // Has to wait for the skins, which in turn need the slots to turn slot names into indices.
    checkSetupAttachments();
    readAnimations(root);
    return data_;
  }

 private:
  // Being noreturn lets callers carry on after a check without a return, for instance by
  // dereferencing a pointer just tested for null.
  [[noreturn]] void fail(const std::string& what) const {
    throw SkeletonError(std::string(source_) + ": " + what);
  }

  static std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

  void requireObject(const json& value, const std::string& where) const {
    if (!value.is_object()) fail(where + " is not an object");
  }

  // The result points into the parsed document. Null means that the key is absent; a key holding
  // JSON null gives a valid pointer to a null value, and readAttachmentKeys depends on that
  // difference.
  const json* member(const json& object, const char* key, const std::string& where) const {
    requireObject(object, where);
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
  }

  // A missing key gives the fallback, but a present one must be a number, so JSON null fails. The
  // limit is tested on the double, before narrowing to float: 2e9 is refused, 5e8 passes. It
  // applies to the value as written, before callers multiply by the scale.
  float number(const json& object, const char* key, float fallback, const std::string& where) const {
    const json* value = member(object, key, where);
    if (!value) return fallback;
    if (!value->is_number()) fail(where + ": " + quoted(key) + " is not a number");
    double result = value->get<double>();
    if (!std::isfinite(result) || std::fabs(result) > 1e9)
      fail(where + ": " + quoted(key) + " is out of range");
    return static_cast<float>(result);
  }

  // `required` demands that the key is present; an empty string still passes. When it is not
  // required, a missing key and an empty string give the same result.
  std::string text(const json& object, const char* key, const std::string& where, bool required) const {
    const json* value = member(object, key, where);
    if (!value) {
      if (required) fail(where + " has no " + quoted(key));
      return {};
    }
    if (!value->is_string()) fail(where + ": " + quoted(key) + " is not a string");
    return value->get<std::string>();
  }

  Color color(const json& object, const char* key, const std::string& where) const {
    std::string hex = text(object, key, where, false);
    // A missing or empty colour gives the default Color, which is opaque white.
    if (hex.empty()) return {};
    auto parsed = parseHexColor(hex);
    if (!parsed) fail(where + ": colour " + quoted(hex) + " is not RRGGBBAA");
    return *parsed;
  }

  const json& list(const json& root, const char* key) const {
    // Static, so that the returned reference stays valid after this call. A missing list then
    // simply loops zero times.
    static const json empty = json::array();
    const json* value = member(root, key, "the top level");
    if (!value) return empty;
    if (!value->is_array()) fail(quoted(key) + " is not a list");
    return *value;
  }

  void readBones(const json& root) {
    const json& bones = list(root, "bones");
    if (bones.empty()) fail("the skeleton has no bones");
    for (const json& entry : bones) {
      // Names the bone by its position, counted from 1, until its name has been read.
      std::string where = "bone " + std::to_string(data_->bones.size() + 1);
      requireObject(entry, where);
      BoneData bone;
      bone.name = text(entry, "name", where, true);
      where = "bone " + quoted(bone.name);
      // The new bone is appended at the end of the loop body, so this search covers the earlier
      // ones alone.
      if (data_->findBone(bone.name) >= 0) fail(where + " is defined twice");
      std::string parent = text(entry, "parent", where, false);
      if (!parent.empty()) {
        // Searching just the bones read so far gives a parent a lower index than its child, which
        // updateWorldTransform relies on. It also rules out cycles and a bone that names itself as
        // parent.
        bone.parent = data_->findBone(parent);
        if (bone.parent < 0)
          fail(where + ": parent bone " + quoted(parent) + " not found (parents come first)");
      }
      // Positions and length take the data scale, so x = 10 at scale 0.5 is stored as 5; rotation
      // and scale factors stay as written.
      bone.x = number(entry, "x", 0, where) * scale_;
      bone.y = number(entry, "y", 0, where) * scale_;
      bone.rotation = number(entry, "rotation", 0, where);
      bone.scaleX = number(entry, "scaleX", 1, where);
      bone.scaleY = number(entry, "scaleY", 1, where);
      bone.length = number(entry, "length", 0, where) * scale_;
      data_->bones.push_back(std::move(bone));
    }
  }

  void readSlots(const json& root) {
    for (const json& entry : list(root, "slots")) {
      std::string where = "slot " + std::to_string(data_->slots.size() + 1);
      requireObject(entry, where);
      SlotData slot;
      slot.name = text(entry, "name", where, true);
      where = "slot " + quoted(slot.name);
      if (data_->findSlot(slot.name) >= 0) fail(where + " is defined twice");
      std::string bone = text(entry, "bone", where, true);
      slot.bone = data_->findBone(bone);
      if (slot.bone < 0) fail(where + ": bone " + quoted(bone) + " not found");
      const json* setup = member(entry, "attachment", where);
      // An explicit null counts as no attachment; text() would refuse it as not being a string.
      if (setup && !setup->is_null()) slot.setupAttachment = text(entry, "attachment", where, false);
      slot.color = color(entry, "color", where);
      data_->slots.push_back(std::move(slot));
    }
  }

  void readSkins(const json& root) {
    const json* skins = member(root, "skins", "the top level");
    if (!skins) return;
    if (skins->is_array()) {
      for (const json& entry : *skins) {
        std::string where = "skin " + std::to_string(data_->skins.size() + 1);
        requireObject(entry, where);
        std::string name = text(entry, "name", where, true);
        const json* attachments = member(entry, "attachments", "skin " + quoted(name));
        // A skin without 'attachments' is read as an empty object, so it still exists and can be
        // found by name.
        readSkin(name, attachments ? *attachments : json::object());
      }
    } else if (skins->is_object()) {  // the older map form: skin name → attachments
      // nlohmann's json keeps object members sorted by key, so this form yields skins in name
      // order, while the list form keeps the order of the file.
      for (const auto& [name, attachments] : skins->items()) readSkin(name, attachments);
    } else {
      fail("'skins' is not a list");
    }
  }

  void readSkin(const std::string& name, const json& attachments) {
    std::string where = "skin " + quoted(name);
    if (data_->findSkin(name)) fail(where + " is defined twice");
    requireObject(attachments, where + ": 'attachments'");
    auto skin = std::make_shared<Skin>(name);
    for (const auto& [slotName, byName] : attachments.items()) {
      int slot = data_->findSlot(slotName);
      if (slot < 0) fail(where + ": slot " + quoted(slotName) + " not found");
      requireObject(byName, where + ", slot " + quoted(slotName));
      for (const auto& [attachmentName, entry] : byName.items())
        skin->add(
            slot, attachmentName,
            readAttachment(entry, attachmentName,
                           where + ", slot " + quoted(slotName) + ", attachment " + quoted(attachmentName)));
    }
    // Must come before the next line, which moves `skin` away; both pointers share one Skin.
    if (name == "default") data_->defaultSkin = skin;
    data_->skins.push_back(std::move(skin));
  }

  AttachmentPtr readAttachment(const json& entry, const std::string& name, const std::string& where) {
    requireObject(entry, where);
    std::string type = text(entry, "type", where, false);
    // A missing or empty type counts as a region; other types stop the load instead of being
    // skipped.
    if (!type.empty() && type != "region")
      fail(where + ": attachment type " + quoted(type) + " is not supported");
    auto attachment = std::make_shared<RegionAttachment>();
    attachment->name = name;
    attachment->regionName = text(entry, "name", where, false);
    // An entry under the key "head" with no name of its own shows the region "head".
    if (attachment->regionName.empty()) attachment->regionName = name;
    // An empty finder acts like one that finds nothing. The returned region has to stay valid
    // until placeRegion below has read it.
    const AtlasRegion* region = findRegion_ ? findRegion_(attachment->regionName) : nullptr;
    if (!region) fail(where + ": region " + quoted(attachment->regionName) + " not found in the atlas");
    attachment->x = number(entry, "x", 0, where) * scale_;
    attachment->y = number(entry, "y", 0, where) * scale_;
    attachment->rotation = number(entry, "rotation", 0, where);
    attachment->scaleX = number(entry, "scaleX", 1, where);
    attachment->scaleY = number(entry, "scaleY", 1, where);
    // The default size is that of the untrimmed picture, and it is scaled too: an original width
    // of 64 at data scale 0.5 gives 32.
    attachment->width = number(entry, "width", static_cast<float>(region->originalWidth), where) * scale_;
    attachment->height = number(entry, "height", static_cast<float>(region->originalHeight), where) * scale_;
    attachment->color = color(entry, "color", where);
    // placeRegion divides by both sizes, so this check has to come before it.
    if (region->originalWidth <= 0 || region->originalHeight <= 0)
      fail(where + ": region " + quoted(attachment->regionName) + " is empty");
    // Comes last because it works the position, rotation, scale and size set above into the
    // corners; changing those fields afterwards would not move the corners.
    attachment->placeRegion(*region);
    return attachment;
  }

  // A match in one skin is enough, since the skin in use is chosen later. Skeleton::findAttachment
  // can therefore still return null for a name that passed here, while a skin without it is
  // current.
  bool anySkinHas(int slot, std::string_view attachment) const {
    for (const auto& skin : data_->skins)
      if (skin->find(slot, attachment)) return true;
    return false;
  }

  void checkSetupAttachments() const {
    for (size_t i = 0; i < data_->slots.size(); ++i) {
      const SlotData& slot = data_->slots[i];
      if (!slot.setupAttachment.empty() && !anySkinHas(static_cast<int>(i), slot.setupAttachment))
        fail("slot " + quoted(slot.name) + ": attachment " + quoted(slot.setupAttachment) + " is in no skin");
    }
  }

  void readAnimations(const json& root) {
    const json* animations = member(root, "animations", "the top level");
    if (!animations) return;
    requireObject(*animations, "'animations'");
    // A parsed object has one entry per key, so two animations cannot share a name here.
    for (const auto& [name, entry] : animations->items()) {
      auto animation = std::make_shared<Animation>();
      animation->name = name;
      std::string where = "animation " + quoted(name);
      requireObject(entry, where);
      for (const auto& [part, timelines] : entry.items()) {
        if (part == "bones")
          readBoneTimelines(*animation, timelines, where);
        else if (part == "slots")
          readSlotTimelines(*animation, timelines, where);
        else
          fail(where + ": unknown part " + quoted(part));
      }
      // By now the duration is the latest key time over the animation's timelines, raised by
      // keyTime; without keys it stays 0.
      data_->animations.push_back(std::move(animation));
    }
  }

  const json& keyList(const json& value, const std::string& where) const {
    if (!value.is_array()) fail(where + " is not a list of keys");
    return value;
  }

  // The key's time, checked against the previous key's; updates the animation's length.
  float keyTime(const json& key, const std::string& where, float previous, Animation& animation) const {
    // A missing time means 0. Equal neighbours are allowed: 0, 0.5, 0.5 passes, while 0.5 followed
    // by 0.4 fails. Sampling finds keys by binary search, which needs this order.
    float time = number(key, "time", 0, where);
    if (time < 0) fail(where + ": time is negative");
    if (time < previous) fail(where + ": keys are out of time order");
    animation.duration = std::max(animation.duration, time);
    return time;
  }

  Curve curve(const json& key, const std::string& where) const {
    const json* value = member(key, "curve", where);
    Curve result;
    // A key without a curve is linear, which is what a default Curve holds.
    if (!value || (value->is_string() && value->get<std::string>() == "linear")) return result;
    if (value->is_string() && value->get<std::string>() == "stepped") {
      result.kind = Curve::Kind::stepped;
      return result;
    }
    if (!value->is_array() || value->size() != 4)
      fail(where + ": curve must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    float points[4];
    for (int i = 0; i < 4; ++i) {
      const json& point = (*value)[static_cast<size_t>(i)];
      // Tested as a double, so that the narrowing to float below stays within range.
      if (!point.is_number() || !std::isfinite(point.get<double>()) || std::fabs(point.get<double>()) > 1e6)
        fail(where + ": curve values must be numbers");
      points[i] = point.get<float>();
    }
    // Built through Curve::bezier because it clamps the x values to 0..1 and fills the samples
    // that Curve::apply starts its search from.
    return Curve::bezier(points[0], points[1], points[2], points[3]);
  }

  // Reads N numbers per key. A missing field takes the default at the same position, so a scale
  // key with just x = 2 becomes (2, 1). The result is multiplied by lengthScale: a translate x of
  // 20 at 0.5 gives 10.
  template <int N>
  std::vector<Key<N>> readKeys(const json& keys, const std::string& where, Animation& animation,
                               const std::array<const char*, N>& fields, const std::array<float, N>& defaults,
                               float lengthScale) const {
    std::vector<Key<N>> result;
    float previous = 0;
    for (const json& entry : keyList(keys, where)) {
      std::string keyWhere = where + " key " + std::to_string(result.size() + 1);
      requireObject(entry, keyWhere);
      Key<N> key;
      // The call receives the old `previous` before the assignment replaces it with the new time.
      key.time = previous = keyTime(entry, keyWhere, previous, animation);
      for (int i = 0; i < N; ++i)
        key.values[i] = number(entry, fields[i], defaults[i], keyWhere) * lengthScale;
      key.curve = curve(entry, keyWhere);
      result.push_back(key);
    }
    return result;
  }

  void readBoneTimelines(Animation& animation, const json& bones, const std::string& where) {
    requireObject(bones, where + ": 'bones'");
    for (const auto& [boneName, timelines] : bones.items()) {
      BoneTimelines bone;
      bone.bone = data_->findBone(boneName);
      std::string boneWhere = where + ", bone " + quoted(boneName);
      if (bone.bone < 0) fail(boneWhere + ": bone not found");
      requireObject(timelines, boneWhere);
      // An empty key list leaves its vector empty, and sampleAnimation skips such a timeline, so
      // the bone keeps its value.
      for (const auto& [kind, keys] : timelines.items()) {
        std::string keysWhere = boneWhere + ", " + kind;
        // The defaults are the values that change nothing: 0 is added to the setup pose, 1
        // multiplies it. Translate holds lengths and so takes the data scale; the other two pass
        // 1.
        if (kind == "rotate")
          bone.rotate = readKeys<1>(keys, keysWhere, animation, {"angle"}, {0}, 1);
        else if (kind == "translate")
          bone.translate = readKeys<2>(keys, keysWhere, animation, {"x", "y"}, {0, 0}, scale_);
        else if (kind == "scale")
          bone.scale = readKeys<2>(keys, keysWhere, animation, {"x", "y"}, {1, 1}, 1);
        else
          fail(boneWhere + ": unknown timeline " + quoted(kind));
      }
      animation.bones.push_back(std::move(bone));
    }
  }

  void readSlotTimelines(Animation& animation, const json& slots, const std::string& where) {
    requireObject(slots, where + ": 'slots'");
    for (const auto& [slotName, timelines] : slots.items()) {
      SlotTimelines slot;
      // The index is stored instead of the name, so playback reaches the slot without a search.
      slot.slot = data_->findSlot(slotName);
      std::string slotWhere = where + ", slot " + quoted(slotName);
      if (slot.slot < 0) fail(slotWhere + ": slot not found");
      requireObject(timelines, slotWhere);
      for (const auto& [kind, keys] : timelines.items()) {
        std::string keysWhere = slotWhere + ", " + kind;
        if (kind == "attachment")
          slot.attachment = readAttachmentKeys(keys, keysWhere, animation, slot.slot);
        else if (kind == "color")
          slot.color = readColorKeys(keys, keysWhere, animation);
        else
          fail(slotWhere + ": unknown timeline " + quoted(kind));
      }
      animation.slots.push_back(std::move(slot));
    }
  }

  std::vector<AttachmentKey> readAttachmentKeys(const json& keys, const std::string& where,
                                                Animation& animation, int slot) const {
    std::vector<AttachmentKey> result;
    float previous = 0;
    for (const json& entry : keyList(keys, where)) {
      std::string keyWhere = where + " key " + std::to_string(result.size() + 1);
      requireObject(entry, keyWhere);
      AttachmentKey key;
      key.time = previous = keyTime(entry, keyWhere, previous, animation);
      const json* name = member(entry, "name", keyWhere);
      // A missing name is an error while null hides the slot, so a forgotten name is not mistaken
      // for hiding.
      if (!name) fail(keyWhere + " has no 'name' (use null to hide)");
      if (name->is_null()) {
        key.hide = true;
      } else {
        key.name = text(entry, "name", keyWhere, true);
        // Caught while loading, because applyAttachmentKeys shows nothing for a name it cannot
        // find and reports no error.
        if (!anySkinHas(slot, key.name))
          fail(keyWhere + ": attachment " + quoted(key.name) + " is in no skin");
      }
      result.push_back(std::move(key));
    }
    return result;
  }

  std::vector<Key<4>> readColorKeys(const json& keys, const std::string& where, Animation& animation) const {
    std::vector<Key<4>> result;
    float previous = 0;
    for (const json& entry : keyList(keys, where)) {
      std::string keyWhere = where + " key " + std::to_string(result.size() + 1);
      requireObject(entry, keyWhere);
      Key<4> key;
      key.time = previous = keyTime(entry, keyWhere, previous, animation);
      // A key without a colour becomes opaque white, not the slot's setup colour, since these
      // values replace the slot colour.
      Color value = color(entry, "color", keyWhere);
      key.values = {value.r, value.g, value.b, value.a};
      key.curve = curve(entry, keyWhere);
      result.push_back(key);
    }
    return result;
  }

  // source_ and findRegion_ refer to the caller's objects, so the reader must not outlive them;
  // the rig gets its own copy of the source name.
  std::string_view source_;
  const RegionFinder& findRegion_;
  float scale_;
  // The rig under construction. A throw drops it together with the reader, so no half-read rig
  // reaches the caller.
  std::shared_ptr<SkeletonData> data_;
};

}  // namespace

std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, std::string_view sourceName,
                                                     const RegionFinder& findRegion, float scale) {
  return SkeletonReader(sourceName, findRegion, scale).read(json);
}

std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, std::string_view sourceName,
                                                     const Atlas& atlas, float scale) {
  // Capturing by reference is enough, because the finder is used during this call alone.
  // Attachments keep a shared pointer to their page and their own texture coordinates, so they do
  // not refer to the region afterwards.
  RegionFinder finder = [&atlas](std::string_view name) { return atlas.findRegion(name); };
  return readSkeletonData(json, sourceName, finder, scale);
}

}  // namespace engine::skeleton
