#pragma once
// Where the app's files live: the documents folder (the player's saved data), the temporary
// folder (snapshots) and the resource folder (the asset root the app reads every asset from).

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The inputs folder resolution depends on; `fromEnvironment` fills the outside ones.
struct FolderSources {
  std::string appFolder{};          ///< the app's own folder name under each base ("myapp")
  std::string xdgDataHome{};        ///< value of $XDG_DATA_HOME, empty when unset
  std::string home{};               ///< $HOME, else the account's home folder
  std::string tmpDir{};             ///< value of $TMPDIR, empty when unset
  std::string assetsArgument{};     ///< the `--assets DIR` switch, empty when not given
  std::string installedShareDir{};  ///< the installed share folder (…/share/<appFolder>) to try
  std::string buildAssetDir{};      ///< the build's generated asset tree, the last resort

  /// Reads $XDG_DATA_HOME, $HOME and $TMPDIR, and derives `installedShareDir` from the program's
  /// own folder (<prefix>/bin → <prefix>/share/<appFolder>). The caller adds the asset switch and
  /// the build's asset folder.
  static FolderSources fromEnvironment(std::string_view appFolder);
};

/// The three folders of one run. Resolution only computes paths; the writable ones are created
/// on demand by `ensureDocuments` / `ensureTemporary`.
class Folders {
 public:
  /// documents: $XDG_DATA_HOME/<appFolder> (when absolute), else <home>/.local/share/<appFolder>,
  /// else <appFolder>-data in the working folder; temporary: $TMPDIR (else the system's)
  /// /<appFolder>; resource: the asset switch, else the
  /// installed share folder when it exists, else the build's asset tree.
  static Folders resolve(const FolderSources& sources);

  /// The documents folder (may not exist yet).
  const std::filesystem::path& documents() const { return documents_; }
  /// The temporary folder (may not exist yet).
  const std::filesystem::path& temporary() const { return temporary_; }
  /// The resource folder, the root of every relative asset path.
  const std::filesystem::path& resource() const { return resource_; }

  /// Creates the documents folder (and its parents) if missing; false, with a log line, when it
  /// cannot be made.
  bool ensureDocuments() const;
  /// Creates the temporary folder if missing; false, with a log line, when it cannot be made.
  bool ensureTemporary() const;

  /// `relative` under the resource folder ("images/title.png" → <resource>/images/title.png).
  std::filesystem::path resourcePath(std::string_view relative) const { return resource_ / relative; }

 private:
  std::filesystem::path documents_{};
  std::filesystem::path temporary_{};
  std::filesystem::path resource_{};
};

/// Creates `folder` and its parents if missing, each one the owner's alone (0700). On failure
/// returns false and puts the reason in
/// `error`, or logs a line naming the folder when `error` is null.
bool ensureFolder(const std::filesystem::path& folder, std::string* error = nullptr);

/// The value of the `--assets DIR` (or `--assets=DIR`) switch among the program's arguments
/// (the program name excluded); nullopt when absent. A trailing `--assets` without a folder is
/// logged and ignored.
std::optional<std::string> assetsArgument(std::span<const std::string_view> arguments);
/// The same, read from main's `argc` / `argv` (argv[0] is skipped).
std::optional<std::string> assetsArgument(int argc, const char* const* argv);

}  // namespace engine
