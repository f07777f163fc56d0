/*
 * Turns a CSS family list and a style into a font path, and opens faces through SDL_ttf. The list
 * is walked left to right, each entry normalised and compared with a fixed table whose first
 * family also serves as the fallback. The path is built without checking that the file exists; a
 * missing file shows up when FontCache tries to open it. The cache owns the faces it opens, so
 * they must be closed before it stops SDL_ttf.
 */
#include "engine/platform/html/fonts.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.hpp"

namespace engine::html {
namespace {

// One font family in its four cuts: regular, bold, italic, bold italic.
struct Family {
  std::string_view names;  // lower-case CSS names, separated by '|'
  std::array<std::string_view, 4> files;
};

constexpr std::string_view kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr std::string_view kComic = "/usr/share/fonts/opentype/comic-neue/";
constexpr std::string_view kAndika = "/usr/share/fonts/truetype/andika/";

// The first family is the fallback for names we do not have.
const std::array kFamilies{
    Family{"sans-serif|dejavu sans|arial|helvetica|verdana|system-ui",
           {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    Family{
        "serif|dejavu serif|times|times new roman|georgia",
        {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
    Family{"monospace|dejavu sans mono|courier|courier new",
           {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
            "DejaVuSansMono-BoldOblique.ttf"}},
    Family{
        "comic neue|cartoon|cursive|fantasy",
        {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf", "ComicNeue-Italic.otf", "ComicNeue-BoldItalic.otf"}},
    Family{"andika", {"Andika-Regular.ttf", "Andika-Bold.ttf", "Andika-Italic.ttf", "Andika-BoldItalic.ttf"}},
};

// The folder is derived from the prefix of the regular cut's file name. A family stored elsewhere
// needs its own branch here, or its files are looked for in the DejaVu folder.
std::string_view folderOf(const Family& family) {
  if (family.files[0].starts_with("Comic")) return kComic;
  if (family.files[0].starts_with("Andika")) return kAndika;
  return kDejaVu;
}

// Quotes are dropped before trimming, so " 'Comic Neue '" becomes "comic neue". Whitespace inside
// the name is kept, and an entry of blanks or quotes alone gives "".
std::string normalised(std::string_view name) {
  std::string result;
  for (char c : name) {
    if (c == '"' || c == '\'') continue;
    result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto first = result.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  const auto last = result.find_last_not_of(" \t\n");
  return result.substr(first, last - first + 1);
}

bool hasName(const Family& family, std::string_view name) {
  std::string_view names = family.names;
  while (!names.empty()) {
    const auto bar = names.find('|');
    // Whole names are compared, so "sans" does not match "sans-serif". For the last name `bar` is
    // npos, and substr then takes the rest.
    if (names.substr(0, bar) == name) return true;
    if (bar == std::string_view::npos) break;
    names.remove_prefix(bar + 1);
  }
  return false;
}

}  // namespace

std::string fontFileForFamilies(std::string_view families, bool bold, bool italic) {
  const Family* chosen = &kFamilies[0];
  bool found = false;
  while (!found && !families.empty()) {
    const auto comma = families.find(',');
    const std::string name = normalised(families.substr(0, comma));
    for (const Family& family : kFamilies) {
      if (hasName(family, name)) {
        chosen = &family;
        found = true;
        break;
      }
    }
    if (comma == std::string_view::npos) break;
    families.remove_prefix(comma + 1);
  }
  // The sum indexes `files` in its declared order: bold alone is 1, italic alone 2, both together
  // 3.
  const int cut = (bold ? 1 : 0) + (italic ? 2 : 0);
  return std::string(folderOf(*chosen)) + std::string(chosen->files[cut]);
}

void FontCache::CloseFont::operator()(TTF_Font* font) const {
  if (font) TTF_CloseFont(font);
}

FontCache::FontCache() {
  // TTF_Init counts its callers, so each cache may start and stop it for itself.
  ready_ = TTF_Init() == 0;
  if (!ready_) log(std::string("web view: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Members are destroyed after this body has run, so without the explicit clear the faces would
  // be closed after TTF_Quit.
  faces_.clear();
  if (ready_) TTF_Quit();
}

TTF_Font* FontCache::face(const std::string& file, int pixelSize) {
  if (!ready_) return nullptr;
  // Clamping comes before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::max(pixelSize, 1);
  const auto key = std::make_pair(file, pixelSize);
  if (auto found = faces_.find(key); found != faces_.end()) return found->second.get();
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    // Failures are remembered by file, not by size, to keep the log short; the open itself is
    // tried again on each call.
    if (std::find(failedFiles_.begin(), failedFiles_.end(), file) == failedFiles_.end()) {
      log("web view: cannot open font " + file + ": " + TTF_GetError());
      failedFiles_.push_back(file);
    }
    return nullptr;
  }
  // The map takes ownership; the returned pointer is borrowed and dies with the cache.
  faces_.emplace(key, std::unique_ptr<TTF_Font, CloseFont>(font));
  return font;
}

}  // namespace engine::html
