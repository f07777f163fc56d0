#pragma once
// The snowman's wardrobe: every body part the song 1 picker offers, drawn to fit one body, and
// the bones that place them. Song 2's snowmen wear a few of the same parts.
//
// Units are skeleton units, y-up, the origin under the snowman: the bottom ball stands on it,
// the head's centre is 620 above it. Each part is drawn so that it sits right on that body, so
// any combination of parts dresses one snowman.

#include <string>

#include "rigs/rig.hpp"

namespace assetgen::rigs::snowman {

constexpr int kBodies = 3, kEyes = 10, kNoses = 11, kMouths = 11, kHats = 12, kScarves = 10, kArms = 6,
              kButtons = 10, kShoes = 5, kHolds = 8;

Part body(int n);            ///< "snowman<n>-body": the three snowballs
Part eyes(int n);            ///< "eyes<n>"
Part nose(int n);            ///< "nose<n>"
Part mouth(int n);           ///< "mouth<n>"
Part hat(int n);             ///< "hat<n>"
Part scarf(int n);           ///< "scarf<n>"
Part arm(int n, bool left);  ///< "arm<n>-left" / "arm<n>-right"
Part buttons(int n);         ///< "buttons<n>"
Part shoes(int n);           ///< "shoes<n>"
Part hold(int n);            ///< "hold<n>"

/// Adds the bones (root, feet, body, head, eyes, nose, mouth, hat, scarf, buttons, armLeft,
/// armRight, hold) and the slots, back to front, each with its setup attachment named after it
/// ("shoes", "armLeft", "armRight", "hold", "body", ..., "hat") and no picture of its own.
void addBonesAndSlots(Rig& rig);

/// Puts the part of a category into `skin` on its slot (arms: both sides).
void dress(Rig& rig, const std::string& skin, const std::string& category, int n);

}  // namespace assetgen::rigs::snowman
