// The SDL_ttf back end of text rendering; SDL_ttf stays inside this file.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.hpp"
#include "engine/text/text_raster.hpp"

namespace engine::text {
namespace {

constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct NamedFont {
  std::string_view name;
  const char* file;
};
// Searched from the top for an exact, case-sensitive match. The empty name has its own entry, so
// it resolves without a file check or a warning.
constexpr NamedFont kNamedFonts[] = {
    {kCartoonFont, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
    {kSystemFont, kSystemFontFile},
    {"", kSystemFontFile},
    {"systemBold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

// Open fonts by file and pixel size, kept for the whole run: texts are re-rendered often with
// the same few fonts.
class FontCache {
 public:
  // SDL_ttf fonts must be closed before TTF_Quit, hence the order. If the library never started,
  // the map is empty and there is nothing to quit.
  ~FontCache() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
  }

  // The returned font belongs to the cache, so callers must not close it. SDL_ttf starts on the
  // first call. A failed start or open is not remembered: the next call tries again and logs
  // again.
  TTF_Font* open(const std::string& file, int pixelSize) {
    if (!initialised_) {
      if (TTF_Init() != 0) {
        engine::log(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
      }
      initialised_ = true;
    }
    const auto key = std::make_pair(file, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
      engine::log("text: cannot open font " + file + ": " + TTF_GetError());
      return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
  }

 private:
  bool initialised_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontCache& fontCache() {
  static FontCache cache;
  return cache;
}

int wrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Centre:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Clamps first, so out-of-range colours cannot wrap round: 0.5 becomes 127.5 and rounds to 128,
// and 1.2 becomes 255.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Tries the table, then the name as a path. The error_code overload makes a failed file check
// count as "not a file" instead of throwing, and the set of warned names limits the log to one
// line for each.
std::string fontFileFor(std::string_view name) {
  for (const auto& named : kNamedFonts) {
    if (named.name == name) return named.file;
  }
  static std::set<std::string, std::less<>> warned;
  std::error_code error;
  if (std::filesystem::is_regular_file(std::filesystem::path(name), error)) return std::string(name);
  if (warned.insert(std::string(name)).second) {
    engine::log("text: unknown font \"" + std::string(name) + "\"; using the system font");
  }
  return kSystemFontFile;
}

std::optional<Picture> renderText(std::string_view text, const TextStyle& style, float pixelsPerUnit) {
  if (text.empty()) return std::nullopt;
  // Size 24 at 1.5 pixels per unit gives 36. The lower bound keeps tiny sizes from rounding to 0.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerUnit)));
  TTF_Font* font = fontCache().open(fontFileFor(style.font), pixelSize);
  // fontFileFor() only checks that a file exists, so a file that is not a usable font fails here
  // and gets a second try with the system font.
  if (font == nullptr && style.font != kSystemFont) font = fontCache().open(kSystemFontFile, pixelSize);
  if (font == nullptr) return std::nullopt;
  // The font is shared through the cache and may still carry the alignment of the last text drawn
  // with it, so this is set before every rendering.
  TTF_SetFontWrappedAlign(font, wrappedAlign(style.align));

  // Rendered white: the face colour is applied below so that emboss can reuse the coverage.
  const std::string owned(text);
  // Needs the owned copy because a string_view need not end in a null character. Wrap width 0
  // breaks lines only at newlines.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (rendered == nullptr) {
    engine::log(std::string("text: cannot render \"") + owned + "\": " + TTF_GetError());
    return std::nullopt;
  }
  // RGBA32 means the byte order R, G, B, A on any machine, which the loop below relies on when it
  // reads alpha at offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) {
    engine::log(std::string("text: cannot convert text pixels: ") + SDL_GetError());
    return std::nullopt;
  }
  Picture face = Picture::blank(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const std::uint8_t r = toByte(style.colour.r), g = toByte(style.colour.g), b = toByte(style.colour.b);
  for (int y = 0; y < face.height; ++y) {
    // Rows are found by pitch, as a surface row may be longer than width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < face.width; ++x) {
      std::uint8_t* px = &face.rgba[(static_cast<size_t>(y) * face.width + x) * 4];
      px[0] = r;
      px[1] = g;
      px[2] = b;
      px[3] = row[x * 4 + 3];
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  // Leaves before the alpha step below, so embossFace() receives the unscaled coverage. The edge
  // is at least 1 pixel: 1.5 pixels per unit rounds to 2.
  if (style.embossed)
    return embossFace(face, style, std::max(1, static_cast<int>(std::lround(pixelsPerUnit))));
  const float alpha = std::clamp(style.colour.a, 0.0f, 1.0f);
  if (alpha < 1.0f) {
    // Starts at 3 and steps by 4 to touch only alpha bytes; at alpha 0.5 a coverage of 200 becomes
    // 100.
    for (size_t i = 3; i < face.rgba.size(); i += 4) {
      face.rgba[i] = static_cast<std::uint8_t>(std::lround(face.rgba[i] * alpha));
    }
  }
  return face;
}

}  // namespace engine::text
