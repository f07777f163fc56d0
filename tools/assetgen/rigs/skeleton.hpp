#pragma once
// The studio's side of our skeleton file format (docs/skeleton-format.md): a rig's bones, slots,
// skins and animations as plain data, written out as the skeleton JSON that the runtime reads.
//
// Skeleton space is y-up, angles are degrees counter-clockwise, times are seconds. Recipes build a
// Skeleton with the small helpers below and hand it to writeRig (rig.hpp) with the drawn parts.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen::rigs {

struct Bone {
  std::string name;
  std::string parent;  ///< empty for a bone that hangs from the skeleton origin
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Slot {
  std::string name;
  std::string bone;
  std::string attachment;  ///< setup attachment name; empty shows nothing in the setup pose
  std::string color = "ffffffff";
};

/// A region attachment: the atlas image `region`, centred at (x, y) in its bone's space.
struct Attachment {
  std::string region;
  double x = 0, y = 0, rotation = 0;
  double width = 0, height = 0;  ///< size in skeleton units
  double scaleX = 1, scaleY = 1;
};

struct Skin {
  std::string name;
  /// slot name -> attachment name -> attachment
  std::map<std::string, std::map<std::string, Attachment>> attachments;
};

/// How a value moves from a key to the next one.
enum class Curve { linear, stepped, easeInOut, easeOut, easeIn };

/// A bone key: rotate uses `a` (degrees); translate and scale use `a` = x and `b` = y.
struct Key {
  double time = 0;
  double a = 0, b = 0;
  Curve curve = Curve::easeInOut;
};

struct AttachmentKey {
  double time = 0;
  std::optional<std::string> name;  ///< nullopt hides the slot
};

struct ColorKey {
  double time = 0;
  std::string color = "ffffffff";
  Curve curve = Curve::linear;
};

struct BoneTimelines {
  std::vector<Key> rotate, translate, scale;
};

struct SlotTimelines {
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct Animation {
  std::map<std::string, BoneTimelines> bones;
  std::map<std::string, SlotTimelines> slots;

  /// Adds rotate keys (time, degrees added to the setup rotation) to `bone`.
  Animation& rotate(const std::string& bone, std::vector<Key> keys);
  /// Adds translate keys (time, x, y added to the setup position) to `bone`.
  Animation& translate(const std::string& bone, std::vector<Key> keys);
  /// Adds scale keys (time, x, y factors) to `bone`.
  Animation& scale(const std::string& bone, std::vector<Key> keys);
  /// Adds attachment keys to `slot`.
  Animation& attachment(const std::string& slot, std::vector<AttachmentKey> keys);
  /// Adds colour keys to `slot`.
  Animation& color(const std::string& slot, std::vector<ColorKey> keys);

  /// The time of the latest key (the animation's length).
  double duration() const;
};

struct Skeleton {
  double width = 0, height = 0;  ///< informational size in units
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<Skin> skins;
  std::map<std::string, Animation> animations;

  /// The skin called `name`, made (empty) when missing.
  Skin& skin(const std::string& name);
  /// Whether a bone of that name exists.
  bool hasBone(const std::string& name) const;

  /// The skeleton JSON document.
  nlohmann::json toJson() const;
};

// ---- motion helpers: key lists for the usual lively moves -------------------------------------

/// One value swinging `cycles` times between base + amp and base - amp over `duration`, starting
/// and ending at base (seamless as a loop). `phase` 0..1 shifts the start along one cycle.
std::vector<Key> swing(double duration, int cycles, double amp, double base = 0, double phase = 0);
/// A bob along y (translate keys): `cycles` hops of `height` over `duration`, ending where it began.
std::vector<Key> bob(double duration, int cycles, double height, double x = 0);
/// Squash and stretch (scale keys): `cycles` beats of (1 + amount, 1 - amount) and back.
std::vector<Key> squash(double duration, int cycles, double amount);
/// Keys through the given (time, value) pairs for a single-value timeline (rotate).
std::vector<Key> path1(std::vector<std::pair<double, double>> points, Curve curve = Curve::easeInOut);
/// Keys through the given (time, x, y) triples (translate or scale).
std::vector<Key> path2(std::vector<std::tuple<double, double, double>> points,
                       Curve curve = Curve::easeInOut);

}  // namespace assetgen::rigs
