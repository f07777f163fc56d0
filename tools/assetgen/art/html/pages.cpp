// The parents' information pages shown in the parents area's web view (600 x 400 units), one
// per store. Plain HTML with inline CSS that a small layout engine handles: block elements,
// fonts, colours, margins and rounded boxes; no scripts, no outside resources.

#include <fstream>
#include <stdexcept>
#include <string>

#include "studio.hpp"

namespace assetgen::art {
namespace {

// One page to write: its path under the output context and the store's name as it reads inside a
// sentence.
struct Store {
  const char* file;
  const char* storeName;
};

// The names carry their own article where they need one, because the text says "a rating on" right
// before them. A new row is enough to get another page.
const Store kStores[] = {{"html/apple.html", "the App Store"},
                         {"html/google.html", "Google Play"},
                         {"html/amazon.html", "the Amazon Appstore"}};

// The name goes into the HTML as it is, so one with an ampersand or angle bracket must be escaped
// in the table.
std::string page(const Store& s) {
  std::string html = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>About Tinselhop</title>
</head>
<body style="margin:0; padding:14px 20px; background-color:#FFFDF6; color:#1C427C; font-family:'Comic Neue', 'DejaVu Sans', sans-serif; font-size:17px; line-height:1.35;">
<h1 style="font-size:26px; color:#D6213A; margin:0 0 8px 0;">Hello, grown-ups!</h1>
<p style="margin:0 0 10px 0;">Tinselhop is a sing-along Christmas play app for children from two to five. Four songs play with their words on screen while your child builds a snowman, plays in a snowy band, decorates a tree and sends a gift down a chimney.</p>
<div style="background-color:#E8F5FC; border:2px solid #8CC8EA; border-radius:12px; padding:8px 12px; margin:0 0 10px 0;">
<p style="margin:0 0 4px 0; font-weight:bold;">Made to be safe</p>
<p style="margin:0;">The app collects nothing: no names, no accounts, no tracking and no advertising. It needs no internet connection; everything it plays is inside the app. The only thing it remembers is how many times it has been opened.</p>
</div>
<p style="margin:0 0 10px 0;">Links to other apps, rating and mail sit behind the hold-to-open button, so little fingers stay in the songs.</p>
<p style="margin:0 0 10px 0;">If you enjoy Tinselhop, a rating on STORE_NAME helps other families find it.</p>
<p style="margin:0;"><b>Questions or ideas?</b> Tap <b>Contact Us</b> above to write to the makers of Tinselhop. We read every message and are happy to help.</p>
</body>
</html>
)";
  const std::string marker = "STORE_NAME";
  // Only the first marker is replaced. If the text had none, `find` would give npos and `replace`
  // would throw std::out_of_range.
  html.replace(html.find(marker), marker.size(), s.storeName);
  return html;
}

void buildPages(const Context& ctx) {
  for (const Store& s : kStores) {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(ctx.path(s.file), std::ios::binary);
    out << page(s);
    // A stream that failed to open stays failed through the write, so this one check catches that
    // too. The exception ends the loop and later pages are not written.
    if (!out) throw std::runtime_error(std::string("cannot write ") + s.file);
  }
}

ASSETGEN_FAMILY({.name = "html", .sources = {"art/html"}, .build = buildPages});

}  // namespace
}  // namespace assetgen::art
