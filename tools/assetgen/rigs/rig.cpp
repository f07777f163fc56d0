/*
 * Collects bones, slots, parts and animations into a rig, checks that they refer to each other
 * correctly and writes them out as an atlas, a skeleton JSON and an optional preview. The builder
 * methods only append or assign; mistakes in names surface later in `validate`, which the writer
 * runs before it touches the disk. Drawing is in rig units throughout, and the density turns units
 * into pixels in one place, so that image sizes and attachment sizes cannot drift apart.
 */
#include "rigs/rig.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include "kit/atlas.hpp"
#include "rigs/preview.hpp"

namespace assetgen::rigs {

namespace {

// The attachment's size: the part's box grown to whole atlas pixels, so that image and
// attachment agree exactly.
Attachment attachmentFor(const Part& part, double density, double x, double y, double rotation) {
  // At density 0.55 a height of 250 units is 137.5 pixels, rounded up to 138, so the attachment
  // becomes 138 / 0.55 = 250.9 units high. Keeping 250 would squeeze the picture slightly.
  return {.region = part.region,
          .x = x,
          .y = y,
          .rotation = rotation,
          .width = imagePixels(part.width, density) / density,
          .height = imagePixels(part.height, density) / density};
}

}  // namespace

int imagePixels(double units, double density) {
  // The small subtraction absorbs floating-point noise: 200 * 0.55 comes out a hair above 110 and
  // would otherwise round up to 111.
  return static_cast<int>(std::ceil(units * density - 1e-9));
}

double partOutline(const Rig& rig, const Part& p) {
  // The result is in rig units. Sizing by part measures the longer side in pixels and converts the
  // line back; otherwise a positive `rig.outline` is used as it is, and failing that a line of 4
  // pixels, which is 7.27 units at density 0.55.
  const double d = rig.density;
  if (rig.outlineBySize) return kit::outlineFor(std::max(p.width, p.height) * d) / d;
  return rig.outline > 0 ? rig.outline : 4 / d;
}

kit::Recipe imageRecipe(const Rig& rig, const Part& p) {
  const double d = rig.density;
  const double line = partOutline(rig, p);
  // Captures copies, not references, so the recipe may outlive both the rig and the part.
  return [d, line, draw = p.draw](kit::Canvas& c) {
    c.outline = line;
    // Scales by the density so that the part can draw in rig units; a line of 4 / d units comes
    // out 4 pixels wide.
    kit::with(c, 0, 0, 0, d, [&] { draw(c); });
  };
}

Rig& Rig::bone(const std::string& name, const std::string& parent, double x, double y, double rotation) {
  // The order of calls is kept and matters: a parent has to be added before its children.
  skeleton.bones.push_back({.name = name, .parent = parent, .x = x, .y = y, .rotation = rotation});
  return *this;
}

Rig& Rig::slot(const std::string& name, const std::string& bone, const std::string& attachment) {
  skeleton.slots.push_back({.name = name, .bone = bone, .attachment = attachment});
  return *this;
}

Rig& Rig::part(const std::string& slotName, const std::string& bone, const Part& p, double x, double y,
               double rotation) {
  // The slot name doubles as the attachment name, and the picture goes into the "default" skin.
  // Calling this twice for one slot adds the slot twice, which `validate` rejects; further
  // pictures for it belong in `extraPart` or `skinPart`.
  slot(slotName, bone, slotName);
  return extraPart(slotName, slotName, p, x, y, rotation);
}

Rig& Rig::skinPart(const std::string& skin, const std::string& slotName, const std::string& attachment,
                   const Part& p, double x, double y, double rotation) {
  // The region is registered once, however many attachments use it, while each attachment keeps
  // its own position. Reusing a skin, slot and attachment name replaces the earlier entry.
  addRegion(p);
  skeleton.skin(skin).attachments[slotName][attachment] = attachmentFor(p, density, x, y, rotation);
  return *this;
}

Rig& Rig::extraPart(const std::string& slotName, const std::string& attachment, const Part& p, double x,
                    double y, double rotation) {
  return skinPart("default", slotName, attachment, p, x, y, rotation);
}

Animation& Rig::animation(const std::string& name) {
  return skeleton.animations[name];
}

void Rig::addRegion(const Part& p) {
  // The first part with a region name supplies the picture, so parts that share a name must have
  // the same size and drawing.
  for (const auto& existing : parts)
    if (existing.region == p.region) return;
  parts.push_back(p);
}

void validate(const Skeleton& s, const std::vector<std::string>& regions, const std::string& what) {
  // Throws at the first problem, with `what` in front to tell which rig it was.
  auto fail = [&what](const std::string& message) { throw std::runtime_error(what + ": " + message); };
  std::set<std::string> bones, slots, regionSet(regions.begin(), regions.end());
  for (const auto& b : s.bones) {
    // The set holds just the bones seen so far, so this catches a parent that comes too late as
    // well as one that does not exist. Bones with an empty parent are roots.
    if (!b.parent.empty() && !bones.count(b.parent))
      fail("bone '" + b.name + "': parent '" + b.parent + "' not before it");
    if (!bones.insert(b.name).second) fail("bone '" + b.name + "' twice");
  }
  for (const auto& sl : s.slots) {
    if (!bones.count(sl.bone)) fail("slot '" + sl.name + "': bone '" + sl.bone + "' not found");
    if (!slots.insert(sl.name).second) fail("slot '" + sl.name + "' twice");
  }
  // Gathered over all skins because an animation may show an attachment that only one outfit has;
  // being in any one skin is enough. A key without a name hides the slot and needs no check.
  std::set<std::string> attachmentNames;  // slot + '/' + attachment, over every skin
  for (const auto& skin : s.skins)
    for (const auto& [slot, byName] : skin.attachments) {
      if (!slots.count(slot)) fail("skin '" + skin.name + "': slot '" + slot + "' not found");
      for (const auto& [name, a] : byName) {
        if (!regionSet.count(a.region))
          fail("skin '" + skin.name + "': region '" + a.region + "' not in the atlas");
        attachmentNames.insert(slot + "/" + name);
      }
    }
  for (const auto& [name, anim] : s.animations) {
    for (const auto& [bone, _] : anim.bones)
      if (!bones.count(bone)) fail("animation '" + name + "': bone '" + bone + "' not found");
    for (const auto& [slot, t] : anim.slots) {
      if (!slots.count(slot)) fail("animation '" + name + "': slot '" + slot + "' not found");
      for (const auto& k : t.attachment)
        if (k.name && !attachmentNames.count(slot + "/" + *k.name))
          fail("animation '" + name + "': attachment '" + *k.name + "' of slot '" + slot +
               "' not in any skin");
    }
  }
}

std::vector<std::string> regionNames(const Rig& rig) {
  std::vector<std::string> names;
  for (const auto& p : rig.parts) names.push_back(p.region);
  return names;
}

void writeSkeleton(const Context& ctx, const Skeleton& skeleton, const std::string& jsonPath) {
  std::ofstream out(ctx.path(jsonPath));
  out << skeleton.toJson().dump(1) << "\n";
  if (!out) throw std::runtime_error(jsonPath + ": cannot write");
}

void writeRig(const Context& ctx, const Rig& rig, const std::string& base) {
  // Has to come first: a bad rig then throws before the atlas or the JSON is written.
  validate(rig.skeleton, regionNames(rig), base);
  const std::filesystem::path basePath(base);
  // Splits the base path: "a/b/c" gives the folder "a/b" and the atlas name "c".
  kit::AtlasSpec spec{.folder = basePath.parent_path().string(), .name = basePath.filename().string()};
  for (const auto& p : rig.parts)
    spec.regions.push_back({.name = p.region,
                            .width = imagePixels(p.width, rig.density),
                            .height = imagePixels(p.height, rig.density),
                            .draw = imageRecipe(rig, p),
                            .runsOff = p.runsOff});
  kit::writeAtlas(ctx, spec);
  writeSkeleton(ctx, rig.skeleton, base + ".json");
  if (auto dir = previewFolder(); !dir.empty()) {
    std::filesystem::create_directories(dir);
    std::string name = base;
    // Slashes become underscores so that all previews fit in one flat folder: "a/b/c" is saved as
    // "a_b_c.png".
    std::replace(name.begin(), name.end(), '/', '_');
    writePreview(rig, rig.previewSkins, dir + "/" + name + ".png");
  }
}

}  // namespace assetgen::rigs
