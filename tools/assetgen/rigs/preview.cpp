/*
 * Poses a skeleton at a given time and paints it from the part recipes, without needing any atlas.
 * Animation keys are sampled into one world transform per bone and one visible attachment per
 * slot; the drawing step then walks the slots, looks each attachment up in the worn skins and runs
 * the recipe of its region under the combined transform. The two writers differ in what they vary:
 * one lays out moments of each animation, the other outfits in the setup pose. Rigs are expected
 * to have passed `validate`, since the posing relies on parents coming before children.
 */
#include "rigs/preview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

#include "kit/image.hpp"

namespace assetgen::rigs {

namespace {

// y-up affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // The right-hand transform applies first: `parent * local` takes a point from the bone's space
  // to the parent's, then onwards.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
};

// Scales first, then rotates (degrees, anticlockwise), then moves. With rotation 90 and sx = 2,
// the point (1, 0) lands at (x, y + 2).
Affine local(double x, double y, double rotation, double sx, double sy) {
  double r = rotation * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

// Maps progress between two keys, 0 to 1, to the share of the change already made. At f = 0.25,
// easeInOut gives 0.156, easeOut 0.4375 and easeIn 0.0625; stepped gives 0, which holds the
// earlier value until the next key.
double ease(Curve c, double f) {
  switch (c) {
    case Curve::stepped:
      return 0;
    case Curve::linear:
      return f;
    case Curve::easeInOut:
      return f * f * (3 - 2 * f);
    case Curve::easeOut:
      return 1 - (1 - f) * (1 - f);
    case Curve::easeIn:
      return f * f;
  }
  return f;
}

// Value of a key list at time t; `second` picks b instead of a.
double sample(const std::vector<Key>& keys, double t, bool second, double fallback) {
  if (keys.empty()) return fallback;
  auto v = [second](const Key& k) { return second ? k.b : k.a; };
  // Times outside the keys hold the first or last value; nothing is extrapolated. The keys must be
  // in time order.
  if (t <= keys.front().time) return v(keys.front());
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (t < keys[i + 1].time) {
      double span = keys[i + 1].time - keys[i].time;
      // The curve belongs to the key at the start of the span. Linear keys of 0 at 0 s and 10 at 1
      // s give 2.5 at 0.25 s. Where two keys share a time, the later one wins at that moment.
      double f = span > 0 ? ease(keys[i].curve, (t - keys[i].time) / span) : 1;
      return v(keys[i]) + (v(keys[i + 1]) - v(keys[i])) * f;
    }
  return v(keys.back());
}

struct Pose {
  std::map<std::string, Affine> world;
  std::map<std::string, std::string> shown;  // slot -> attachment name
};

Pose pose(const Skeleton& s, const Animation* anim, double t) {
  Pose p;
  // One pass is enough because parents come first; `p.world[b.parent]` would quietly give an
  // identity transform for a parent not posed yet.
  for (const auto& b : s.bones) {
    double x = b.x, y = b.y, r = b.rotation, sx = b.scaleX, sy = b.scaleY;
    if (anim) {
      if (auto it = anim->bones.find(b.name); it != anim->bones.end()) {
        // Keys are relative to the setup pose: rotation and translation add to it, scale
        // multiplies it, so the fallbacks are 0 and 1. Penguin 1's body bone, set up at y = 20
        // with a key of 70, stands at 90.
        r += sample(it->second.rotate, t, false, 0);
        x += sample(it->second.translate, t, false, 0);
        y += sample(it->second.translate, t, true, 0);
        sx *= sample(it->second.scale, t, false, 1);
        sy *= sample(it->second.scale, t, true, 1);
      }
    }
    Affine parent = b.parent.empty() ? Affine{} : p.world[b.parent];
    p.world[b.name] = parent * local(x, y, r, sx, sy);
  }
  for (const auto& sl : s.slots) {
    // Starts from the setup attachment and lets the last key at or before `t` win; the small
    // tolerance keeps rounding from missing a key exactly at `t`. A key without a name hides the
    // slot.
    std::string name = sl.attachment;
    if (anim)
      if (auto it = anim->slots.find(sl.name); it != anim->slots.end())
        for (const auto& k : it->second.attachment)
          if (k.time <= t + 1e-9) name = k.name.value_or("");
    p.shown[sl.name] = name;
  }
  return p;
}

const Attachment* findAttachment(const Skeleton& s, const std::vector<std::string>& skins,
                                 const std::string& slot, const std::string& name) {
  // Searched from the back, so a later skin overrides an earlier one and "default" serves as the
  // fallback when it comes first. The result points into the skeleton and lives no longer than it
  // does.
  for (auto it = skins.rbegin(); it != skins.rend(); ++it)
    for (const auto& skin : s.skins)
      if (skin.name == *it)
        if (auto a = skin.attachments.find(slot); a != skin.attachments.end())
          if (auto b = a->second.find(name); b != a->second.end()) return &b->second;
  return nullptr;
}

void drawPose(kit::Canvas& c, const Rig& rig, const std::vector<std::string>& skins, const Pose& p, double ox,
              double oy, double scale) {
  std::map<std::string, const Part*> parts;
  for (const auto& part : rig.parts) parts[part.region] = &part;
  // Slot order is drawing order, back to front.
  for (const auto& sl : rig.skeleton.slots) {
    const std::string& name = p.shown.at(sl.name);
    if (name.empty()) continue;
    const Attachment* a = findAttachment(rig.skeleton, skins, sl.name, name);
    // An attachment that none of the worn skins has is skipped, as is a region without a part, so
    // an outfit may leave slots bare.
    if (!a || !parts.count(a->region)) continue;
    Affine m = p.world.at(sl.bone) * local(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
    // Screen is y-down: flip the whole skeleton, and draw the image upright in its own box.
    Affine screen{scale, 0, 0, -scale, ox, oy};
    // Moves the image's top left corner to (-width / 2, height / 2) around the attachment's
    // centre. Its flip cancels the one in `screen`; without it every picture would be upside down.
    Affine image{1, 0, 0, -1, -a->width / 2, a->height / 2};
    Affine full = screen * m * image;
    cairo_save(c.cr);
    cairo_matrix_t cm{full.a, full.b, full.c, full.d, full.tx, full.ty};
    cairo_transform(c.cr, &cm);
    // The recipe is called directly here, not through `imageRecipe`, so the line width has to be
    // set first. It is in rig units, and the transform scales it with the drawing.
    c.outline = partOutline(rig, *parts[a->region]);
    parts[a->region]->draw(c);
    cairo_restore(c.cr);
  }
}

}  // namespace

std::string previewFolder() {
  const char* dir = std::getenv("ASSETGEN_RIG_PREVIEW");
  return dir ? dir : "";
}

void writePreview(const Rig& rig, const std::vector<std::string>& skins, const std::string& file,
                  int samples) {
  // "default" goes first so that the given skins override it.
  std::vector<std::string> dressed = {"default"};
  dressed.insert(dressed.end(), skins.begin(), skins.end());
  const double cell = 260;
  // Fit the rig's informational size into a cell.
  const double size = std::max({rig.skeleton.width, rig.skeleton.height, 100.0});
  // The larger side of the rig takes 80% of a cell: a 260 by 280 penguin gets 208 / 280 = 0.74.
  // The floor of 100 above keeps a rig without a size from dividing by zero.
  const double scale = cell * 0.8 / size;
  // A null animation stands for the setup pose, which fills one cell of its row instead of all
  // columns.
  std::vector<std::pair<std::string, const Animation*>> rows = {{"setup", nullptr}};
  for (const auto& [name, anim] : rig.skeleton.animations) rows.push_back({name, &anim});
  const int cols = samples;
  const double w = cols * cell, h = rows.size() * cell;
  kit::Surface s = kit::render(w, h, 1, kit::Look::normal, [&](kit::Canvas& c) {
    kit::fill(c, kit::rectPath(0, 0, w, h), kit::hex("#DDE6EE"));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Animation* anim = rows[r].second;
      const double duration = anim ? std::max(anim->duration(), 0.01) : 0;
      for (int k = 0; k < (anim ? cols : 1); ++k) {
        // The first column is the start and the last the very end: six samples of 1.5 s fall 0.3 s
        // apart. The inner maximum avoids dividing by zero for a single sample.
        double t = anim ? duration * k / std::max(1, cols - 1) : 0;
        // The rig's origin is centred in the cell at 85% of its height, which leaves some room
        // below the feet.
        double ox = k * cell + cell / 2, oy = r * cell + cell * 0.85;
        kit::stroke(c, kit::rectPath(k * cell, r * cell, cell, cell), 1, kit::hex("#9AA8B8"));
        drawPose(c, rig, dressed, pose(rig.skeleton, anim, t), ox,
                 oy - (cell * 0.35 - size * scale * 0.5) * 0, scale);
        cairo_set_source_rgb(c.cr, 0.1, 0.1, 0.2);
        cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c.cr, 14);
        cairo_move_to(c.cr, k * cell + 6, r * cell + 18);
        char label[96];
        std::snprintf(label, sizeof label, "%s %.2fs", rows[r].first.c_str(), t);
        cairo_show_text(c.cr, label);
      }
    }
  });
  kit::writePng(s, file);
}

void writeOutfits(const Rig& rig, const std::vector<std::vector<std::string>>& outfits,
                  const std::string& file) {
  const double cell = 420, size = std::max({rig.skeleton.width, rig.skeleton.height, 100.0});
  const double scale = cell * 0.9 / size, w = cell * outfits.size(), h = cell;
  kit::Surface s = kit::render(w, h, 1, kit::Look::normal, [&](kit::Canvas& c) {
    kit::fill(c, kit::rectPath(0, 0, w, h), kit::hex("#CDEBFA"));
    for (std::size_t i = 0; i < outfits.size(); ++i) {
      std::vector<std::string> dressed = {"default"};
      // The outfit's skins follow "default" in their own order, so among them too the last one
      // wins a contested slot.
      dressed.insert(dressed.end(), outfits[i].begin(), outfits[i].end());
      drawPose(c, rig, dressed, pose(rig.skeleton, nullptr, 0), i * cell + cell / 2, cell * 0.96, scale);
    }
  });
  kit::writePng(s, file);
}

}  // namespace assetgen::rigs
