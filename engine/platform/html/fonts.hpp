#pragma once
// The fonts of laid-out pages: CSS family lists mapped to the installed font files, and the
// SDL_ttf faces opened once per file and pixel size.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::html {

/// The font file for a CSS `font-family` list ("Arial, 'Comic Neue', sans-serif"): the first
/// family we have, else the sans-serif face; `bold` and `italic` pick the matching cut.
std::string fontFileForFamilies(std::string_view families, bool bold, bool italic);

/// Opens faces on demand and keeps them until destroyed. Starts SDL_ttf for its lifetime.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// True when SDL_ttf started.
  bool ready() const { return ready_; }
  /// The face of `file` at `pixelSize`; null (logged once per file) when it cannot be opened.
  TTF_Font* face(const std::string& file, int pixelSize);

 private:
  struct CloseFont {
    void operator()(TTF_Font* font) const;
  };
  bool ready_ = false;
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, CloseFont>> faces_;
  std::vector<std::string> failedFiles_;
};

}  // namespace engine::html
