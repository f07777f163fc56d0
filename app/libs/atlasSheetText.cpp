#include "app/libs/atlasSheetText.hpp"

#include "engine/skeleton/text_lines.hpp"

#include <charconv>
#include <stdexcept>
#include <tuple>

namespace app::atlasSheetText {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : lines_(engine::skeleton::splitLines(text)) {}

  std::vector<Page> read() {
    std::vector<Page> pages;
    bool pageOpen = false;
    while (next_ < lines_.size()) {
      std::string_view line = lines_[next_++];
      if (line.empty()) {
        pageOpen = false;
      } else if (!pageOpen) {
        pages.push_back(readPageHeader(line));
        pageOpen = true;
      } else {
        pages.back().images.push_back(readImage(line));
      }
    }
    return pages;
  }

 private:
  // The next line, or an empty one past the end (which then reads as an invalid value line).
  std::string_view take() { return next_ < lines_.size() ? lines_[next_++] : std::string_view(); }

  // A "key: a, b, c, d" line: up to four trimmed values after the first colon.
  static std::vector<std::string_view> values(std::string_view line) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) throw std::runtime_error("Invalid line: " + std::string(line));
    return engine::skeleton::splitValues(line.substr(colon + 1));
  }

  static int number(std::string_view value, std::string_view line) {
    int result = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size())
      throw std::runtime_error("Invalid line: " + std::string(line));
    return result;
  }

  // Two numbers of a value line ("xy: 4, 8").
  std::pair<int, int> pair(std::string_view line) const {
    auto parts = values(line);
    if (parts.size() < 2) throw std::runtime_error("Invalid line: " + std::string(line));
    return {number(parts[0], line), number(parts[1], line)};
  }

  Page readPageHeader(std::string_view name) {
    Page page;
    page.name = std::string(name);
    std::string_view sizeLine = take();
    auto size = values(sizeLine);
    if (size.size() != 2)
      throw std::runtime_error(
          "Atlas must specify page width/height. Please export to the latest atlas format");
    page.width = number(size[0], sizeLine);
    page.height = number(size[1], sizeLine);
    for (int i = 0; i < 3; ++i) take();  // format, filter, repeat
    return page;
  }

  Image readImage(std::string_view name) {
    Image image;
    image.name = std::string(name);
    values(take());  // rotate
    std::tie(image.x, image.y) = pair(take());
    std::tie(image.width, image.height) = pair(take());
    // Up to two four-number lines (split, pad) before the untrimmed size.
    if (values(take()).size() == 4)
      if (values(take()).size() == 4) values(take());
    values(take());  // offset
    values(take());  // index
    return image;
  }

  std::vector<std::string_view> lines_;
  size_t next_ = 0;
};

}  // namespace

std::vector<Page> read(std::string_view text) {
  return Reader(text).read();
}

}  // namespace app::atlasSheetText
