/*
 * Cuts text into trimmed pieces without copying. Every piece is a view into the caller's text,
 * which must outlive the results.
 */
#include "engine/skeleton/text_lines.hpp"

namespace engine::skeleton {

std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // An empty line in the middle is kept, but a final line feed adds none: "a\n\nb\n" gives "a", ""
  // and "b". Empty text gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> splitValues(std::string_view text) {
  std::vector<std::string_view> values;
  size_t start = 0;
  while (values.size() < 3) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) break;
    values.push_back(trim(text.substr(start, comma - start)));
    start = comma + 1;
  }
  // Always adds one value, so empty text gives one empty value, and "1,2,3,4,5" ends with "4,5".
  values.push_back(trim(text.substr(start)));
  return values;
}

}  // namespace engine::skeleton
