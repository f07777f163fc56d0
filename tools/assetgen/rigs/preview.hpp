#pragma once
// Rig previews for review: a rig posed at several moments of every animation, drawn straight
// from its part recipes, in one labelled PNG. writeRig makes one per rig when the environment
// variable ASSETGEN_RIG_PREVIEW names a folder (see the README); the asset tree never holds them.

#include <string>
#include <vector>

#include "rigs/rig.hpp"

namespace assetgen::rigs {

/// Draws the rig dressed in `skins` (on top of "default"): the setup pose, then each animation
/// at `samples` evenly spaced moments, one row per animation.
void writePreview(const Rig& rig, const std::vector<std::string>& skins, const std::string& file,
                  int samples = 6);

/// Draws the rig's setup pose once per outfit (each a list of skins), side by side.
void writeOutfits(const Rig& rig, const std::vector<std::vector<std::string>>& outfits,
                  const std::string& file);

/// The preview folder from ASSETGEN_RIG_PREVIEW, or empty when previews are off.
std::string previewFolder();

}  // namespace assetgen::rigs
