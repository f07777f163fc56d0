/*
 * Turns recipes into pixel surfaces and writes them as PNG or JPEG. The render functions differ in
 * how they pick the pixel size, scale and shift; renderOnto does the drawing for all of them.
 * Writing goes through straightRgba, since cairo keeps premultiplied pixels while PNG stores
 * straight ones and the JPEG writer blends over white. Pixels are read directly only after a
 * flush, and changed ones are marked dirty for cairo. writePicture and writeBackdrop join both
 * halves, each producing a file and its double-size twin.
 */
#include "kit/image.hpp"

#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/songdata/backdrops.hpp"

namespace assetgen::kit {

Surface makeSurface(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("surface size must be positive");
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: cannot make surface");
  return s;
}

int widthOf(const Surface& s) {
  return cairo_image_surface_get_width(s.get());
}
int heightOf(const Surface& s) {
  return cairo_image_surface_get_height(s.get());
}

namespace {

// The recipe's width x height box drawn onto pw x ph pixels at sx, sy pixels per unit, its
// top-left corner `shiftX`, `shiftY` pixels into the surface.
Surface renderOnto(double width, double height, int pw, int ph, double sx, double sy, Look look,
                   const Recipe& recipe, double shiftX = 0, double shiftY = 0) {
  Surface s = makeSurface(pw, ph);
  cairo_t* cr = cairo_create(s.get());
  cairo_translate(cr, shiftX, shiftY);
  cairo_scale(cr, sx, sy);
  // Comes after the scale, so the shift is 2 units: 2 pixels at 1x and 4 at 2x.
  if (look == Look::pressed) cairo_translate(cr, 0, 2);
  Canvas canvas{.cr = cr, .scale = sx, .look = look, .outline = outlineFor(std::max(width, height))};
  recipe(canvas);
  // An error in any cairo call of the recipe sticks to the context, so one check here, before the
  // destroy, covers the whole drawing.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo: drawing failed: ") + cairo_status_to_string(status));
  if (look == Look::pressed) {
    // 15% darker: scaling premultiplied colour channels scales the straight colour the same way.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < ph; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < pw; ++x) {
        std::uint32_t p = row[x];
        std::uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // 217 / 255 is about 0.85, and the 127 rounds to nearest: 100 becomes 85. Alpha is kept
        // and the channels do not grow, so none comes to exceed it, as premultiplied pixels
        // require.
        r = (r * 217 + 127) / 255;
        g = (g * 217 + 127) / 255;
        b = (b * 217 + 127) / 255;
        row[x] = (a << 24) | (r << 16) | (g << 8) | b;
      }
    }
    cairo_surface_mark_dirty(s.get());
  }
  return s;
}

}  // namespace

Surface render(double width, double height, double scale, Look look, const Recipe& recipe) {
  // The 1e-9 stops floating-point noise from adding a pixel: a product of 70.00000000000001 gives
  // 70, while 70.5 still gives 71.
  const int pw = static_cast<int>(std::ceil(width * scale - 1e-9));
  const int ph = static_cast<int>(std::ceil(height * scale - 1e-9));
  return renderOnto(width, height, pw, ph, scale, scale, look, recipe);
}

Surface renderShifted(double width, double height, double scale, double shiftX, double shiftY, Look look,
                      const Recipe& recipe) {
  // The shift is in pixels and enlarges the surface: 50 units at 2x with a shift of 0.5 need 101.
  const int pw = static_cast<int>(std::ceil(width * scale + shiftX - 1e-9));
  const int ph = static_cast<int>(std::ceil(height * scale + shiftY - 1e-9));
  return renderOnto(width, height, pw, ph, scale, scale, look, recipe, shiftX, shiftY);
}

Surface renderToPixels(double width, double height, int pixelWidth, int pixelHeight, const Recipe& recipe) {
  // The two scales are worked out separately, so the box fills the pixels exactly even when the
  // proportions differ; the drawing is then stretched.
  return renderOnto(width, height, pixelWidth, pixelHeight, pixelWidth / width, pixelHeight / height, Look::normal,
                    recipe);
}

PixelRect alphaBounds(const Surface& s) {
  cairo_surface_flush(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const int w = widthOf(s), h = heightOf(s);
  // Starts inside out, so the first pixel with any alpha sets all four limits, and an x1 still at
  // -1 means the surface is fully transparent.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Surface crop(const Surface& s, PixelRect r) {
  Surface out = makeSurface(r.w, r.h);
  cairo_t* cr = cairo_create(out.get());
  // Source replaces the target pixels, alpha included, instead of blending; parts of r outside the
  // picture come out transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, s.get(), -r.x, -r.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Straight (un-premultiplied) RGBA rows of a surface, rounded to nearest.
std::vector<unsigned char> straightRgba(const Surface& s) {
  cairo_surface_flush(s.get());
  const int w = widthOf(s), h = heightOf(s);
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    unsigned char* o = out.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      std::uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // A fully transparent pixel has no colour to recover, and its alpha cannot be divided by.
      if (a == 0) {
        r = g = b = 0;
      } else if (a < 255) {
        // Undoes the premultiplying: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Adding a / 2
        // rounds to nearest, and the limit keeps a channel larger than its alpha from passing 255.
        r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
      }
      o[4 * x] = static_cast<unsigned char>(r);
      o[4 * x + 1] = static_cast<unsigned char>(g);
      o[4 * x + 2] = static_cast<unsigned char>(b);
      o[4 * x + 3] = static_cast<unsigned char>(a);
    }
  }
  return out;
}
}  // namespace

void writePng(const Surface& s, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("libpng: out of memory");
  const int w = widthOf(s), h = heightOf(s);
  std::vector<unsigned char> rgba = straightRgba(s);
  // These pointers lead into rgba, which must keep its size and outlive the writing.
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[static_cast<std::size_t>(y)] = rgba.data() + static_cast<std::size_t>(y) * w * 4;
  // libpng reports errors by jumping back here. The vectors and the file handle are made before
  // this point, so the jump skips no destructor and the throw below releases them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: cannot write " + file.string());
  }
  png_init_io(png, f.get());
  // A fast, fixed zlib level keeps the studio quick and the bytes reproducible.
  png_set_compression_level(png, 6);
  png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void writeJpeg(const Surface& s, const std::filesystem::path& file, int quality) {
  std::filesystem::create_directories(file.parent_path());
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + file.string());
  const int w = widthOf(s), h = heightOf(s);
  std::vector<unsigned char> rgba = straightRgba(s);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * 3);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; they also choose a
  // quality, so jpeg_set_quality has to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* src = rgba.data() + static_cast<std::size_t>(cinfo.next_scanline) * w * 4;
    for (int x = 0; x < w; ++x) {
      // Black at alpha 128, for example, becomes (255 * 127 + 127) / 255 = 127, a mid grey.
      const unsigned a = src[4 * x + 3];
      for (int k = 0; k < 3; ++k)  // over white, for the rare non-opaque pixel
        rgb[static_cast<std::size_t>(3 * x + k)] =
            static_cast<unsigned char>((src[4 * x + k] * a + 255 * (255 - a) + 127) / 255);
    }
    JSAMPROW row = rgb.data();
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Flushes the last compressed bytes to the file, so it must run before f closes it.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
}

void writeImage(const Surface& s, const std::filesystem::path& file) {
  // The comparison is case-sensitive, so .PNG is refused.
  const auto ext = file.extension().string();
  if (ext == ".jpg" || ext == ".jpeg")
    writeJpeg(s, file);
  else if (ext == ".png")
    writePng(s, file);
  else
    throw std::invalid_argument("unknown picture format: " + file.string());
}

std::string twinPath(const std::string& relative) {
  const auto dot = relative.find_last_of('.');
  const auto slash = relative.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return relative + "@2x";
  return relative.substr(0, dot) + "@2x" + relative.substr(dot);
}

void writePicture(const Context& ctx, const std::string& relative, int width, int height,
                  const Recipe& recipe) {
  writeImage(render(width, height, 1, Look::normal, recipe), ctx.path(relative));
  writeImage(render(width, height, 2, Look::normal, recipe), ctx.path(twinPath(relative)));
}

void writeBackdrop(const Context& ctx, const std::string& relative, int width, int height,
                   const Recipe& recipe) {
  // The file's pixel size comes from filePixels, while the recipe still draws in width x height
  // units. The twin doubles those pixel counts, so it is exactly twice as large each way.
  const auto plain = app::songdata::backdrops::filePixels(width, height);
  writeImage(renderToPixels(width, height, plain.width, plain.height, recipe), ctx.path(relative));
  writeImage(renderToPixels(width, height, plain.width * 2, plain.height * 2, recipe), ctx.path(twinPath(relative)));
}

}  // namespace assetgen::kit
