#pragma once
// What the fuzz targets share: a check that stops the run, a quiet log and a scratch folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"

namespace fuzz {

/// Aborts, so that libFuzzer keeps the input, when a promise of the code under test is broken.
inline void require(bool holds) {
  if (!holds) std::abort();
}

/// Swallows the log (every input logs), checking only that no line is empty.
inline void quietLog() {
  engine::setLogSink([](std::string_view line) { require(!line.empty()); });
}

/// A fresh folder named `prefix`-XXXXXX under `base`, removed again when the fuzzer exits.
inline const std::filesystem::path& scratchFolder(std::string_view prefix,
                                                  const std::filesystem::path& base) {
  static std::filesystem::path folder;
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  require(::mkdtemp(pattern.data()) != nullptr);
  folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

/// The same on a RAM disk (/dev/shm) where there is one: the file system, and its flushes, stay off
/// the fuzzer's critical path for targets that read a file each run.
inline const std::filesystem::path& scratchFolderInMemory(std::string_view prefix) {
  return scratchFolder(prefix, std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                   : std::filesystem::temp_directory_path());
}

}  // namespace fuzz
