#pragma once
// Line and value splitting shared by the atlas readers (the runtime's and the app's).

#include <string_view>
#include <vector>

namespace engine::skeleton {

/// White space (blank, tab, carriage return, line feed) removed at both ends.
std::string_view trim(std::string_view text);

/// The text cut at line feeds, each line trimmed; views into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

/// A value list "a, b, c, d" cut at commas into at most four trimmed values (the last keeps
/// any further commas), as atlas value lines are read.
std::vector<std::string_view> splitValues(std::string_view text);

}  // namespace engine::skeleton
