/*
 * Capitalises by ASCII arithmetic, so the result does not depend on the locale.
 */
#include "app/libs/utils.hpp"

namespace app {

std::string firstToUpper(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace app
