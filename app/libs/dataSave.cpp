#include "app/libs/dataSave.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/folders.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunCount = "runCount";

// The counted value of a stored runCount, or nothing when it is not a whole number >= 0 that
// can still be counted up.
std::optional<std::int64_t> wholeCount(const SaveRecord& value) {
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max() - 1;
  if (value.is_number_unsigned()) {
    const auto count = value.get<std::uint64_t>();
    if (count <= static_cast<std::uint64_t>(kLargest)) return static_cast<std::int64_t>(count);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto count = value.get<std::int64_t>();
    if (count >= 0 && count <= kLargest) return count;
    return std::nullopt;
  }
  if (value.is_number_float()) {
    // 41.0 is a whole number written by another tool; 41.5 is not. Past 2^53 doubles skip
    // whole numbers, so adding one would not count.
    const double count = value.get<double>();
    if (std::isfinite(count) && count >= 0 && count < 9007199254740992.0 && std::floor(count) == count) {
      return static_cast<std::int64_t>(count);
    }
  }
  return std::nullopt;
}

// True when `value` nests arrays and objects more than `levels` deep. It stops looking there, so
// the check itself never recurses deeper than that.
bool nestsDeeperThan(const SaveRecord& value, int levels) {
  if (!value.is_structured()) return false;
  if (levels == 0) return true;
  for (const SaveRecord& child : value) {
    if (nestsDeeperThan(child, levels - 1)) return true;
  }
  return false;
}

// The temporary files a save makes beside its file: ".<fileName>." and six of mkstemp's letters.
bool isLeftoverTemporary(const std::string& name, std::string_view fileName) {
  const std::string prefix = "." + std::string(fileName) + ".";
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes what a save killed half way left behind (the rename never came). Start-up holds the
// folder's lock while it runs, so no other launch is saving at that moment.
void removeLeftoverTemporaries(const fs::path& folder, std::string_view fileName) {
  std::error_code error;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!isLeftoverTemporary(entry.path().filename().string(), fileName)) continue;
    if (fs::remove(entry.path(), error)) ++removed;
  }
  if (removed > 0)
    engine::log("saved data: removed " + std::to_string(removed) +
                " temporary file(s) of an interrupted save in " + folder.string());
}

// The first free name to keep a broken file under: "<path>.bad", then "<path>.bad.2", ...
fs::path asideName(const fs::path& path) {
  fs::path aside = path;
  aside += kBadFileEnding;
  std::error_code error;
  for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n) {
    aside = path;
    aside += std::string(kBadFileEnding) + "." + std::to_string(n);
  }
  return aside;
}

}  // namespace

SaveRecord dataSave::defaultRecord() {
  return SaveRecord{{kRunCount, 0}};
}

engine::FolderLock dataSave::lockFolder(const std::optional<fs::path>& baseFolder) const {
  const fs::path folder = folderFor(baseFolder);
  std::string error;
  if (!engine::ensureFolder(folder, &error)) return engine::FolderLock({});
  return engine::FolderLock(folder);
}

fs::path dataSave::folderFor(const std::optional<fs::path>& baseFolder) const {
  return baseFolder ? *baseFolder : options_.documentsFolder;
}

SaveRecord dataSave::loadTable(std::string_view fileName, const std::optional<fs::path>& baseFolder) const {
  const fs::path folder = folderFor(baseFolder);
  const fs::path path = folder / fileName;
  removeLeftoverTemporaries(folder, fileName);
  const engine::FileContents contents = engine::readWholeFile(path, kLargestRecordBytes);
  keepAsIs_.erase(path);

  if (contents.status == engine::ReadStatus::missing) {
    SaveRecord record = defaultRecord();
    saveTable(record, fileName, folder);
    return record;
  }
  if (contents.status == engine::ReadStatus::failed) {
    // Unreadable is not the same as corrupt: the file may be fine later, so it is left alone.
    engine::log("saved data: cannot read " + path.string() + " (" + contents.error +
                "); using the default record and leaving the file as it is");
    keepAsIs_.insert(path);
    return defaultRecord();
  }

  std::string problem;
  if (contents.status == engine::ReadStatus::tooLarge) {
    problem = "is larger than any saved record (" + contents.error + ")";
  } else if (contents.bytes.find('\0') != std::string::npos) {
    // The JSON reader stops at a NUL as at the end, and would drop what follows unseen.
    problem = "holds a NUL byte, so it is not the JSON it claims to be";
  } else {
    try {
      SaveRecord record = SaveRecord::parse(contents.bytes);
      // Writing a record back recurses once per level, so a very deep one would crash every save.
      if (record.is_object() && !nestsDeeperThan(record, kDeepestNesting)) return record;
      problem = record.is_object() ? "nests deeper than " + std::to_string(kDeepestNesting) + " levels"
                                   : std::string("holds a JSON ") + record.type_name() + ", not an object";
    } catch (const nlohmann::json::exception& error) {  // parse errors, and numbers too big for a double
      problem = contents.bytes.empty() ? std::string("is empty")
                                       : std::string("is not valid JSON: ") + error.what();
    }
  }

  // Keep the bad file for whoever wants to look at it, and start afresh with the default record.
  const fs::path aside = asideName(path);
  std::error_code error;
  if (options_.rename) {
    options_.rename(path, aside, error);
  } else {
    fs::rename(path, aside, error);
  }
  if (error) {
    engine::log("saved data: " + path.string() + " " + problem + "; cannot move it aside to " +
                aside.string() + " (" + error.message() +
                "); using the default record and leaving the file as it is");
    keepAsIs_.insert(path);
    return defaultRecord();
  }
  engine::log("saved data: " + path.string() + " " + problem + "; moved aside to " + aside.string() +
              "; using the default record");
  SaveRecord record = defaultRecord();
  saveTable(record, fileName, folder);
  return record;
}

bool dataSave::saveTable(const SaveRecord& record, std::string_view fileName,
                         const std::optional<fs::path>& baseFolder) const {
  const fs::path folder = folderFor(baseFolder);
  const fs::path path = folder / fileName;
  if (keepAsIs_.count(path)) {
    engine::log("saved data: not saving over " + path.string() + ", which could not be read");
    return false;
  }
  std::string error;
  // Replace invalid UTF-8 rather than throw: a save must never take the app down.
  const std::string text = record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!engine::ensureFolder(folder, &error) ||
      !engine::writeFileAtomically(path, text, &error, options_.writeOptions)) {
    engine::log("saved data: cannot save " + path.string() + " (" + error + ")");
    return false;
  }
  return true;
}

void countLaunch(SaveRecord& record) {
  if (!record.is_object()) record = dataSave::defaultRecord();
  const auto found = record.find(kRunCount);
  const std::optional<std::int64_t> count = found == record.end() ? std::nullopt : wholeCount(*found);
  if (found != record.end() && !count)
    engine::log("saved data: runCount " + found->dump() + " is not a count; counting this launch as the first");
  record[kRunCount] = count ? *count + 1 : 1;
}

}  // namespace app
