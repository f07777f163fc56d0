#pragma once
// Small text helpers.

#include <string>
#include <string_view>

namespace app {

/// `text` with its first character made upper case when it is a letter a–z ("google" → "Google");
/// any other text (also an empty one) unchanged.
std::string firstToUpper(std::string_view text);

}  // namespace app
