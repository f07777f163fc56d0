#pragma once
// Santa's parts and his walking body, shared by the song 2 walker, the song 4 list Santa and the
// Santa who drives the sleigh. Drawn facing right in skeleton units; a rig that walks left
// mirrors its root bone.

#include "rigs/rig.hpp"

namespace assetgen::rigs::santa {

/// Head with hat, beard and face (about 180 x 200).
Part head(const std::string& region);
/// Red coat with the white hem, the belt and its gold buckle (about 190 x 200).
Part body(const std::string& region);
/// A sleeve with its cuff and mitten, hanging from the shoulder at the top (`front`: the near one).
Part arm(const std::string& region, bool front);
/// A trouser leg with its boot, hanging from the hip at the top.
Part leg(const std::string& region, bool front);
/// The brown sack full of gifts, tied at the top.
Part sack(const std::string& region);

/// Bones of the standing Santa, feet at the origin: root, hip, legL, legR, chest, head,
/// armBack, armFront. Slots back to front: armBack, legBack, legFront, body, head, armFront,
/// each showing its part (region names prefixed by `prefix`). Returns the shoulder height.
double addWalker(Rig& rig, const std::string& prefix);

/// A walking step cycle of `duration` seconds (two steps) into `anim`; `armSwing` 0 keeps the
/// arms still (they hold something).
void walkCycle(Animation& anim, double duration, int cycles, double armSwing);

}  // namespace assetgen::rigs::santa
