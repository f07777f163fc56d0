// The defaults every page starts from, written after the HTML rendering rules browsers share:
// which elements are blocks, the margins of headings, paragraphs and lists, table layout and
// link colours. Pages override any of it with their own style sheets.

#include "engine/platform/html/container.hpp"

namespace engine::html {

// Holds the base style sheet as one raw string, which runs until the closing )css" so quotes
// inside need no escaping. The extern declaration in container.hpp must stay included: a
// namespace-scope const pointer otherwise has internal linkage, and other sources could not link
// to it. Selector weight matters as well as order: a list three deep matches both "ul ul" and "ul
// ul ul", and the longer selector wins, giving squares. Margins in em follow the element's own
// font size, so an h1 inside 16px text becomes 32px with margins of 0.67 × 32 = 21.44px. Hiding
// head and its children keeps title, style and script text off the page.
const char* const kUserAgentCss = R"css(
html { display: block; position: relative; }
head, meta, title, link, style, script, template { display: none; }
body { display: block; margin: 8px; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
div, section, article, header, footer, nav, main, aside, address, figure, figcaption,
center, blockquote, form, fieldset, details, summary, dl, dt, dd { display: block; }
center { text-align: center; }
blockquote, figure { margin: 1em 40px; }
dd { margin-left: 40px; }
b, strong { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
span, a, font, label, abbr, code, kbd, samp, tt { display: inline; }
code, kbd, samp, tt, pre { font-family: monospace; }
pre { display: block; white-space: pre; margin: 1em 0; }
a:link, a[href] { color: #0645ad; text-decoration: underline; cursor: pointer; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin: 0.67em 0; }
h2 { font-size: 1.5em; margin: 0.83em 0; }
h3 { font-size: 1.17em; margin: 1em 0; }
h4 { margin: 1.33em 0; }
h5 { font-size: 0.83em; margin: 1.67em 0; }
h6 { font-size: 0.67em; margin: 2.33em 0; }
br { display: inline-block; }
img { display: inline-block; }
img[align="left"] { float: left; }
img[align="right"] { float: right; }
hr { display: block; margin: 0.5em auto; border: 1px solid #999999; height: 0; }
ul, ol, menu { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ul ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
input, button, select, textarea { display: inline-block; }
)css";

}  // namespace engine::html
