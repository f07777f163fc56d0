#pragma once
// Text in recipes: the studio's font files (loaded once, shared by all threads) and helpers to
// set a line of text as a path, so that it can be filled and outlined like any shape.
//
//   Path p = textPath("Hi!", 50, 80, 40, Font::comicNeueBold, Align::center);  // baseline at y 80
//   shape(c, p, {.fill = palette::red});
//
// Only labels that are labels by nature get baked-in text (contact sheets, the lyrics font).

#include <cairo.h>

#include <string>

#include "kit/canvas.hpp"

namespace assetgen::kit {

enum class Font { andikaBold, comicNeueBold, dejaVuSans, dejaVuSansBold };
enum class Align { left, center, right };

/// The cairo face of a font file; owned by the kit for the whole run. Throws when the file is missing.
cairo_font_face_t* fontFace(Font font);
/// The file a Font is read from.
std::string fontFile(Font font);

/// Sets the current font of `cr` (face and size in units).
void useFont(cairo_t* cr, Font font, double size);
/// Advance width of `text` in units.
double textWidth(cairo_t* cr, const std::string& text, Font font, double size);
/// The outline of one line of text with its baseline at y; x is its left, centre or right by `align`.
Path textPath(const std::string& text, double x, double y, double size, Font font, Align align = Align::left);
/// Fills one line of text flat (no outline); handy for labels.
void label(Canvas& c, const std::string& text, double x, double y, double size, Color color,
           Font font = Font::dejaVuSans, Align align = Align::left);

}  // namespace assetgen::kit
