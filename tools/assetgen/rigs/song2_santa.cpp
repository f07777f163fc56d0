// Song 2's passing Santa: walks across the hills, with his sack of gifts over the shoulder
// ("animation") or waving with both arms free ("animationNoGift").

#include "rigs/santa.hpp"

namespace assetgen::rigs {
namespace {

void buildSong2Santa(const Context& ctx) {
  Rig rig{.density = 0.55};
  rig.bone("root", "", 0, 0);
  rig.skeleton.width = 200;
  rig.skeleton.height = 480;
  santa::addWalker(rig, "");
  // The sack rides on the back shoulder, behind everything.
  rig.bone("sack", "chest", -70, 150, 12);
  rig.skeleton.slots.insert(rig.skeleton.slots.begin(),
                            Slot{.name = "sack", .bone = "sack", .attachment = "sack"});
  rig.extraPart("sack", "sack", santa::sack("sack"), -10, 10);

  const double step = 1.0;
  auto& withGift = rig.animation("animation");
  santa::walkCycle(withGift, step, 1, 0);
  withGift.rotate("armBack", path1({{0, -150}, {step, -150}}, Curve::linear));  // holds the sack up
  withGift.rotate("armFront", swing(step, 1, 22, 0, 0.5));
  withGift.rotate("sack", swing(step, 2, 4));
  withGift.attachment("sack", {{0, "sack"}});

  auto& free = rig.animation("animationNoGift");
  santa::walkCycle(free, step, 1, 0);
  free.rotate("armBack", swing(step, 1, 26));
  // The near arm waves hello above the head.
  free.rotate("armFront", swing(step, 2, 18, 150));
  free.attachment("sack", {{0, std::nullopt}});
  writeRig(ctx, rig, "song2/images/santa");
}

ASSETGEN_FAMILY({.name = "rig-song2-santa",
                 .sources = {"rigs/song2_santa.cpp", "rigs/santa.cpp", "rigs/santa.hpp", "rigs/rig.cpp",
                             "rigs/rig.hpp", "rigs/skeleton.cpp", "rigs/skeleton.hpp", "kit"},
                 .build = buildSong2Santa});

}  // namespace
}  // namespace assetgen::rigs
