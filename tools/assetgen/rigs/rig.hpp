#pragma once
// A rig in the making: the skeleton plus the drawn parts that its atlas packs.
//
//   Rig rig{.density = 0.6};
//   rig.bone("body", "root", 0, 120);
//   rig.part("body", "body", bodyPart, 0, 40);            // slot "body", setup attachment "body"
//   rig.skinPart("hat2", "hat", "hat", hatPart(2), 0, 30); // dressed only by skin "hat2"
//   writeRig(ctx, rig, "song1/frosty/frosty");              // .json, .atlas, .png and @2x.png
//
// Parts are drawn in skeleton units (a width x height box, top-left origin, y down as in cairo);
// the atlas (kit/atlas.hpp) renders them at `density` pixels per unit (and twice that for the @2x
// page), so each rig's images match the size at which its scene shows it.

#include <string>
#include <vector>

#include "kit/canvas.hpp"
#include "kit/edges.hpp"
#include "rigs/skeleton.hpp"
#include "studio.hpp"

namespace assetgen::rigs {

/// One image of a rig: its atlas region name, its size in skeleton units and its recipe.
struct Part {
  std::string region;
  double width = 0, height = 0;
  kit::Recipe draw;
  kit::Edges runsOff = kit::Edges::none;  ///< edges the part continues past (a joint under its neighbour)
};

struct Rig {
  double density = 1;  ///< atlas pixels per skeleton unit at 1x
  double outline = 0;  ///< the parts' outline width in skeleton units (0: 4 atlas pixels)
  /// Outline each part by the kit's rule for its size in atlas pixels (outlineFor), so that small
  /// parts of a small rig (a carrot nose, a mouth) are not all outline. Overrides `outline`.
  bool outlineBySize = false;
  Skeleton skeleton;
  std::vector<Part> parts;
  std::vector<std::string> previewSkins;  ///< skins worn in the review preview (see preview.hpp)

  /// Adds a bone at (x, y) in its parent's space; an empty parent hangs it from the origin.
  Rig& bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0);
  /// Adds a slot (drawn in front of the earlier ones) with setup attachment `attachment`.
  Rig& slot(const std::string& name, const std::string& bone, const std::string& attachment);
  /// Adds a slot named `slotName` on `bone` whose setup attachment (named after the slot) shows
  /// `part` from the default skin, centred at (x, y) in the bone's space.
  Rig& part(const std::string& slotName, const std::string& bone, const Part& part, double x, double y,
            double rotation = 0);
  /// Puts `part` under `slotName` as attachment `attachment` of skin `skin` (adds the region once).
  Rig& skinPart(const std::string& skin, const std::string& slotName, const std::string& attachment,
                const Part& part, double x, double y, double rotation = 0);
  /// Adds an attachment to the default skin (for attachment keys that swap pictures).
  Rig& extraPart(const std::string& slotName, const std::string& attachment, const Part& part, double x,
                 double y, double rotation = 0);
  /// The animation called `name` (made when missing).
  Animation& animation(const std::string& name);

  /// Adds the part's region when no region of that name is there yet.
  void addRegion(const Part& part);
};

/// Throws std::runtime_error naming the first reference that does not resolve (bones, slots,
/// skins, animation targets, attachment keys, regions). `regions` lists the atlas's region names.
void validate(const Skeleton& skeleton, const std::vector<std::string>& regions, const std::string& what);

/// The part's recipe as an atlas or sheet image: drawn at `density` pixels per unit with the
/// rig's outline; the image is ceil(width x density) by ceil(height x density) pixels.
kit::Recipe imageRecipe(const Rig& rig, const Part& part);
/// The outline width in skeleton units that `part` is drawn with.
double partOutline(const Rig& rig, const Part& part);
/// Pixels of `units` at `density`, rounded up (the size of a part's image).
int imagePixels(double units, double density);

/// The region names of the rig's parts.
std::vector<std::string> regionNames(const Rig& rig);

/// Writes the skeleton JSON alone (rigs whose images come from a sprite sheet).
void writeSkeleton(const Context& ctx, const Skeleton& skeleton, const std::string& jsonPath);

/// Writes `base`.json, `base`.atlas and the atlas page `base`.png with its @2x twin.
void writeRig(const Context& ctx, const Rig& rig, const std::string& base);

}  // namespace assetgen::rigs
