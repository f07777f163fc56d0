#pragma once
// The skeletal-animation runtime in one include: rig data from JSON, atlases, skeleton
// instances, animation state. File format: docs/skeleton-format.md.

#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/atlas.hpp"
#include "engine/skeleton/error.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/skeleton/skeleton_json.hpp"
#include "engine/skeleton/skeleton_mesh.hpp"
