/*
 * Keeps a list of named accessors and finds them by linear search. A property without a getter
 * reads as absent, and one without a setter refuses writes.
 */
#include "engine/core/properties.hpp"

namespace engine {

std::optional<double> PropertyTarget::getProperty(std::string_view name) const {
  for (const auto& d : declared_)
    if (d.name == name && d.get) return d.get();
  return std::nullopt;
}

bool PropertyTarget::setProperty(std::string_view name, double value) {
  for (auto& d : declared_)
    if (d.name == name && d.set) {
      d.set(value);
      return true;
    }
  return false;
}

void PropertyTarget::declareProperty(std::string name, std::function<double()> get,
                                     std::function<void(double)> set) {
  // Replacing in place keeps names unique, so the lookups can stop at the first match.
  for (auto& d : declared_)
    if (d.name == name) {
      d.get = std::move(get);
      d.set = std::move(set);
      return;
    }
  declared_.push_back({std::move(name), std::move(get), std::move(set)});
}

}  // namespace engine
