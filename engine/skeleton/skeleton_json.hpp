#pragma once
// Reads a rig's JSON (our skeleton file format, docs/skeleton-format.md) into SkeletonData.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine::skeleton {

/// Finds the atlas region an attachment names; null when there is none.
using RegionFinder = std::function<const AtlasRegion*(std::string_view regionName)>;

/// Reads skeleton JSON. Every length is multiplied by `scale` (the data scale). Each region
/// attachment is resolved through `findRegion`. `sourceName` (the file's path) starts every
/// error message. Throws SkeletonError on bad JSON or a missing bone, slot, region ...
std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, std::string_view sourceName,
                                                     const RegionFinder& findRegion, float scale = 1);

/// The same, with the regions of `atlas` (which must outlive the call only).
std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, std::string_view sourceName,
                                                     const Atlas& atlas, float scale = 1);

}  // namespace engine::skeleton
