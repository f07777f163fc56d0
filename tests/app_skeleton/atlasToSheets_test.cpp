/*
 * Checks the reading of atlas text into one sheet descriptor per page, plus a lookup from image
 * name to the descriptor that holds it. One well-formed text covers the accepted variations, and a
 * table of broken ones pins the exact error messages.
 */
#include "app/libs/atlasToSheets.hpp"

#include <gtest/gtest.h>

namespace {

// The second page uses carriage returns, and the text ends without a line break; both must read
// like the first page.
const std::string twoPages =
    "\nparts.png\nsize: 256,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "hat1\n  rotate: false\n  xy: 2, 4\n  size: 30, 20\n  orig: 30, 20\n  offset: 0, 0\n  index: -1\n"
    "button\n  rotate: false\n  xy: 40, 4\n  size: 10, 12\n  split: 1, 1, 1, 1\n  pad: 0, 0, 0, 0\n"
    "  orig: 10, 12\n  offset: 0, 0\n  index: -1\n"
    "\nmore.png\r\nsize: 64, 32\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\n"
    "scarf2\r\n  rotate: false\r\n  xy: 1, 2\r\n  size: 3, 4\r\n  orig: 3, 4\r\n  offset: 0, 0\r\n  index: "
    "-1";

TEST(AtlasToSheets, OneDescriptorPerPageAndALookupByImage) {
  auto sheets = app::atlasToSheets::getSheets(twoPages);
  ASSERT_EQ(sheets.pages.size(), 2u);
  const auto& parts = *sheets.pages.at("parts.png");
  EXPECT_EQ(parts.name, "parts.png");
  EXPECT_EQ(parts.getSheet().sheetContentWidth, 256);
  EXPECT_EQ(parts.getSheet().sheetContentHeight, 128);
  ASSERT_EQ(parts.frameCount(), 2);
  EXPECT_EQ(parts.getFrameIndex("hat1"), 1);
  EXPECT_EQ(parts.getFrameIndex("button"), 2);  // split and pad lines skipped
  EXPECT_EQ(parts.getFrameIndex("scarf2"), std::nullopt);
  // Frame indices count from 1 but the vector from 0, so index 2 is frames[1].
  const engine::SheetFrame& button = parts.getSheet().frames[1];
  EXPECT_EQ(button.x, 40);
  EXPECT_EQ(button.width, 10);
  EXPECT_EQ(button.height, 12);
  EXPECT_FALSE(button.trimmed);

  // Compares pointers: the lookup shares the page's descriptor and holds no copy.
  EXPECT_EQ(sheets.lookup.at("hat1"), sheets.pages.at("parts.png"));
  const auto& more = *sheets.lookup.at("scarf2");
  EXPECT_EQ(more.name, "more.png");  // carriage returns trimmed away
  EXPECT_EQ(more.getSheet().frames[0].y, 2);
  EXPECT_EQ(sheets.lookup.size(), 3u);
}

// A size needs exactly two numbers. The three lines after it are skipped whatever they hold, so
// "f" passes. Messages quote the line trimmed, and a text that ends too early reports an empty
// line.
TEST(AtlasToSheets, RefusesTextsItCannotRead) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"p.png\nsize: 256\nformat: x\nfilter: x\nrepeat: x\n",
       "Atlas must specify page width/height. Please export to the latest atlas format"},
      {"p.png\nsize: 1,2,3\n",
       "Atlas must specify page width/height. Please export to the latest atlas format"},
      {"p.png\n256,256\n", "Invalid line: 256,256"},
      {"p.png\nsize: 8,8\nf\nf\nf\nr\n  rotate: false\n  xy 1, 2\n", "Invalid line: xy 1, 2"},
      {"p.png\nsize: 8,8\nf\nf\nf\nr\n  rotate: false\n  xy: 1, 2\n  size: 3, 4\n", "Invalid line: "},
      {"p.png\nsize: 8,8\nf\nf\nf\nr\n  rotate: false\n  xy: a, 2\n", "Invalid line: xy: a, 2"},
  };
  for (const Case& c : cases) {
    try {
      app::atlasToSheets::getSheets(c.text);
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(AtlasToSheets, EmptyTextHasNoPages) {
  auto sheets = app::atlasToSheets::getSheets("");
  EXPECT_TRUE(sheets.pages.empty());
  EXPECT_TRUE(sheets.lookup.empty());
}

}  // namespace
