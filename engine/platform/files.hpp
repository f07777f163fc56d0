#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

/// What reading a whole file found.
enum class ReadStatus { ok, missing, failed, tooLarge };

/// The outcome of `readWholeFile`: the bytes when `ok`, the reason when `failed`.
struct FileContents {
  ReadStatus status = ReadStatus::missing;
  std::string bytes{};
  std::string error{};
};

/// Reads the whole file at `path` as bytes. `missing` when nothing is there; `failed`, with the
/// reason, when it is not a regular file or a read fails part way; `tooLarge` (nothing read)
/// when it holds more than `maxBytes`.
FileContents readWholeFile(const std::filesystem::path& path,
                           std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

/// Hooks of `writeFileAtomically`; tests replace them to simulate a full disk or a folder that
/// refuses new files (whoever runs the test, root included).
struct AtomicWriteOptions {
  /// Writes all of `bytes` to the open descriptor; false on failure. Empty = write(2) in a loop.
  std::function<bool(int fd, std::string_view bytes)> writeBytes{};
  /// Makes and opens the temporary file from a mkstemp(3) pattern, which it fills in; the open
  /// descriptor, or -1 with errno set. Empty = mkstemp.
  std::function<int(char* pattern)> makeTemporary{};
};

/// Replaces the file at `target` with `bytes` so that a crash or a full disk at any moment leaves
/// either the old file or the new one, never a cut-short one: writes a temporary file in the same
/// folder, flushes it to disk, renames it over `target` and syncs the folder. On failure the
/// temporary file is removed, `target` is untouched and `error` (when given) holds the reason.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr, const AtomicWriteOptions& options = {});

/// An advisory lock on a folder (flock(2) on the folder itself), held until the object goes:
/// processes that each take it around their read-change-write of a file in that folder never
/// interleave. Waits while another process holds it.
class FolderLock {
 public:
  /// Takes the lock on `folder`, which must exist; an empty lock (false) when it cannot be opened.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// True while the lock is held.
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
