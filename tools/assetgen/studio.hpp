#pragma once
// The asset studio's frame: families of assets register here and the studio runs them.
//
// A family makes one group of assets (the menu's sheet, song 2's notes, the lyrics font, ...).
// It names the source files its recipes live in; the studio hashes those files and skips the
// family when the hash matches the stamp of its last run, so an unchanged tree regenerates
// nothing. Families run in parallel on all cores; each prints one line of progress.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// What a family's build step gets: where the asset tree goes.
struct Context {
  std::filesystem::path root;  ///< the asset root, laid out exactly as the app reads it

  /// The full path of `relative` under the root, with its folders created.
  std::filesystem::path path(const std::string& relative) const;
};

struct Family {
  std::string name;                  ///< shown in the progress line and used for the stamp
  std::vector<std::string> sources;  ///< recipe files or folders, relative to tools/assetgen/
  std::function<void(const Context&)> build;
  std::vector<std::string> after;    ///< families whose output this one reads (run first)
};

/// Adds a family to the studio. Called from static registrars (see ASSETGEN_FAMILY).
void registerFamily(Family family);

/// Every registered family, in registration order.
const std::vector<Family>& families();

struct FamilyRegistrar {
  explicit FamilyRegistrar(Family family) { registerFamily(std::move(family)); }
};

}  // namespace assetgen

#define ASSETGEN_CONCAT_INNER(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT_INNER(a, b)
/// Registers a family at start-up: ASSETGEN_FAMILY({.name = "menu", .sources = {...}, .build = ...});
#define ASSETGEN_FAMILY(...) \
  static ::assetgen::FamilyRegistrar ASSETGEN_CONCAT(assetgenFamily_, __LINE__)(::assetgen::Family __VA_ARGS__)
