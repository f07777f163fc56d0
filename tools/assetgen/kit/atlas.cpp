/*
 * Turns a list of drawn regions into packed PNG pages, their double-size twins and one text that
 * says where each region lies. writeAtlas first checks names and sizes, then splits the list into
 * consecutive runs, asking fitPage for a page and positions for each run. It renders the regions
 * at both scales and looks for cut drawings before it writes the first file, so bad input leaves
 * no output behind. A Page carries its run and positions from the packing to the painting, which
 * relies on the regions keeping their order.
 */
#include "kit/atlas.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "kit/image.hpp"
#include "kit/pack.hpp"
#include "kit/parallel.hpp"

namespace assetgen::kit {

namespace {

// Holds the regions from first to first + count - 1; spots[k] is the position of region first + k.
struct Page {
  std::size_t first = 0, count = 0;
  int w = 0, h = 0;
  std::vector<Spot> spots;
};

std::vector<RectSize> sizesOf(const std::vector<Region>& regions, std::size_t first, std::size_t count) {
  std::vector<RectSize> out;
  for (std::size_t i = first; i < first + count; ++i)
    out.push_back({regions[i].width, regions[i].height, {}});
  return out;
}

// The smallest power-of-two page (widening first) that holds the regions, if any up to maxPage.
std::optional<Page> fitPage(const AtlasSpec& spec, std::size_t first, std::size_t count) {
  const auto sizes = sizesOf(spec.regions, first, count);
  // A fixed page needs both sides set; with one of them 0 the search below runs instead. maxPage
  // does not limit a fixed page.
  if (spec.pageWidth > 0 && spec.pageHeight > 0) {
    auto spots = packRects(sizes, spec.pageWidth, spec.pageHeight, spec.gutter);
    if (!spots) return std::nullopt;
    return Page{first, count, spec.pageWidth, spec.pageHeight, *spots};
  }
  // The width is the height or twice it, so the tries go 32x32, 64x32, 64x64, 128x64 and so on,
  // and a page is not taller than wide.
  for (int h = 32; h <= spec.maxPage; h *= 2)
    for (int w = h; w <= std::min(spec.maxPage, h * 2); w *= 2)
      if (auto spots = packRects(sizes, w, h, spec.gutter)) return Page{first, count, w, h, *spots};
  return std::nullopt;
}

std::string pageName(const AtlasSpec& spec, std::size_t page) {
  return spec.name + (page == 0 ? "" : std::to_string(page + 1)) + ".png";
}

}  // namespace

std::vector<PlacedRegion> writeAtlas(const Context& ctx, const AtlasSpec& spec) {
  std::set<std::string> names;
  for (const auto& r : spec.regions) {
    if (r.name.empty()) throw std::runtime_error("atlas " + spec.name + ": a region has no name");
    if (!names.insert(r.name).second)
      throw std::runtime_error("atlas " + spec.name + ": region '" + r.name + "' twice");
    if (r.width <= 0 || r.height <= 0)
      throw std::runtime_error("atlas " + spec.name + ": region '" + r.name + "' has no size");
  }
  // Pages: the longest run of regions (in order) that fits, page after page.
  std::vector<Page> pages;
  // first moves on by the size of the run just placed, which is at least 1, so the loop ends. With
  // no regions there are no pages and the atlas text is empty.
  for (std::size_t first = 0; first < spec.regions.size();) {
    std::size_t lo = 1, hi = spec.regions.size() - first;
    std::optional<Page> best;
    // Trying all that remain first settles the usual single page without a search.
    if (auto all = fitPage(spec, first, hi)) {
      best = all;
    } else {
      // Binary search for the longest run, relying on shorter runs fitting where a longer one
      // does. With 10 left, 5 is tried first, then 8 if it fits or 2 if not. best keeps the last
      // run that fitted.
      while (lo <= hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (auto p = fitPage(spec, first, mid)) {
          best = p;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
    }
    // best is empty only after the search has come down to a single region and that failed too, so
    // the region at first is the one to name.
    if (!best)
      throw std::runtime_error("atlas " + spec.name + ": region '" + spec.regions[first].name +
                               "' fits no page");
    first += best->count;
    pages.push_back(std::move(*best));
  }

  std::vector<Surface> r1(spec.regions.size()), r2(spec.regions.size());
  // Each task writes only its own slots in vectors sized beforehand, so no lock is needed. A
  // recipe runs twice and possibly beside others, so it must not change shared state.
  parallelFor(spec.regions.size(), [&](std::size_t i) {
    r1[i] = render(spec.regions[i].width, spec.regions[i].height, 1, Look::normal, spec.regions[i].draw);
    r2[i] = render(spec.regions[i].width, spec.regions[i].height, 2, Look::normal, spec.regions[i].draw);
  });
  std::string cuts;
  // Collects the cut regions into one message, so that a single run reports them together;
  // substr(2) below drops the first separator.
  for (std::size_t i = 0; i < spec.regions.size(); ++i)
    if (const Edges cut = cutEdges(r1[i], r2[i], spec.regions[i].runsOff); cut != Edges::none)
      cuts += "; " + cutMessage(spec.regions[i].name, cut);
  if (!cuts.empty()) throw std::runtime_error("atlas " + spec.name + ": " + cuts.substr(2));

  std::vector<PlacedRegion> placed;
  std::ostringstream text;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    const std::string png = pageName(spec, p);
    Surface t1 = makeSurface(page.w, page.h), t2 = makeSurface(page.w * 2, page.h * 2);
    cairo_t* c1 = cairo_create(t1.get());
    cairo_t* c2 = cairo_create(t2.get());
    text << "\n"
         << png << "\nsize: " << page.w << "," << page.h
         << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (std::size_t k = 0; k < page.count; ++k) {
      const std::size_t i = page.first + k;
      const Region& r = spec.regions[i];
      const Spot s = page.spots[k];
      cairo_set_source_surface(c1, r1[i].get(), s.x, s.y);
      cairo_paint(c1);
      // Positions are in 1x units, so both are doubled for the twin page. The text records only
      // the 1x values.
      cairo_set_source_surface(c2, r2[i].get(), s.x * 2, s.y * 2);
      cairo_paint(c2);
      text << r.name << "\n  rotate: false\n  xy: " << s.x << ", " << s.y << "\n  size: " << r.width << ", "
           << r.height << "\n  orig: " << r.width << ", " << r.height << "\n  offset: 0, 0\n  index: -1\n";
      placed.push_back({r.name, png, s.x, s.y, r.width, r.height});
    }
    cairo_destroy(c1);
    cairo_destroy(c2);
    writePng(t1, ctx.path(spec.folder + "/" + png));
    writePng(t2, ctx.path(spec.folder + "/" + twinPath(png)));
  }
  // Binary mode keeps the line ends as plain newlines on every platform.
  std::ofstream out(ctx.path(spec.folder + "/" + spec.name + ".atlas"), std::ios::binary);
  out << text.str();
  // A failed open also leaves the stream in a failed state, so this test covers it.
  if (!out) throw std::runtime_error("cannot write atlas " + spec.name);
  return placed;
}

}  // namespace assetgen::kit
