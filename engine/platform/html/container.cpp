/*
 * Serves litehtml as its window on the outside world: it supplies fonts, text sizes, pictures and
 * style sheets, and paints what the layout asks for onto a `Canvas`. Layout works in page units;
 * the drawing calls multiply by `scale_` to get canvas pixels, and font measurements are divided
 * by it on the way back. Fonts are handed out as numbers into a table, and pictures are kept in a
 * cache shared by measuring and drawing. Files are found through `localFile`, which refuses
 * anything that is not local. A clicked link is only noted, until `takeClickedHref` collects it.
 */
#include "engine/platform/html/container.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/os_services.hpp"

namespace engine::html {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFontSize = 16;
constexpr const char* kDefaultFontName = "sans-serif";

// "scheme:" at the start, as RFC 3986 spells schemes (a letter, then letters, digits, + - .).
bool hasScheme(std::string_view url) {
  // The cast matters: passing a negative char, as in UTF-8 text, to the ctype functions is
  // undefined.
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ':') return i > 1;  // one letter would be a drive name, not a scheme
    // A slash ends the search, so "images/a:b.png" stays a path despite its colon.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone becomes empty, which callers treat as no reference.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A file path as a file:// URL, each segment percent-encoded.
std::string fileUrl(const fs::path& path) {
  std::string url = "file://";
  for (const fs::path& part : path) {
    if (part == "/") continue;
    url += "/" + percentEncode(part.string());
  }
  return url;
}

Colour colourOf(const litehtml::web_color& c) {
  return {c.red, c.green, c.blue, c.alpha};
}

// Gives tightly packed rows in the layout `Canvas` reads, or nullopt when loading or converting
// fails. Each surface is freed on every path.
std::optional<Pixels> loadPicture(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, whatever format the file
  // had.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Pixels pixels;
  pixels.width = rgba->w;
  pixels.height = rgba->h;
  pixels.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, pixels.rgba.data() + static_cast<size_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace

std::optional<std::string> resolveLinkUrl(std::string_view href, const fs::path& baseFolder) {
  const std::string link = trimmed(href);
  if (link.empty() || link.front() == '#') return std::nullopt;
  if (hasScheme(link)) return link;
  // A local path: drop its query and fragment, then resolve it against the page's folder.
  const std::string path = link.substr(0, link.find_first_of("?#"));
  const fs::path resolved = fs::path(path).is_absolute() ? fs::path(path) : baseFolder / path;
  return fileUrl(fs::absolute(resolved).lexically_normal());
}

// The viewport is in page units, not canvas pixels. A scale of 0 or less becomes 1, since font
// measurements are divided by it.
PageContainer::PageContainer(fs::path baseFolder, int viewportWidth, int viewportHeight, float pixelsPerUnit)
    : baseFolder_(std::move(baseFolder)),
      viewportWidth_(viewportWidth),
      viewportHeight_(viewportHeight),
      scale_(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f) {}

PageContainer::~PageContainer() = default;

std::optional<std::string> PageContainer::takeClickedHref() {
  // Taking the link also clears it, so one click is reported once.
  return std::exchange(clickedHref_, std::nullopt);
}

// A non-zero handle must be a `Canvas` pointer cast to an integer; zero means the member canvas.
// The result may be null, so drawing methods check it.
Canvas* PageContainer::canvasFor(litehtml::uint_ptr hdc) const {
  return hdc ? reinterpret_cast<Canvas*>(hdc) : canvas_;
}

// Keeps fractions instead of rounding, so the canvas can smooth edges that fall between pixels.
Box PageContainer::scaled(const litehtml::position& pos) const {
  return {pos.x * scale_, pos.y * scale_, pos.width * scale_, pos.height * scale_};
}

Radii PageContainer::scaled(const litehtml::border_radiuses& r) const {
  return {r.top_left_x * scale_,    r.top_left_y * scale_,     r.top_right_x * scale_,
          r.top_right_y * scale_,   r.bottom_right_x * scale_, r.bottom_right_y * scale_,
          r.bottom_left_x * scale_, r.bottom_left_y * scale_};
}

// Returns a handle that is the table index plus one, leaving 0 to mean no font. The face is opened
// at canvas size for sharp glyphs, while the metrics go back in page units.
litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  Font font;
  // Tiny sizes are raised to one pixel so that a face is never requested at size 0.
  font.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
  font.decoration = decoration;
  const bool bold = weight >= 600;
  const bool slanted = italic == litehtml::fontStyleItalic;
  font.face = fonts_.face(fontFileForFamilies(faceName ? faceName : "", bold, slanted), font.pixelSize);
  // The default family is tried in the same weight and slant before giving up on a face.
  if (!font.face)
    font.face = fonts_.face(fontFileForFamilies(kDefaultFontName, bold, slanted), font.pixelSize);

  litehtml::font_metrics& m = font.metrics;
  if (font.face) {
    // At scale 2 an ascent of 30 pixels is reported as 15 units.
    m.ascent = static_cast<int>(std::lround(TTF_FontAscent(font.face) / scale_));
    // SDL_ttf gives the descent as a negative number below the baseline, while litehtml wants a
    // positive one.
    m.descent = static_cast<int>(std::lround(-TTF_FontDescent(font.face) / scale_));
    m.height = static_cast<int>(std::lround(TTF_FontLineSkip(font.face) / scale_));
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // The top of the letter x above the baseline is the x-height; a font without that glyph gets
    // half the font size.
    m.x_height = TTF_GlyphMetrics32(font.face, 'x', &minX, &maxX, &minY, &maxY, &advance) == 0
                     ? static_cast<int>(std::lround(maxY / scale_))
                     : size / 2;
  } else {
    // No font at all: keep the layout going with plausible sizes; nothing will be drawn.
    m.ascent = size * 8 / 10;
    // Size 16 gives ascent 12, descent 4, height 19 and x-height 8 in whole-number arithmetic.
    m.descent = size - m.ascent;
    m.height = size * 12 / 10;
    m.x_height = size / 2;
  }
  // A font's line skip, or the separate rounding above, can leave the height short of ascent plus
  // descent, and lines would then overlap.
  m.height = std::max(m.height, m.ascent + m.descent);
  // Decorated text needs its spaces drawn too, or an underline would break between words.
  m.draw_spaces = decoration != litehtml::font_decoration_none;
  if (fm) *fm = m;
  // Entries are only ever added at the end, so the new size is this font's handle and earlier
  // handles keep their meaning.
  fontTable_.push_back(font);
  return fontTable_.size();
}

// Empties the slot without removing it, since removal would shift the handles of later fonts.
// Unknown handles are ignored.
void PageContainer::delete_font(litehtml::uint_ptr hFont) {
  if (hFont >= 1 && hFont <= fontTable_.size()) fontTable_[hFont - 1].reset();
}

// Null for 0, out-of-range and deleted handles. The pointer leads into the table, so do not keep
// it past a `delete_font` of the same handle.
const PageContainer::Font* PageContainer::font(litehtml::uint_ptr handle) const {
  if (handle < 1 || handle > fontTable_.size() || !fontTable_[handle - 1]) return nullptr;
  return &*fontTable_[handle - 1];
}

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  const Font* f = font(hFont);
  if (!f || !text || !*text) return 0;
  int width = 0, height = 0;
  if (!f->face || TTF_SizeUTF8(f->face, text, &width, &height) != 0) {
    // Without a face, or when measuring fails, each byte counts as one x-height: 5 bytes at
    // x-height 8 give 40 units.
    return static_cast<int>(std::strlen(text)) * f->metrics.x_height;
  }
  // Measured in canvas pixels, then returned in page units for the layout.
  return static_cast<int>(std::lround(width / scale_));
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  Canvas* canvas = canvasFor(hdc);
  const Font* f = font(hFont);
  if (!canvas || !f || !f->face || !text || !*text) return;
  const Colour colour = colourOf(color);
  // litehtml puts the baseline at the box's bottom less the descent.
  const float baseline = (pos.y + pos.height - f->metrics.descent) * scale_;
  const int left = static_cast<int>(std::lround(pos.x * scale_));
  // A rendered surface starts one ascent above the baseline. With y 10, height 20, descent 4 and
  // scale 2 the baseline is at 52, so an ascent of 30 puts the top at 22.
  const int top = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(f->face);

  int textWidth = 0, textHeight = 0;
  // This width serves the decoration lines when no glyphs are drawn, as for blank text.
  TTF_SizeUTF8(f->face, text, &textWidth, &textHeight);
  const bool blank =
      std::all_of(text, text + std::strlen(text), [](char c) { return c == ' ' || c == '\t'; });
  if (!blank) {
    // Rendered in white because only the shape is wanted; the text's colour and alpha come in
    // through `drawMask`.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f->face, text, SDL_Color{255, 255, 255, 255})) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      if (argb) {
        // The face is white: its alpha channel is the glyphs' coverage.
        std::vector<std::uint8_t> mask(static_cast<size_t>(argb->w) * argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(
              static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
          // ARGB8888 is a packed 32-bit value, so alpha is in the top 8 bits whatever the
          // machine's byte order.
          for (int x = 0; x < argb->w; ++x) mask[static_cast<size_t>(y) * argb->w + x] = row[x] >> 24;
        }
        SDL_UnlockSurface(argb);
        // The mask has no padding between rows, so its pitch equals its width.
        canvas->drawMask(mask.data(), argb->w, argb->h, argb->w, left, top, colour);
        // The lines follow the width really drawn, which may differ from the measured one.
        textWidth = argb->w;
        SDL_FreeSurface(argb);
      }
    }
  }

  if (f->decoration == litehtml::font_decoration_none || textWidth <= 0) return;
  const float thickness = std::max(1.0f, std::round(f->pixelSize / 14.0f));
  auto line = [&](float y) {
    canvas->fillBox({static_cast<float>(left), std::round(y), static_cast<float>(textWidth), thickness}, {},
                    colour);
  };
  // Decorations are bit flags, so one piece of text can have several lines at once.
  if (f->decoration & litehtml::font_decoration_underline) line(baseline + thickness);
  if (f->decoration & litehtml::font_decoration_linethrough)
    line(baseline - f->metrics.x_height * scale_ / 2);
  if (f->decoration & litehtml::font_decoration_overline) line(static_cast<float>(top));
}

int PageContainer::pt_to_px(int pt) const {
  // 12 points become 16 units. `scale_` is left out here because `create_font` applies it to the
  // size later.
  return static_cast<int>(std::lround(pt * 96.0 / 72.0));
}
int PageContainer::get_default_font_size() const {
  return kDefaultFontSize;
}
const litehtml::tchar_t* PageContainer::get_default_font_name() const {
  return kDefaultFontName;
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  Canvas* canvas = canvasFor(hdc);
  if (!canvas) return;
  const Box box = scaled(marker.pos);
  // A picture that cannot be loaded falls through to the drawn shape, so the item still has a
  // marker.
  if (!marker.image.empty()) {
    if (const Pixels* picture = image(marker.image, marker.baseurl ? marker.baseurl : "")) {
      canvas->drawImage(*picture, box);
      return;
    }
  }
  const Colour colour = colourOf(marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_circle:
      // The ring is one page unit wide but at least one pixel, to stay visible at small scales.
      canvas->fillEllipse(box, colour, std::max(1.0f, scale_));
      return;
    case litehtml::list_style_type_square:
      canvas->fillBox(box, {}, colour);
      return;
    default:
      // Numbered markers are drawn as text by litehtml itself; anything else gets a disc.
      canvas->fillEllipse(box, colour);
      return;
  }
}

// Turns a reference into a normalised path without looking at the disk. Absolute paths ignore the
// base; relative ones start from `baseurl`, or from the page's folder when that is empty.
std::optional<fs::path> PageContainer::localFile(std::string_view src, std::string_view baseurl) const {
  std::string reference = trimmed(src);
  if (reference.empty()) return std::nullopt;
  if (reference.starts_with("file://")) {
    reference = reference.substr(7);
  } else if (hasScheme(reference)) {
    return std::nullopt;  // the web view reads local files only
  }
  reference = reference.substr(0, reference.find_first_of("?#"));
  const fs::path path(reference);
  if (path.is_absolute()) return path.lexically_normal();
  const fs::path base = baseurl.empty() ? baseFolder_ : fs::path(std::string(baseurl));
  return (base / path).lexically_normal();
}

// Looks the picture up, loading it on first use. The cache owns the pixels; null means there is
// nothing to show.
const Pixels* PageContainer::image(std::string_view src, std::string_view baseurl) {
  const std::optional<fs::path> file = localFile(src, baseurl);
  // The resolved path is the key, so "a.png" and "./a.png" share one entry.
  const std::string key = file ? file->string() : std::string(src);
  auto found = images_.find(key);
  if (found == images_.end()) {
    std::optional<Pixels> picture;
    if (!file) {
      log("web view: not loading " + std::string(src) + " (only local pictures are shown)");
    } else {
      picture = loadPicture(*file);
      if (!picture) log("web view: cannot load picture " + file->string() + ": " + IMG_GetError());
    }
    // Failures are stored as well, so a missing picture is tried and logged once rather than on
    // each repaint.
    found = images_.emplace(key, std::move(picture)).first;
  }
  return found->second ? &*found->second : nullptr;
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // Only fills the cache; sizes and drawing look the picture up again.
  image(src ? src : "", baseurl ? baseurl : "");
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
  const Pixels* picture = image(src ? src : "", baseurl ? baseurl : "");
  // One picture pixel counts as one page unit, so at scale 2 a picture 100 wide naturally covers
  // 200 canvas pixels. A missing picture reports 0 × 0.
  sz.width = picture ? picture->width : 0;
  sz.height = picture ? picture->height : 0;
}

// Paints the colour first and the picture over it, so the colour shows through transparent parts.
void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  Canvas* canvas = canvasFor(hdc);
  if (!canvas) return;
  const Box clip = scaled(bg.clip_box);
  if (bg.color.alpha > 0) {
    if (bg.is_root) {
      // The root's background covers the whole canvas, as a browser paints the whole window.
      canvas->fillBox({0, 0, static_cast<float>(canvas->width()), static_cast<float>(canvas->height())}, {},
                      colourOf(bg.color));
    } else {
      canvas->fillBox(clip, scaled(bg.border_radius), colourOf(bg.color));
    }
  }
  // A tile without size must stop here: the steps below divide by it, and their loops would not
  // advance.
  if (bg.image.empty() || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  const Pixels* picture = image(bg.image, bg.baseurl);
  if (!picture) return;

  const float tileW = bg.image_size.width * scale_;
  const float tileH = bg.image_size.height * scale_;
  const float startX = bg.position_x * scale_;
  const float startY = bg.position_y * scale_;
  const bool repeatX =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeatY =
      bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
  // Tiles start at the image's position and repeat both ways until they fill the clip box.
  const float x0 = repeatX ? startX - std::ceil((startX - clip.x) / tileW) * tileW : startX;
  // Moves the start by whole tiles to at or just before the clip's edge, in either direction. With
  // a clip at 0 and tiles of 20, a start of 50 becomes 50 - 3 * 20 = -10, and a start of -30 also
  // becomes -10.
  const float y0 = repeatY ? startY - std::ceil((startY - clip.y) / tileH) * tileH : startY;
  // Without repeat the range is one pixel long, so a tile of at least a pixel is drawn once.
  const float x1 = repeatX ? clip.right() : startX + 1;
  const float y1 = repeatY ? clip.bottom() : startY + 1;
  // Cuts off the parts of tiles that stick out of the box. It nests inside the clips litehtml has
  // set, so it must be popped before returning.
  canvas->pushClip(clip);
  for (float y = y0; y < y1; y += tileH) {
    for (float x = x0; x < x1; x += tileW) canvas->drawImage(*picture, {x, y, tileW, tileH});
  }
  canvas->popClip();
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
  Canvas* canvas = canvasFor(hdc);
  if (!canvas) return;
  // This order is the one `strokeEdges` expects for widths and colours.
  const litehtml::border* sides[4] = {&borders.left, &borders.top, &borders.right, &borders.bottom};
  float widths[4];
  Colour colours[4];
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    // Styles other than none and hidden are all painted as solid lines.
    const bool drawn = sides[i]->width > 0 && sides[i]->style != litehtml::border_style_none &&
                       sides[i]->style != litehtml::border_style_hidden;
    // An edge that is not drawn gets width 0, so the inner area reaches the outer side there.
    widths[i] = drawn ? sides[i]->width * scale_ : 0;
    colours[i] = drawn ? colourOf(sides[i]->color) : Colour{0, 0, 0, 0};
    any = any || drawn;
  }
  if (!any) return;
  canvas->strokeEdges(scaled(draw_pos), scaled(borders.radius), {widths[0], widths[1], widths[2], widths[3]},
                      colours);
}

void PageContainer::set_caption(const litehtml::tchar_t* caption) {
  title_ = caption ? caption : "";
}

// A relative base is resolved against the current folder. An empty or remote one leaves
// `baseFolder_` as it was; otherwise later lookups without their own base start from the new
// folder.
void PageContainer::set_base_url(const litehtml::tchar_t* base_url) {
  // <base href>: only a local folder can serve as the base of a local page.
  if (const auto folder = localFile(base_url ? base_url : "", "")) baseFolder_ = *folder;
}

void PageContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void PageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // Stores the link as written, without resolving it; a newer click replaces one not yet taken.
  clickedHref_ = url ? url : "";
}

void PageContainer::set_cursor(const litehtml::tchar_t*) {}

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // ASCII letters only: other scripts keep their case rather than be changed wrongly.
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  switch (tt) {
    case litehtml::text_transform_uppercase:
      std::transform(text.begin(), text.end(), text.begin(), upper);
      break;
    case litehtml::text_transform_lowercase:
      std::transform(text.begin(), text.end(), text.begin(), lower);
      break;
    case litehtml::text_transform_capitalize:
      // Changes just the first byte of the piece it is given, and an empty piece is left alone.
      if (!text.empty()) text[0] = upper(text[0]);
      break;
    case litehtml::text_transform_none:
      break;
  }
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                               litehtml::tstring& baseurl) {
  // Cleared first, so each early return below leaves an empty sheet and the page goes on without
  // it.
  text.clear();
  const std::optional<fs::path> file = localFile(url, baseurl);
  if (!file) {
    log("web view: not loading style sheet " + url + " (only local files are read)");
    return;
  }
  FileContents contents = readWholeFile(*file);
  if (contents.status != ReadStatus::ok) {
    log("web view: cannot read style sheet " + file->string());
    return;
  }
  text = std::move(contents.bytes);
  // References inside the sheet are relative to the sheet, not the page: url(bg.png) in
  // "css/site.css" means "css/bg.png". On failure the base stays unchanged.
  baseurl = file->parent_path().string();
}

// An axis that is not valid must stay unlimited, so it gets a range far larger than a page yet
// still within int for `clipped`. No canvas handle is passed here, hence the member canvas.
void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                             bool valid_y) {
  if (!canvas_) return;
  // Rounded clips are clipped square: pages that need them are rare and the corners small.
  constexpr float kHuge = 1e7f;
  Box box = scaled(pos);
  if (!valid_x) {
    box.x = -kHuge;
    box.w = 2 * kHuge;
  }
  if (!valid_y) {
    box.y = -kHuge;
    box.h = 2 * kHuge;
  }
  canvas_->pushClip(box);
}

void PageContainer::del_clip() {
  // Undoes one `set_clip`. Both skip a null canvas, so `canvas_` must not change between the two
  // calls or the stack goes out of step.
  if (canvas_) canvas_->popClip();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  // Given in page units, since the layout knows nothing of the scale.
  client.width = viewportWidth_;
  client.height = viewportHeight_;
}

std::shared_ptr<litehtml::element> PageContainer::create_element(const litehtml::tchar_t*,
                                                                 const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
  // Null tells litehtml to build its own element for the tag.
  return nullptr;
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = viewportWidth_;
  media.height = viewportHeight_;
  media.device_width = viewportWidth_;
  media.device_height = viewportHeight_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  // CSS counts 96 dots per inch at scale 1, so scale 2 reports 192. The sizes above stay in page
  // units, so width queries do not depend on the scale.
  media.resolution = static_cast<int>(std::lround(96 * scale_));
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  // A fixed answer, so language rules in a style sheet match as English whatever the system's
  // setting.
  language = "en";
  culture = "";
}

}  // namespace engine::html
