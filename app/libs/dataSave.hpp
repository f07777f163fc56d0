#pragma once
// The saved-data store: one small JSON record of key-value pairs kept between launches in the
// documents folder. Start-up loads it once, counts the launch and saves it back at once.
//
// The whole record is kept: keys this app does not know (of any JSON type) are written back
// unchanged. Saves replace the file atomically, so a crash or a full disk never leaves a cut-short
// file. A file that is not a JSON object is moved aside once to "<name>.bad" and the default
// record takes its place; so is one nested deeper than kDeepestNesting, which could not be written
// back without running out of stack. Everything runs on the event thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/files.hpp"

namespace app {

/// The saved-data record: a JSON object. Its values are usually numbers, strings or booleans.
using SaveRecord = nlohmann::json;

/// The name of the app's saved-data file in the documents folder.
inline constexpr std::string_view kSaveFileName = "gamedata.json";
/// What a file that is not a JSON object is renamed to: its own name plus this ending.
inline constexpr std::string_view kBadFileEnding = ".bad";
/// The most levels of arrays and objects a kept record may nest ({"a": 1} is one level).
inline constexpr int kDeepestNesting = 512;
/// A save file larger than this is no record this app wrote: it is moved aside, not read whole.
inline constexpr std::uintmax_t kLargestRecordBytes = 1 << 20;

/// How the store reaches the disk.
struct DataSaveOptions {
  std::filesystem::path documentsFolder{};    ///< the default base folder (engine::Folders::documents())
  engine::AtomicWriteOptions writeOptions{};  ///< tests replace the byte writer to simulate a full disk
  /// Renames a file (moving a broken one aside); empty = std::filesystem::rename. Tests make it
  /// fail, which no folder right can do for root.
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code&)>
      rename{};
};

/// The store (the app's global `DATA`). Holds no record of its own: the caller owns what it loads.
class dataSave {
 public:
  explicit dataSave(DataSaveOptions options) : options_(std::move(options)) {}

  /// Takes the folder's advisory lock (making the folder if needed), waiting while another launch
  /// holds it; hold it from loadTable to saveTable so that launches at once each count. An empty
  /// lock when the folder cannot be made or opened (the launch goes on unlocked).
  engine::FolderLock lockFolder(const std::optional<std::filesystem::path>& baseFolder = std::nullopt) const;

  /// The record held in `fileName` under `baseFolder` (the documents folder when none is given).
  /// First removes the temporary files a killed save left there (".<fileName>.XXXXXX").
  /// No file: the default record, saved at once. A file that is not a JSON object (empty, cut
  /// short, another JSON value, not UTF-8, nested too deep, bytes after a NUL, larger than
  /// kLargestRecordBytes): moved aside to "<fileName>.bad" (or ".bad.2", ".bad.3" … when that is
  /// taken: every broken file is kept) with one log line, and the default record is saved and
  /// returned. An unreadable file (or a broken one that
  /// cannot be moved aside): one log line and the default record; the file is left alone, and
  /// saveTable will not replace it until a later load reads it.
  SaveRecord loadTable(std::string_view fileName,
                       const std::optional<std::filesystem::path>& baseFolder = std::nullopt) const;

  /// Writes the whole `record` as `fileName` under `baseFolder` (the documents folder when none
  /// is given), replacing the file atomically and creating the folder if needed. True on success;
  /// false, with one log line, when it cannot be written or holds what loadTable could not read:
  /// the old file is then unchanged.
  bool saveTable(const SaveRecord& record, std::string_view fileName,
                 const std::optional<std::filesystem::path>& baseFolder = std::nullopt) const;

  /// The record of a first launch: `runCount` 0.
  static SaveRecord defaultRecord();

 private:
  std::filesystem::path folderFor(const std::optional<std::filesystem::path>& baseFolder) const;

  DataSaveOptions options_;
  // Files that exist but that loadTable could not read (or could not move aside when broken):
  // they may hold the only copy of the player's data, so no save replaces them.
  mutable std::set<std::filesystem::path> keepAsIs_;
};

/// Counts one launch in `record`: `runCount` + 1, or 1 when `runCount` is absent or is not a
/// whole number ≥ 0 (a string, a fraction, a negative number …: one log line says so). Other
/// keys are left alone.
void countLaunch(SaveRecord& record);

}  // namespace app
