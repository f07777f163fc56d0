/*
 * Turns a generated asset tree into labelled PNGs for looking over by eye. writeContactSheets
 * scans the tree, and the JSON and atlas readers bring both descriptor formats into the same Sheet
 * and Cell form, so one drawing routine serves them all. Images that no sheet uses as its texture
 * go into a single overview, and registered scene previews are composed from the same files. The
 * drawing tasks run through parallelFor, share only lists they read, and each write their own
 * output file. Previews must therefore be registered before the scan starts and the registry left
 * alone while drawing runs.
 */
#include "review/contact.hpp"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/image.hpp"
#include "kit/parallel.hpp"
#include "kit/text.hpp"
#include "review/preview.hpp"

namespace assetgen::kit {

namespace {

// One frame, region or glyph. For a trimmed frame, w x h is the part kept in the texture, and sx,
// sy say where that part sits inside the original sw x sh box.
struct Cell {
  std::string name;
  int x, y, w, h;                      // rectangle in the texture, content units
  int sx = 0, sy = 0, sw = 0, sh = 0;  // source box for trimmed frames (sw == 0: untrimmed)
};

// contentW and contentH are the texture's size in content units, which may differ from its pixel
// size. drawSheet derives the pixel scale from contentW and falls back to 1 when it is 0.
struct Sheet {
  std::string title;
  std::filesystem::path texture;
  int contentW = 0, contentH = 0;
  std::vector<Cell> cells;
};

Surface loadPng(const std::filesystem::path& file) {
  Surface s(cairo_image_surface_create_from_png(file.c_str()));
  // cairo reports a failed load through the status of the surface it returns, not through a null
  // pointer, so the status has to be checked.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + file.string());
  return s;
}

Surface loadJpeg(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot read " + file.string());
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Must be set after the header is read and before decompression starts. The row buffer and the
  // pixel loop below count on three bytes per pixel in R, G, B order.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  Surface s = makeSurface(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  std::vector<unsigned char> row(cinfo.output_width * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Reading a row advances output_scanline, so the target row number is taken before the call.
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride);
    // Packs each pixel into a 32-bit word with full alpha on top: R 0x12, G 0x34, B 0x56 becomes
    // 0xFF123456.
    for (std::size_t x = 0; x < cinfo.output_width; ++x)
      out[x] = 0xFF000000u | (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // libjpeg's stdio source does not close the file it reads from, and it may only be closed once
  // the decompressor is finished with it.
  std::fclose(f);
  // The pixels were written straight into memory, so cairo has to be told before it draws from the
  // surface.
  cairo_surface_mark_dirty(s.get());
  return s;
}

// Only the exact extension ".jpg" goes to the JPEG reader; anything else is read as PNG.
// writeContactSheets collects pictures by the same two extensions.
Surface loadPicture(const std::filesystem::path& file) {
  return file.extension() == ".jpg" ? loadJpeg(file) : loadPng(file);
}

// Every picture that is neither a sheet texture nor an atlas page nor an @2x twin, scaled down
// into one overview, labelled with its path and pixel size.
void drawPictures(const std::filesystem::path& root, const std::vector<std::filesystem::path>& pictures,
                  const std::filesystem::path& outFile) {
  const double cellW = 440, cellH = 300, pad = 12;
  const int cols = 4;
  // Rounds up: 9 pictures in 4 columns give (9 + 3) / 4 = 3 rows, and none give 0 rows, leaving
  // just the title strip.
  const int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
  Surface out = makeSurface(static_cast<int>(cols * (cellW + pad) + pad),
                            static_cast<int>(60 + rows * (cellH + 30 + pad)));
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 0.36, 0.40, 0.48);
  cairo_paint(cr);
  Canvas canvas{.cr = cr};
  label(canvas, "pictures (" + std::to_string(pictures.size()) + ")", pad, 36, 22, palette::white,
        Font::dejaVuSansBold);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    Surface pic = loadPicture(pictures[i]);
    // Cells fill row by row. Picture index 5 lands in column 1, row 1: x = 12 + 452 = 464, y = 60
    // + 342 = 402.
    const double x = pad + (i % cols) * (cellW + pad), y = 60 + (i / cols) * (cellH + 30 + pad);
    // The smaller ratio makes the picture fit both ways without distortion. It can exceed 1: a 110
    // x 100 picture gets min(4, 3) = 3 and is enlarged.
    const double k = std::min(cellW / widthOf(pic), cellH / heightOf(pic));
    cairo_save(cr);
    // The checkerboard loops cover the whole 440 x 300 cell; this clip trims them to the area the
    // picture takes up.
    cairo_rectangle(cr, x, y, widthOf(pic) * k, heightOf(pic) * k);
    cairo_clip(cr);
    for (int cy = 0; cy * 10 < cellH; ++cy)
      for (int cx = 0; cx * 10 < cellW; ++cx) {
        const double v = ((cx + cy) % 2) ? 0.62 : 0.72;
        cairo_set_source_rgb(cr, v, v, v + 0.04);
        cairo_rectangle(cr, x + cx * 10, y + cy * 10, 10, 10);
        cairo_fill(cr);
      }
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, pic.get(), 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source surface; a new
    // source would bring its own filter.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    // Drops the clip and the scale, so the label is drawn outside the picture and at its normal
    // size.
    cairo_restore(cr);
    label(canvas,
          std::filesystem::relative(pictures[i], root).string() + "  " + std::to_string(widthOf(pic)) + "x" +
              std::to_string(heightOf(pic)),
          x, y + heightOf(pic) * k + 18, 13, palette::white);
  }
  cairo_destroy(cr);
  writePng(out, outFile);
}

std::string readText(const std::filesystem::path& file);

// A scene preview: layers drawn in content units on a 1140 x 720 canvas (content origin at 90, 40).
void drawPreview(const std::filesystem::path& root, const Preview& p, const std::filesystem::path& outFile) {
  Surface out = makeSurface(1140, 720);
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_paint(cr);
  cairo_translate(cr, 90, 40);
  for (const PreviewLayer& l : p.layers) {
    const auto file = root / l.picture;
    if (!std::filesystem::exists(file)) continue;
    Surface pic = loadPicture(file);
    cairo_save(cr);
    if (l.frame.empty()) {
      // Width and height fall back to the pixel size separately. Since x, y is the centre, a 1140
      // x 720 background at 480, 320 starts at -90, -40 in content units, which is the canvas
      // corner.
      const double w = l.width > 0 ? l.width : widthOf(pic), h = l.height > 0 ? l.height : heightOf(pic);
      cairo_translate(cr, l.x - w / 2, l.y - h / 2);
      cairo_scale(cr, w / widthOf(pic), h / heightOf(pic));
      cairo_set_source_surface(cr, pic.get(), 0, 0);
    } else {
      auto json = file;
      json.replace_extension(".json");
      const auto j = nlohmann::json::parse(readText(json));
      // Frame numbers start at 1, so the default 0 marks a name the descriptor does not have. Such
      // a layer is left out, after undoing the save above.
      const int number = j["frameIndex"].value(l.frame, 0);
      if (number < 1) {
        cairo_restore(cr);
        continue;
      }
      const auto& f = j["sheet"]["frames"][static_cast<std::size_t>(number - 1)];
      // Texture pixels per content unit: a 2048 pixel wide texture with a content width of 1024
      // gives 2.
      const double k = static_cast<double>(widthOf(pic)) / j["sheet"]["sheetContentWidth"].get<double>();
      // Untrimmed frames carry no source size, so their own width and height serve as the source
      // box.
      const double sw = f.value("sourceWidth", f["width"].get<double>()),
                   sh = f.value("sourceHeight", f["height"].get<double>());
      double sx = l.scale, sy = l.scale;
      // A given width replaces the layer's scale and stretches the source box to the rectangle, so
      // height has to be given along with it.
      if (l.width > 0) sx = l.width / sw, sy = l.height / sh;
      // Centres the full source box, not the kept part, so trimming does not shift a frame. The
      // kept part is then moved to its offset within that box.
      cairo_translate(cr, l.x - sw * sx / 2, l.y - sh * sy / 2);
      cairo_scale(cr, sx, sy);
      cairo_translate(cr, f.value("sourceX", 0.0), f.value("sourceY", 0.0));
      // Limits drawing to this frame, as its neighbours on the sheet would show otherwise. The
      // clip is in content units and so comes before the change to texture pixels.
      cairo_rectangle(cr, 0, 0, f["width"].get<double>(), f["height"].get<double>());
      cairo_clip(cr);
      cairo_scale(cr, 1 / k, 1 / k);
      // Shifts the texture so that the frame's corner meets the origin: with k = 2, a frame at x =
      // 100 needs an offset of -200 pixels.
      cairo_set_source_surface(cr, pic.get(), -f["x"].get<double>() * k, -f["y"].get<double>() * k);
    }
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, l.alpha);
    cairo_restore(cr);
  }
  // the 960 x 640 content area
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 1);
  // The half-unit inset centres the one-unit line on whole pixels and keeps it inside the 960 x
  // 640 area.
  cairo_rectangle(cr, 0.5, 0.5, 959, 639);
  cairo_stroke(cr);
  cairo_destroy(cr);
  writePng(out, outFile);
}

// A file that cannot be opened yields an empty string. JSON parsing then throws, which
// readJsonSheet takes as "no sheet" and drawPreview passes on, while an atlas gets no pages.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Descriptor and glyph JSON: frames + names.
bool readJsonSheet(const std::filesystem::path& root, const std::filesystem::path& file, Sheet& out) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(readText(file));
  } catch (const std::exception&) {
    return false;
  }
  const std::string rel = std::filesystem::relative(file, root).string();
  auto png = file;
  png.replace_extension(".png");
  if (j.contains("sheet") && j.contains("frameIndex")) {
    if (rel.find("@2x") != std::string::npos) return false;  // the twin descriptor shows the same frames
    const auto& frames = j["sheet"]["frames"];
    // frameIndex maps name to number, so it is turned round here to look names up by frame. Number
    // 1 goes to slot 0, and numbers outside the frame list are ignored. A frame without a name
    // keeps an empty one; with several names the last one visited wins.
    std::vector<std::string> names(frames.size());
    for (auto& [name, number] : j["frameIndex"].items()) {
      const int n = number.get<int>();
      if (n >= 1 && n <= static_cast<int>(names.size())) names[static_cast<std::size_t>(n - 1)] = name;
    }
    out.contentW = j["sheet"]["sheetContentWidth"];
    out.contentH = j["sheet"]["sheetContentHeight"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto& f = frames[i];
      Cell c{std::to_string(i + 1) + " " + names[i], f["x"], f["y"], f["width"], f["height"]};
      if (f.contains("sourceWidth"))
        c.sx = f["sourceX"], c.sy = f["sourceY"], c.sw = f["sourceWidth"], c.sh = f["sourceHeight"];
      out.cells.push_back(c);
    }
  } else if (j.contains("characters") && j.contains("frames")) {
    const std::string chars = j["characters"];
    out.contentW = j["sheetContentWidth"];
    out.contentH = j["sheetContentHeight"];
    const auto& frames = j["frames"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The glyph at position i belongs to character i of the string; frames beyond its end are
      // labelled "?".
      const auto& f = frames[i];
      out.cells.push_back(
          {i < chars.size() ? std::string(1, chars[i]) : "?", f["x"], f["y"], f["width"], f["height"]});
    }
  } else {
    return false;
  }
  out.title = rel;
  out.texture = png;
  // A descriptor without a PNG beside it is no sheet. `out` is already filled by then, so callers
  // may use it only when the result is true.
  return std::filesystem::exists(png);
}

// "size: 1024, 512" gives " 1024" and " 512". The leading spaces stay, which is fine for std::stoi
// as it skips them. A line without a colon is split as a whole.
std::vector<std::string> splitValues(const std::string& line) {
  std::vector<std::string> out;
  const auto colon = line.find(':');
  std::stringstream ss(line.substr(colon == std::string::npos ? 0 : colon + 1));
  for (std::string v; std::getline(ss, v, ',');) out.push_back(v);
  return out;
}

// Also strips a carriage return, so that a blank line in a file with Windows line ends still
// counts as empty and ends an atlas page.
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Atlas text: one Sheet per page.
std::vector<Sheet> readAtlas(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::vector<Sheet> pages;
  std::istringstream in(readText(file));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(trim(l));
  Sheet* page = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // A blank line closes the page; the next non-empty line then names the texture of a new one.
    if (l.empty()) {
      page = nullptr;
      continue;
    }
    if (!page) {
      pages.push_back({});
      // Points into the growing vector and is renewed after each push_back, so it does not outlive
      // a reallocation.
      page = &pages.back();
      page->texture = file.parent_path() / l;
      page->title = std::filesystem::relative(file, root).string() + " " + l;
      // Lines with a colon are properties of the page. The first one without a colon is left for
      // the outer loop, which reads it as a region name.
      while (i + 1 < lines.size() && lines[i + 1].find(':') != std::string::npos) {
        const std::string& h = lines[++i];
        if (h.rfind("size", 0) == 0) {
          auto v = splitValues(h);
          page->contentW = std::stoi(v.at(0));
          page->contentH = std::stoi(v.at(1));
        }
      }
      continue;
    }
    Cell c{l, 0, 0, 0, 0};
    while (i + 1 < lines.size() && lines[i + 1].find(':') != std::string::npos) {
      const std::string& v = lines[++i];
      auto vals = splitValues(v);
      // Properties are told apart by how the line starts, and others are passed over. "xy: 2, 4"
      // sets x = 2 and y = 4; a line with too few values makes at() throw.
      if (v.rfind("xy", 0) == 0) c.x = std::stoi(vals.at(0)), c.y = std::stoi(vals.at(1));
      if (v.rfind("size", 0) == 0) c.w = std::stoi(vals.at(0)), c.h = std::stoi(vals.at(1));
    }
    page->cells.push_back(c);
  }
  return pages;
}

// Lays the frames out in rows of cells and draws each on a checkerboard with its label.
void drawSheet(const Sheet& sheet, const std::filesystem::path& outFile) {
  Surface tex = loadPng(sheet.texture);
  const double k = sheet.contentW > 0 ? static_cast<double>(widthOf(tex)) / sheet.contentW : 1;
  const int pad = 10, labelH = 30, maxRowW = 1800;
  // Cells show each frame at its source size (content units), small frames scaled up to 64.
  struct Placed {
    double x, y, scale, boxW, boxH;
  };
  // Placement is worked out in a first pass because the output surface needs its final size when
  // it is created. spots and labels stay index for index with sheet.cells.
  std::vector<Placed> spots;
  std::vector<std::string> labels;
  // Measuring text needs a cairo context before the real surface exists, so a 1 x 1 surface stands
  // in for it.
  Surface probe = makeSurface(1, 1);
  cairo_t* pcr = cairo_create(probe.get());
  double x = pad, y = 60, rowH = 0, width = 0;
  for (const Cell& c : sheet.cells) {
    const double bw = c.sw ? c.sw : c.w, bh = c.sw ? c.sh : c.h;
    double scale = 1;
    // A 16 x 8 frame is scaled by 64 / 16 = 4 to 64 x 32, and a 1200 x 300 one by 600 / 1200 = 0.5
    // to 600 x 150. The inner max keeps a frame of size zero from dividing by zero.
    if (std::max(bw, bh) < 64) scale = 64.0 / std::max(1.0, std::max(bw, bh));
    if (std::max(bw, bh) * scale > 600) scale = 600.0 / std::max(bw, bh);
    std::string text =
        c.name + "  " + std::to_string(static_cast<int>(bw)) + "x" + std::to_string(static_cast<int>(bh));
    if (c.sw) text += " (trim " + std::to_string(c.w) + "x" + std::to_string(c.h) + ")";
    labels.push_back(text);
    // A cell is at least as wide as its label, so the labels of small frames do not run into each
    // other.
    const double cellW = std::max(bw * scale, textWidth(pcr, text, Font::dejaVuSans, 13)) + pad,
                 cellH = bh * scale + labelH + pad;
    // Wraps only when the row already holds a cell; one wider than the limit would otherwise leave
    // an empty row behind.
    if (x + cellW > maxRowW && x > pad) {
      x = pad;
      y += rowH;
      rowH = 0;
    }
    spots.push_back({x, y, scale, bw * scale, bh * scale});
    x += cellW;
    rowH = std::max(rowH, cellH);
    width = std::max(width, x);
  }
  cairo_destroy(pcr);
  const int W = static_cast<int>(std::ceil(std::max(width + pad, 600.0)));
  // y is the top of the last row, whose height has not been added yet. A sheet without cells comes
  // to 60 + 0 + 10 = 70.
  const int H = static_cast<int>(std::ceil(y + rowH + pad));
  Surface out = makeSurface(W, H);
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 0.36, 0.40, 0.48);
  cairo_paint(cr);
  Canvas canvas{.cr = cr};
  label(canvas,
        sheet.title + "  (" + std::to_string(sheet.contentW) + " x " + std::to_string(sheet.contentH) + ", " +
            std::to_string(sheet.cells.size()) + " frames)",
        pad, 36, 22, palette::white, Font::dejaVuSansBold);
  for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
    const Cell& c = sheet.cells[i];
    const Placed& p = spots[i];
    // checkerboard behind the frame's full (source) box
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, p.boxW, p.boxH);
    cairo_clip(cr);
    for (int cy = 0; cy * 8 < p.boxH; ++cy)
      for (int cx = 0; cx * 8 < p.boxW; ++cx) {
        const double v = ((cx + cy) % 2) ? 0.62 : 0.72;
        cairo_set_source_rgb(cr, v, v, v + 0.04);
        cairo_rectangle(cr, p.x + cx * 8, p.y + cy * 8, 8, 8);
        cairo_fill(cr);
      }
    // the frame's pixels, placed at its source offset when trimmed
    cairo_translate(cr, p.x + c.sx * p.scale, p.y + c.sy * p.scale);
    // After this one unit is one texture pixel. With k = 2 and a display scale of 4, each pixel is
    // drawn 2 wide.
    cairo_scale(cr, p.scale / k, p.scale / k);
    cairo_rectangle(cr, 0, 0, c.w * k, c.h * k);
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex.get(), -c.x * k, -c.y * k);
    cairo_paint(cr);
    cairo_restore(cr);
    if (c.sw) {  // trimmed: show the kept rectangle
      cairo_set_source_rgba(cr, 1, 0.8, 0.2, 0.9);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, p.x + c.sx * p.scale + 0.5, p.y + c.sy * p.scale + 0.5, c.w * p.scale - 1,
                      c.h * p.scale - 1);
      cairo_stroke(cr);
    }
    label(canvas, labels[i], p.x, p.y + p.boxH + 18, 13, palette::white, Font::dejaVuSans);
  }
  cairo_destroy(cr);
  writePng(out, outFile);
}

// Slashes would name folders, so they are replaced: "ui/menu.json" becomes "ui_menu_json.png".
// Atlas titles also hold the page's texture name, which gives the pages of one atlas separate
// files.
std::string flatName(const std::string& title) {
  std::string s = title;
  for (char& ch : s)
    if (ch == '/' || ch == ' ' || ch == '.') ch = '_';
  return s + ".png";
}

}  // namespace

int writeContactSheets(const std::filesystem::path& assetRoot, const std::filesystem::path& outDir) {
  std::vector<Sheet> sheets;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::recursive_directory_iterator(assetRoot))
    if (e.is_regular_file() && (e.path().extension() == ".json" || e.path().extension() == ".atlas"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    if (f.extension() == ".atlas") {
      for (auto& page : readAtlas(assetRoot, f)) sheets.push_back(std::move(page));
    } else {
      Sheet s;
      if (readJsonSheet(assetRoot, f, s)) sheets.push_back(std::move(s));
    }
  }
  // Needs the complete sheet list, since the scan below leaves out images already shown as a
  // sheet's texture. Both sides build their paths from assetRoot, so they compare equal.
  std::set<std::filesystem::path> textures;
  for (const auto& s : sheets) textures.insert(s.texture);
  std::vector<std::filesystem::path> pictures;
  for (auto& e : std::filesystem::recursive_directory_iterator(assetRoot)) {
    const auto& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".png" && p.extension() != ".jpg")) continue;
    if (p.filename().string().find("@2x") != std::string::npos || textures.count(p)) continue;
    pictures.push_back(p);
  }
  std::sort(pictures.begin(), pictures.end());
  // Keep outDir outside assetRoot, or PNGs from an earlier run would be picked up as pictures of
  // the tree.
  std::filesystem::create_directories(outDir);
  const auto& scenes = previews();
  // Sheets take the first indices, then the picture overview, then the previews. With 5 sheets and
  // 2 scenes there are 8 tasks: 0 to 4 are sheets, 5 is the overview, and 6 and 7 are scenes 0 and
  // 1.
  parallelFor(sheets.size() + 1 + scenes.size(), [&](std::size_t i) {
    if (i < sheets.size())
      drawSheet(sheets[i], outDir / flatName(sheets[i].title));
    else if (i == sheets.size())
      drawPictures(assetRoot, pictures, outDir / "pictures.png");
    else
      drawPreview(assetRoot, scenes[i - sheets.size() - 1],
                  outDir / ("preview_" + scenes[i - sheets.size() - 1].name + ".png"));
  });
  return static_cast<int>(sheets.size() + 1 + scenes.size());
}

// The list is created on first use, so static registrars in other source files can add to it
// whatever order those files are initialised in.
std::vector<Preview>& previewRegistry() {
  static std::vector<Preview> all;
  return all;
}

void registerPreview(Preview preview) {
  previewRegistry().push_back(std::move(preview));
}
const std::vector<Preview>& previews() {
  return previewRegistry();
}

}  // namespace assetgen::kit
