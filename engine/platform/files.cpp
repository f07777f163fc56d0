#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string errnoText(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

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

FileContents readWholeFile(const fs::path& path) {
  FileContents contents;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    contents.status = ReadStatus::missing;
    return contents;
  }
  if (error || !fs::is_regular_file(status)) {
    contents.status = ReadStatus::failed;
    contents.error = error ? error.message() : "not a regular file";
    return contents;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    contents.status = ReadStatus::failed;
    contents.error = errnoText("cannot open");
    return contents;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    contents.status = ReadStatus::failed;
    contents.error = "read error";
    return contents;
  }
  contents.status = ReadStatus::ok;
  contents.bytes = std::move(buffer).str();
  return contents;
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string* error,
                         const AtomicWriteOptions& options) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  const fs::path folder = target.parent_path();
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
  if (::close(fd) != 0 && reason.empty()) reason = errnoText("cannot close " + temporary);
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
