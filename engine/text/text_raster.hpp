#pragma once
// TrueType text rendered to pixels: named fonts, colour, alignment, and the embossed look
// (a light edge below right and a dark edge above left, under the face). The display objects
// of texts upload these pixels as textures. Event thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/geometry.hpp"
#include "engine/gfx/texture.hpp"

namespace engine::text {

/// Name of the app's playful font.
inline constexpr std::string_view kCartoonFont = "Cartoon";
/// Name of the plain system font (also used for an empty name).
inline constexpr std::string_view kSystemFont = "system";

/// How the lines of a text of several lines line up.
enum class TextAlign { Left, Centre, Right };

/// Everything a text needs besides its words.
struct TextStyle {
  std::string font = std::string(kSystemFont);  ///< a font name or a path to a font file
  float size = 24.0f;                           ///< font size in content units
  Color colour{1, 1, 1, 1};
  TextAlign align = TextAlign::Centre;
  bool embossed = false;
  Color highlight{1, 1, 1, 1};  ///< embossed: light edge, below right
  Color shadow{0, 0, 0, 1};     ///< embossed: dark edge, above left
};

/// The font file behind a name: "Cartoon" is Comic Neue Bold, "system" (or "") DejaVu Sans,
/// "systemBold" DejaVu Sans Bold; any other name is taken as a file path. Unknown names and
/// missing files fall back to the system font with one log line per name.
std::string fontFileFor(std::string_view name);

/// Renders UTF-8 text ("\n" breaks lines) at `pixelsPerUnit` pixels per content unit; the
/// embossed edges are 1 content unit wide. Logs and returns nothing when no font can be opened;
/// an empty text gives nothing without a log line.
std::optional<Picture> renderText(std::string_view text, const TextStyle& style, float pixelsPerUnit = 1.0f);

/// Builds the embossed picture from the face's coverage (the alpha of `face`, colour ignored): the face in
/// `style.colour` over a highlight copy moved by (+edge, +edge) over a shadow copy moved by
/// (-edge, -edge). The result is 2 * edge pixels larger each way; the face sits at (edge, edge).
Picture embossFace(const Picture& face, const TextStyle& style, int edgePixels);

}  // namespace engine::text
