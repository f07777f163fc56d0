/*
 * Turns frame recipes into a packed texture pair and its JSON descriptor. writeSheet renders the
 * frames in parallel, packs their kept rectangles once in content units, and uses those spots for
 * both textures and the descriptors, so they agree. At density 1 the first renders are copied in;
 * at lower densities they serve only for trimming and edge checks, and the frames are drawn again.
 * The checks throw before any file is written.
 */
#include "kit/sheet.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "kit/image.hpp"
#include "kit/pack.hpp"
#include "kit/parallel.hpp"

namespace assetgen::kit {

Frame over(const Frame& base, std::string name) {
  Frame f = base;
  f.name = std::move(name);
  f.look = Look::pressed;
  // A fixed spot belongs to the base frame; keeping it would put both frames on the same place in
  // the texture.
  f.at.reset();
  return f;
}

namespace {

struct Rendered {
  Surface at1, at2;    // cropped to the packed rectangle
  PixelRect unitRect;  // the kept part, in units of the source box
  Edges cut = Edges::none;  // edges of the source box that cut the drawing
};

Rendered renderFrame(const Frame& f) {
  if (f.width <= 0 || f.height <= 0) throw std::runtime_error("frame '" + f.name + "' has no size");
  Surface s1 = render(f.width, f.height, 1, f.look, f.draw);
  Surface s2 = render(f.width, f.height, 2, f.look, f.draw);
  PixelRect keep{0, 0, f.width, f.height};
  // The edges are judged on the whole box, before cropping takes its borders away.
  const Edges cut = cutEdges(s1, s2, f.runsOff);
  if (f.trim) {
    const PixelRect b1 = alphaBounds(s1), b2 = alphaBounds(s2);
    // An empty drawing keeps one unit, so that it still has a size to pack and crop and keeps its
    // number in the sheet.
    if (b1.w == 0 && b2.w == 0) {
      keep = {0, 0, 1, 1};
    } else {
      int x0 = f.width, y0 = f.height, x1 = 0, y1 = 0;
      if (b1.w > 0) {
        x0 = b1.x, y0 = b1.y, x1 = b1.x + b1.w, y1 = b1.y + b1.h;
      }
      if (b2.w > 0) {
        // Bounds at 2x are halved outwards, the start down and the end up: pixels 5 to 10 (x = 5,
        // w = 6) give units 2 to 6, a width of 4. Joining them with the 1x bounds keeps faint edge
        // pixels that show at only one scale.
        x0 = std::min(x0, b2.x / 2);
        y0 = std::min(y0, b2.y / 2);
        x1 = std::max(x1, (b2.x + b2.w + 1) / 2);
        y1 = std::max(y1, (b2.y + b2.h + 1) / 2);
      }
      keep = {x0, y0, std::min(x1, f.width) - x0, std::min(y1, f.height) - y0};
    }
  }
  Rendered r;
  r.unitRect = keep;
  r.cut = cut;
  r.at1 = crop(s1, keep);
  r.at2 = crop(s2, {keep.x * 2, keep.y * 2, keep.w * 2, keep.h * 2});
  return r;
}

// `k` multiplies every coordinate and size, 1 for the plain texture and 2 for the twin. `density`
// is only recorded, and left out when it is 1; the rectangles stay in content units.
nlohmann::ordered_json descriptor(const std::vector<PlacedFrame>& placed, int w, int h, int k, double density = 1) {
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  nlohmann::ordered_json index = nlohmann::ordered_json::object();
  int number = 1;
  for (const auto& p : placed) {
    nlohmann::ordered_json f;
    f["x"] = p.x * k;
    f["y"] = p.y * k;
    f["width"] = p.width * k;
    f["height"] = p.height * k;
    if (p.trimmed) {
      f["sourceX"] = p.sourceX * k;
      f["sourceY"] = p.sourceY * k;
      f["sourceWidth"] = p.sourceWidth * k;
      f["sourceHeight"] = p.sourceHeight * k;
    }
    frames.push_back(std::move(f));
    index[p.name] = number++;
  }
  nlohmann::ordered_json sheet;
  sheet["frames"] = std::move(frames);
  sheet["sheetContentWidth"] = w * k;
  sheet["sheetContentHeight"] = h * k;
  if (density != 1) sheet["pixelsPerUnit"] = density;
  nlohmann::ordered_json out;
  out["sheet"] = std::move(sheet);
  out["frameIndex"] = std::move(index);
  return out;
}

void writeJson(const std::filesystem::path& file, const nlohmann::ordered_json& j) {
  std::ofstream out(file, std::ios::binary);
  out << j.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<PlacedFrame> writeSheet(const Context& ctx, const SheetSpec& spec) {
  if (spec.contentWidth <= 0 || spec.contentHeight <= 0)
    throw std::runtime_error("sheet " + spec.path + ": content size must be positive");
  std::set<std::string> names;
  for (const auto& f : spec.frames) {
    if (f.name.empty()) throw std::runtime_error("sheet " + spec.path + ": a frame has no name");
    // Names are the keys of "frameIndex", where a second one would overwrite the first one's
    // number.
    if (!names.insert(f.name).second)
      throw std::runtime_error("sheet " + spec.path + ": frame '" + f.name + "' twice");
  }
  std::vector<Rendered> rendered(spec.frames.size());
  // The vector has its full size beforehand, so each call writes to its own slot and nothing moves
  // while threads run.
  parallelFor(spec.frames.size(), [&](std::size_t i) { rendered[i] = renderFrame(spec.frames[i]); });
  std::string cuts;
  for (std::size_t i = 0; i < rendered.size(); ++i)
    if (rendered[i].cut != Edges::none) cuts += "; " + cutMessage(spec.frames[i].name, rendered[i].cut);
  // All cut frames are gathered into one message; substr drops the leading "; ".
  if (!cuts.empty()) throw std::runtime_error("sheet " + spec.path + ": " + cuts.substr(2));

  std::vector<RectSize> sizes;
  for (std::size_t i = 0; i < rendered.size(); ++i)
    sizes.push_back({rendered[i].unitRect.w, rendered[i].unitRect.h, spec.frames[i].at});
  auto spots = packRects(sizes, spec.contentWidth, spec.contentHeight, spec.gutter);
  if (!spots) {
    long area = 0;
    std::ostringstream list;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      area += static_cast<long>(sizes[i].w + spec.gutter) * (sizes[i].h + spec.gutter);
      list << " " << spec.frames[i].name << "=" << sizes[i].w << "x" << sizes[i].h;
    }
    std::ostringstream msg;
    msg << "sheet " << spec.path << ": frames do not fit " << spec.contentWidth << "x" << spec.contentHeight
        << " (they need " << area << " of " << static_cast<long>(spec.contentWidth) * spec.contentHeight
        << " square units with gutters):" << list.str();
    throw std::runtime_error(msg.str());
  }

  const double d = spec.density;
  // Written as a negation so that NaN is refused too.
  if (!(d > 0) || d > 1) throw std::runtime_error("sheet " + spec.path + ": density must lie in (0, 1]");
  if (d != 1 && !spec.twinDescriptor.empty())
    throw std::runtime_error("sheet " + spec.path + ": a twin descriptor needs density 1");
  // Rounds to the nearest pixel, never below one: 476 units at 0.6 are 285.6, so 286 pixels.
  auto pixels = [](int units, double scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
  std::vector<PlacedFrame> placed;
  Surface tex1 = makeSurface(pixels(spec.contentWidth, d), pixels(spec.contentHeight, d));
  Surface tex2 = makeSurface(pixels(spec.contentWidth, 2 * d), pixels(spec.contentHeight, 2 * d));
  cairo_t* c1 = cairo_create(tex1.get());
  cairo_t* c2 = cairo_create(tex2.get());
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const Frame& f = spec.frames[i];
    const Rendered& r = rendered[i];
    const Spot s = (*spots)[i];
    if (d == 1) {
      cairo_set_source_surface(c1, r.at1.get(), s.x, s.y);
      cairo_paint(c1);
      cairo_set_source_surface(c2, r.at2.get(), s.x * 2, s.y * 2);
      cairo_paint(c2);
    } else {
      // Drawn again at the sheet's scale: the source box's corner lands where the kept part's
      // spot says, between two pixels as often as not, and only the kept part is painted.
      const PixelRect& keep = r.unitRect;
      for (auto [cr, scale] : {std::pair{c1, d}, {c2, 2 * d}}) {
        // The box corner lies left of and above the spot by the trimmed margin. With s.x = 10,
        // keep.x = 3 and scale 0.6, ox is 4.2: the box is drawn 0.2 pixels in and painted at pixel
        // 4. For s.x = 0, ox is -1.8 and floor gives -2, which again leaves a shift of 0.2; a
        // plain cast would give a negative shift.
        const double ox = (s.x - keep.x) * scale, oy = (s.y - keep.y) * scale;
        const double ix = std::floor(ox), iy = std::floor(oy);
        Surface box = renderShifted(f.width, f.height, scale, ox - ix, oy - iy, f.look, f.draw);
        cairo_save(cr);
        // The surface holds the whole source box, so the clip keeps whatever lies outside the kept
        // part off the neighbouring frames.
        cairo_rectangle(cr, s.x * scale, s.y * scale, keep.w * scale, keep.h * scale);
        cairo_clip(cr);
        cairo_set_source_surface(cr, box.get(), ix, iy);
        cairo_paint(cr);
        cairo_restore(cr);
      }
    }
    PlacedFrame p{.name = f.name, .x = s.x, .y = s.y, .width = r.unitRect.w, .height = r.unitRect.h};
    if (f.trim) {
      p.trimmed = true;
      p.sourceX = r.unitRect.x;
      p.sourceY = r.unitRect.y;
      p.sourceWidth = f.width;
      p.sourceHeight = f.height;
    }
    placed.push_back(p);
  }
  cairo_destroy(c1);
  cairo_destroy(c2);
  writePng(tex1, ctx.path(spec.path + ".png"));
  writePng(tex2, ctx.path(spec.path + "@2x.png"));
  writeJson(ctx.path(spec.path + ".json"), descriptor(placed, spec.contentWidth, spec.contentHeight, 1, d));
  if (!spec.twinDescriptor.empty())
    writeJson(ctx.path(spec.twinDescriptor), descriptor(placed, spec.contentWidth, spec.contentHeight, 2));
  return placed;
}

}  // namespace assetgen::kit
