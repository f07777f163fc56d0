/*
 * Keeps one process-wide list of families, filled by the registrars at start-up and read back in
 * the same order, and resolves output paths.
 */
#include "studio.hpp"

#include <fstream>
#include <iterator>

namespace assetgen {

std::filesystem::path Context::path(const std::string& relative) const {
  auto full = root / relative;
  std::filesystem::create_directories(full.parent_path());
  return full;
}

namespace {
// A function-local static is built on first use, so registrars in other source files can call this
// in any start-up order.
std::vector<Family>& registry() {
  static std::vector<Family> all;
  return all;
}
}  // namespace

void registerFamily(Family family) { registry().push_back(std::move(family)); }

const std::vector<Family>& families() { return registry(); }

}  // namespace assetgen
