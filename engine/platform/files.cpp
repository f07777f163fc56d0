/*
 * Reads whole files with a size limit, replaces files through a temporary one, and locks folders
 * between processes. It works on raw descriptors so that the result of each read and write can be
 * checked, and it repeats reads, writes and lock waits that a signal interrupts. Reasons for
 * failed system calls are mostly built from errno.
 */
#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string errnoText(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// write may take only part of the data: if it takes 4 of 10 bytes, the view shrinks to the last 6
// and the loop goes on.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// After a rename the new directory entry must reach the disk too, or a power cut may bring
// back the old name. Failure here is not fatal: the data itself is already safe.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileContents readWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  FileContents contents;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Checked before error, so that an absent file counts as missing and not as a failed read.
  if (status.type() == fs::file_type::not_found) {
    contents.status = ReadStatus::missing;
    return contents;
  }
  if (error || !fs::is_regular_file(status)) {
    contents.status = ReadStatus::failed;
    contents.error = error ? error.message() : "not a regular file";
    return contents;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    contents.status = ReadStatus::failed;
    contents.error = errnoText("cannot open");
    return contents;
  }
  // Every read is checked: a stream would report a read that failed part way as a short file.
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      contents.status = ReadStatus::failed;
      // The text is built before close, which could change errno.
      contents.error = errnoText("read error");
      ::close(fd);
      return contents;
    }
    if (got == 0) break;
    // The limit is inclusive and counts bytes really read: with maxBytes 100, a total of 100
    // passes and 101 gives tooLarge, with contents.bytes left empty.
    if (bytes.size() + static_cast<std::uintmax_t>(got) > maxBytes) {
      contents.status = ReadStatus::tooLarge;
      contents.error = "larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return contents;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  contents.status = ReadStatus::ok;
  contents.bytes = std::move(bytes);
  return contents;
}

FolderLock::FolderLock(const fs::path& folder) {
  // O_CLOEXEC matters here: a program started with an inherited descriptor would keep the lock
  // alive after this object is gone.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

// The source is left at -1, so only one destructor closes the descriptor.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string* error,
                         const AtomicWriteOptions& options) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  const fs::path folder = target.parent_path();
  // For /data/save.json this gives /data/.save.json.XXXXXX. Staying in the same folder keeps both
  // names on one file system, which rename needs.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = options.makeTemporary ? options.makeTemporary(name.data()) : ::mkstemp(name.data());
  if (fd < 0) return fail(errnoText("cannot create a temporary file in " + folder.string()));
  const std::string temporary(name.data());

  const bool written = options.writeBytes ? options.writeBytes(fd, bytes) : writeAll(fd, bytes);
  std::string reason;
  if (!written) {
    reason = errnoText("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    reason = errnoText("cannot flush " + temporary);
  }
  // Close runs even after a failed write, but its error is kept only when there is no earlier one.
  if (::close(fd) != 0 && reason.empty()) reason = errnoText("cannot close " + temporary);
  // Renaming comes after the flush, so the target's name is not moved onto data that may still be
  // missing from the disk.
  if (reason.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = errnoText("cannot replace " + target.string());
  }
  if (!reason.empty()) {
    ::unlink(temporary.c_str());
    return fail(std::move(reason));
  }
  syncFolder(folder);
  return true;
}

}  // namespace engine
