#pragma once
// Tests that read the studio's generated asset tree: `make test` always builds it first, so a
// missing file is a failure with the way out, never a skipped test.

#include <filesystem>
#include <string>

namespace testsupport {

/// The failure message for a generated asset that is not there.
inline std::string missingAsset(const std::filesystem::path& path) {
  return path.string() +
         " is missing: the generated assets are not built (run `make test`, which builds them, or "
         "`cmake --build build --target assets`)";
}

}  // namespace testsupport
