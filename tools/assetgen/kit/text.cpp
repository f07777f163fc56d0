/*
 * Opens font files through FreeType, hands them to cairo and turns text into outlines that are
 * filled like other shapes. The opened faces are shared by all callers in one cache inside
 * fontFace. Measuring and drawing both go through useFont, so a width from textWidth matches the
 * text that textPath lays out at the same size.
 */
#include "kit/text.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace assetgen::kit {

std::string fontFile(Font font) {
  switch (font) {
    case Font::andikaBold:
      return "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
    case Font::comicNeueBold:
      return "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
    case Font::dejaVuSans:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Font::dejaVuSansBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  }
  return {};
}

cairo_font_face_t* fontFace(Font font) {
  // FreeType's library object is not thread-safe for opening faces; cairo locks its own use.
  static std::mutex m;
  static FT_Library library = nullptr;
  static std::map<Font, cairo_font_face_t*> faces;
  // Held for the whole lookup and opening, so two threads asking for one font cannot both open it.
  // A failure throws before the cache is filled, and the next call tries again.
  std::lock_guard lock(m);
  if (auto it = faces.find(font); it != faces.end()) return it->second;
  if (!library && FT_Init_FreeType(&library)) throw std::runtime_error("freetype: cannot start");
  const std::string file = fontFile(font);
  if (!std::filesystem::exists(file))
    throw std::runtime_error("font file missing: " + file + " (run scripts/setup)");
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face)) throw std::runtime_error("freetype: cannot read " + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[font] = cf;  // kept (with its FT_Face) for the whole run
  return cf;
}

void useFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, fontFace(font));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  // Without hinting, glyph shapes and advances are not snapped to whole pixels, so text keeps its
  // proportions at 1x and 2x.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

double textWidth(cairo_t* cr, const std::string& text, Font font, double size) {
  cairo_save(cr);
  useFont(cr, font, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  // The advance, not the inked width, so side bearings and trailing spaces count.
  return e.x_advance;
}

Path textPath(const std::string& text, double x, double y, double size, Font font, Align align) {
  // Captures by value, since the path may run after the caller's text is gone. It leaves its font
  // set on `cr`.
  return [=](cairo_t* cr) {
    useFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double left = x;
    // With x = 100 and an advance of 40, centred text starts at 80 and right-aligned text at 60.
    if (align == Align::center) left = x - e.x_advance / 2;
    if (align == Align::right) left = x - e.x_advance;
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
  };
}

void label(Canvas& c, const std::string& text, double x, double y, double size, Color color, Font font,
           Align align) {
  fill(c, textPath(text, x, y, size, font, align), color);
}

}  // namespace assetgen::kit
