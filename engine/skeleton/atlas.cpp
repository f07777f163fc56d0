/*
 * Reads atlas text into pages and regions, and looks regions up by name. The reader moves one
 * cursor, next_, forward over the lines: a line without a colon names a page or region, the lines
 * with a colon after it are its keys, and a blank line ends the page with its regions. Each item
 * is checked once its keys are read, and the first error throws with its line number, so no
 * partial atlas is returned. Pages are complete before their regions are read, because bounds and
 * texture coordinates depend on the page size.
 */
#include "engine/skeleton/atlas.hpp"

#include <charconv>
#include <optional>

#include "engine/skeleton/error.hpp"
#include "engine/skeleton/text_lines.hpp"

namespace engine::skeleton {

void AtlasRegion::computeTextureCoordinates() {
  // Without a usable page size the coordinates stay as they were, which avoids a division by zero.
  if (!page || page->width <= 0 || page->height <= 0) return;
  // A rotated region occupies its height across and its width down in the page.
  int storedWidth = rotated ? height : width;
  int storedHeight = rotated ? width : height;
  double pageWidth = page->width, pageHeight = page->height;
  u = static_cast<float>(x / pageWidth);
  v = static_cast<float>(y / pageHeight);
  // A rotated region 64 wide and 32 high at 0,0 in a 256 x 128 page is stored 32 wide and 64 high,
  // so u2 = 32 / 256 = 0.125 and v2 = 64 / 128 = 0.5. Adding as double keeps large values from
  // overflowing int.
  u2 = static_cast<float>((static_cast<double>(x) + storedWidth) / pageWidth);
  v2 = static_cast<float>((static_cast<double>(y) + storedHeight) / pageHeight);
}

std::shared_ptr<AtlasPage> Atlas::addPage(AtlasPage page) {
  // Pages are held by shared pointer, so regions can keep pointing at them while pages_ grows.
  pages_.push_back(std::make_shared<AtlasPage>(std::move(page)));
  return pages_.back();
}

void Atlas::addRegion(AtlasRegion region) {
  // Computed once, here: the page needs its size by now, and a later change to page or rectangle
  // is not followed.
  region.computeTextureCoordinates();
  regions_.push_back(std::move(region));
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  // Names may repeat, for example in a sequence told apart by index; the one added first is found.
  for (const auto& region : regions_)
    if (region.name == name) return &region;
  return nullptr;
}

namespace {

// Reads the lines of one atlas text, with the file name and line number for every complaint.
class AtlasReader {
 public:
  AtlasReader(std::string_view text, std::string_view sourceName, const PageLoader& loadPage)
      : lines_(splitLines(text)), source_(sourceName), loadPage_(loadPage) {}

  Atlas read() {
    // readPage takes at least the name line or throws, so the loop moves on each time.
    while (next_ < lines_.size()) {
      if (lines_[next_].empty()) {
        ++next_;
        continue;
      }
      readPage();
    }
    // A member is not moved by a plain return; the reader is used up after this.
    return std::move(atlas_);
  }

 private:
  struct KeyLine {
    std::string_view key;
    std::vector<std::string_view> values;
    // Counted from 0, like next_; fail adds 1 for the message.
    size_t lineNumber;
  };

  [[noreturn]] void fail(size_t lineIndex, const std::string& what) const {
    throw SkeletonError(std::string(source_) + ": line " + std::to_string(lineIndex + 1) + ": " + what);
  }

  // A blank line is not a key line, so it ends the keys of a region as well as the page.
  bool atKeyLine() const {
    return next_ < lines_.size() && !lines_[next_].empty() &&
           lines_[next_].find(':') != std::string_view::npos;
  }

  // Call only when atKeyLine() is true. The split is at the first colon, so "a:b:c" has the key
  // "a" and leaves "b:c" to the values.
  KeyLine takeKeyLine() {
    std::string_view line = lines_[next_];
    size_t colon = line.find(':');
    KeyLine result{trim(line.substr(0, colon)), splitValues(line.substr(colon + 1)), next_};
    ++next_;
    return result;
  }

  int number(const KeyLine& line, size_t i) const {
    if (i >= line.values.size())
      fail(line.lineNumber, "'" + std::string(line.key) + "' needs " + std::to_string(i + 1) + " values");
    std::string_view text = line.values[i];
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" and "1.5" are refused, as is a number too large for
    // int. Negative numbers pass, so callers check the range where it matters.
    if (error != std::errc() || end != text.data() + text.size())
      fail(line.lineNumber, "'" + std::string(text) + "' is not a whole number");
    return value;
  }

  void readPage() {
    size_t nameLine = next_;
    std::string_view name = lines_[next_];
    // A colon here means a key line after a blank line, where the page above has already ended.
    if (name.find(':') != std::string_view::npos)
      fail(nameLine, "expected a page name, found '" + std::string(name) + "'");
    ++next_;
    AtlasPage page;
    page.name = std::string(name);
    bool hasSize = false;
    // Keys may come in any order, and a repeated key overwrites the earlier value.
    while (atKeyLine()) {
      KeyLine line = takeKeyLine();
      if (line.key == "size") {
        if (line.values.size() != 2)
          fail(line.lineNumber, "page '" + page.name + "' size must be width,height");
        page.width = number(line, 0);
        page.height = number(line, 1);
        hasSize = true;
      } else if (line.key == "format") {
        page.format = std::string(line.values.empty() ? "" : line.values[0]);
      } else if (line.key == "filter") {
        page.filter = std::string(line.values.empty() ? "" : line.values[0]);
      } else if (line.key == "repeat") {
        page.repeat = std::string(line.values.empty() ? "" : line.values[0]);
      }
      // Other page keys of newer writers (pma, scale) change nothing we draw.
    }
    // Checked after the loop because size may be the last key; the error points at the name line,
    // as there is no size line to name.
    if (!hasSize) fail(nameLine, "page '" + page.name + "' has no size");
    if (page.width <= 0 || page.height <= 0) fail(nameLine, "page '" + page.name + "' has an empty size");
    // page is moved from here, so everything below uses added, the object the atlas holds.
    std::shared_ptr<AtlasPage> added = atlas_.addPage(std::move(page));
    if (loadPage_) {
      // Runs after the header is read and checked, so the loader can rely on the name and size.
      // Without a loader the image stays empty.
      added->image = loadPage_(*added);
      if (!added->image) fail(nameLine, "picture of page '" + added->name + "' could not be loaded");
    }
    while (next_ < lines_.size() && !lines_[next_].empty()) readRegion(added);
  }

  void readRegion(const std::shared_ptr<AtlasPage>& page) {
    size_t nameLine = next_;
    std::string_view name = lines_[next_];
    if (name.find(':') != std::string_view::npos)
      fail(nameLine, "'" + std::string(name) + "' outside a region (region name expected)");
    ++next_;
    AtlasRegion region;
    region.name = std::string(name);
    region.page = page;
    bool hasXy = false, hasSize = false, hasOrig = false;
    while (atKeyLine()) {
      KeyLine line = takeKeyLine();
      if (line.key == "rotate") {
        std::string_view value = line.values.empty() ? "" : line.values[0];
        // Only a quarter turn can be represented by the flag; other angles, such as 180, and a
        // missing value fail rather than draw wrongly.
        if (value == "true" || value == "90")
          region.rotated = true;
        else if (value == "false" || value == "0")
          region.rotated = false;
        else
          fail(line.lineNumber, "rotate must be true or false, not '" + std::string(value) + "'");
      } else if (line.key == "xy") {
        region.x = number(line, 0);
        region.y = number(line, 1);
        hasXy = true;
      } else if (line.key == "size") {
        region.width = number(line, 0);
        region.height = number(line, 1);
        hasSize = true;
      } else if (line.key == "orig") {
        region.originalWidth = number(line, 0);
        region.originalHeight = number(line, 1);
        hasOrig = true;
      } else if (line.key == "offset") {
        region.offsetX = number(line, 0);
        region.offsetY = number(line, 1);
      } else if (line.key == "index") {
        region.index = number(line, 0);
      }
      // split and pad (nine-patch data) play no part in region attachments.
    }
    if (!hasXy) fail(nameLine, "region '" + region.name + "' has no xy");
    if (!hasSize) fail(nameLine, "region '" + region.name + "' has no size");
    // Without orig nothing was trimmed, so the untrimmed size is the size itself.
    if (!hasOrig) {
      region.originalWidth = region.width;
      region.originalHeight = region.height;
    }
    // The bounds check needs the rectangle as it lies in the page, with the sides swapped when
    // rotated.
    int storedWidth = region.rotated ? region.height : region.width;
    int storedHeight = region.rotated ? region.width : region.height;
    // The stored size is taken from the page size instead of added to x, so huge values can't
    // overflow: in a page 256 wide, a region stored 64 wide may start at 192 at most. Negative
    // sizes are ruled out first for the same reason.
    if (region.x < 0 || region.y < 0 || storedWidth < 0 || storedHeight < 0 ||
        region.x > page->width - storedWidth || region.y > page->height - storedHeight)
      fail(nameLine, "region '" + region.name + "' lies outside page '" + page->name + "'");
    // Also catches an empty size without orig, since it was copied above.
    if (region.originalWidth <= 0 || region.originalHeight <= 0)
      fail(nameLine, "region '" + region.name + "' has an empty original size");
    atlas_.addRegion(std::move(region));
  }

  // Views into the caller's text, which must outlive the reader; names are copied into strings
  // before they enter the atlas.
  std::vector<std::string_view> lines_;
  std::string_view source_;
  const PageLoader& loadPage_;
  size_t next_ = 0;
  Atlas atlas_;
};

}  // namespace

Atlas readAtlas(std::string_view text, std::string_view sourceName, const PageLoader& loadPage) {
  // The reader lives only within this statement, so its reference to loadPage stays valid even for
  // the default argument, a temporary of the call.
  return AtlasReader(text, sourceName, loadPage).read();
}

}  // namespace engine::skeleton
