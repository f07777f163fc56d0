#pragma once
// Small hand-written rigs and atlases for the runtime's tests.

#include <memory>
#include <string>

#include "engine/skeleton/runtime.hpp"

namespace rigs {

// One 64 x 64 page: "a" (8 x 8 at 0,0), "b" (shown 8 wide, 4 high, stored rotated at 16,0),
// "c" and "c2" plain, "trim" trimmed out of a 16 x 16 picture.
inline const char* atlasText = R"(
rig.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
a
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
b
  rotate: true
  xy: 16, 0
  size: 8, 4
  orig: 8, 4
  offset: 0, 0
  index: -1
c
  rotate: false
  xy: 32, 32
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
c2
  rotate: false
  xy: 48, 32
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
trim
  rotate: false
  xy: 0, 32
  size: 8, 4
  orig: 16, 16
  offset: 2, 3
  index: -1
)";

// A three-bone chain: root, "upper" (turned 90°), "lower" 10 along it (turned back -90°), "tip"
// 5 along "lower". "bend" turns "lower" from 0 to +90 over one second.
inline const char* chainJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "rotation": 90},
    {"name": "lower", "parent": "upper", "x": 10, "rotation": -90},
    {"name": "tip", "parent": "lower", "x": 5}
  ],
  "slots": [ {"name": "tip", "bone": "tip", "attachment": "dot"} ],
  "skins": [ {"name": "default", "attachments": {"tip": {"dot": {"name": "a", "width": 8, "height": 8}}}} ],
  "animations": {
    "bend": {"bones": {"lower": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}
  }
})";

// One bone "arm" and a slot "hand"; animations for curves, mixing and loops.
inline const char* motionJson = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10},
             {"name": "other", "parent": "root"} ],
  "slots": [ {"name": "hand", "bone": "arm", "attachment": "hand", "color": "ffffffff"} ],
  "skins": [ {"name": "default", "attachments": {"hand": {
      "hand": {"name": "a"}, "fist": {"name": "c"}}}} ],
  "animations": {
    "stepped": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 10, "curve": "stepped"}, {"time": 1, "angle": 50}]}}},
    "smooth": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.3333333, 0, 0.6666667, 1]},
                                             {"time": 1, "angle": 100}]}}},
    "holdA": {"bones": {"arm": {"rotate": [{"angle": 40}]}, "other": {"translate": [{"x": 20, "y": -8}]}}},
    "holdB": {"bones": {"arm": {"rotate": [{"angle": 80}]}}},
    "cycle": {"bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 30}]}}},
    "short": {"bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 6}]}}},
    "fade": {"slots": {"hand": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]}}},
    "swap": {"slots": {"hand": {"attachment": [{"time": 0, "name": "fist"}, {"time": 0.5, "name": null}]}}}
  }
})";

// Dress-up: slot "hat" (setup "hat") and "scarf" (setup "scarf"), "face" always from default;
// skins "hat1", "hat2" (hat only), "scarf1" (scarf only).
inline const char* dressJson = R"({
  "bones": [ {"name": "root"} ],
  "slots": [ {"name": "face", "bone": "root", "attachment": "face"},
             {"name": "hat", "bone": "root", "attachment": "hat"},
             {"name": "scarf", "bone": "root", "attachment": "scarf"} ],
  "skins": [
    {"name": "default", "attachments": {"face": {"face": {"name": "a"}}}},
    {"name": "hat1", "attachments": {"hat": {"hat": {"name": "c"}}}},
    {"name": "hat2", "attachments": {"hat": {"hat": {"name": "c2"}}}},
    {"name": "scarf1", "attachments": {"scarf": {"scarf": {"name": "b"}}}}
  ]
})";

inline engine::skeleton::Atlas atlas() {
  return engine::skeleton::readAtlas(atlasText, "rig.atlas");
}

inline std::shared_ptr<const engine::skeleton::SkeletonData> load(const char* json, float scale = 1) {
  static const engine::skeleton::Atlas shared = atlas();
  return engine::skeleton::readSkeletonData(json, "rig.json", shared, scale);
}

}  // namespace rigs
