#pragma once
// Song 4's four penguins. Their pictures live in the scene sheet ("song4/images/scene.png",
// frames "penguinN/images/..."), so each rig is a skeleton JSON whose regions are those frames
// with the "penguinN/" folder taken off ("images/body").

#include <vector>

#include "kit/sheet.hpp"
#include "rigs/rig.hpp"

namespace assetgen::rigs::penguins {

/// Penguin `n` (1 to 4): its bones, slots, parts and the animations "idle" and "action".
Rig rig(int n);

/// The scene-sheet frames of penguin `n`, named "penguinN/images/...", untrimmed, in name order.
std::vector<kit::Frame> frames(int n);

/// Writes "song4/images/penguinN.json" for every penguin.
void writeSkeletons(const Context& ctx);

}  // namespace assetgen::rigs::penguins
