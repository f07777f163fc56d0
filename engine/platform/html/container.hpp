#pragma once
// litehtml's document container for our pages: fonts and text through SDL_ttf, boxes, borders,
// list markers and images painted on a Canvas, local files only.

#include <litehtml/litehtml.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/html/canvas.hpp"
#include "engine/platform/html/fonts.hpp"

namespace engine::html {

/// The stylesheet every page starts from (the browser defaults).
extern const char* const kUserAgentCss;

/// The URL a link opens: absolute URLs as written, paths as file:// URLs resolved against
/// `baseFolder`, nothing for in-page fragments ("#top") and empty links.
std::optional<std::string> resolveLinkUrl(std::string_view href, const std::filesystem::path& baseFolder);

/// The container of one page. Draw calls paint on the canvas set by `setCanvas`.
class PageContainer final : public litehtml::document_container {
 public:
  PageContainer(std::filesystem::path baseFolder, int viewportWidth, int viewportHeight, float pixelsPerUnit);
  ~PageContainer();

  /// The canvas that draw calls paint on (owned by the caller), or null between draws.
  void setCanvas(Canvas* canvas) { canvas_ = canvas; }
  /// The href of the last anchor clicked since `takeClickedHref`, and forgets it.
  std::optional<std::string> takeClickedHref();
  /// The folder relative references are read from.
  const std::filesystem::path& baseFolder() const { return baseFolder_; }
  /// The page's title.
  const std::string& title() const { return title_; }

  // litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                  bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font {
    TTF_Font* face = nullptr;
    int pixelSize = 0;
    unsigned decoration = 0;
    litehtml::font_metrics metrics;  // in CSS pixels
  };

  const Font* font(litehtml::uint_ptr handle) const;
  std::optional<std::filesystem::path> localFile(std::string_view src, std::string_view baseurl) const;
  const Pixels* image(std::string_view src, std::string_view baseurl);
  Box scaled(const litehtml::position& pos) const;
  Radii scaled(const litehtml::border_radiuses& radii) const;
  Canvas* canvasFor(litehtml::uint_ptr hdc) const;

  std::filesystem::path baseFolder_;
  int viewportWidth_;
  int viewportHeight_;
  float scale_;
  FontCache fonts_;
  std::vector<std::optional<Font>> fontTable_;           // handle n is entry n - 1
  std::map<std::string, std::optional<Pixels>> images_;  // by resolved path; nullopt: could not load
  Canvas* canvas_ = nullptr;
  std::string title_;
  std::optional<std::string> clickedHref_;
};

}  // namespace engine::html
