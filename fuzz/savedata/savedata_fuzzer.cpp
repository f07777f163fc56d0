// Any bytes as the saved-data file: loading must never fail, hands back an object, keeps a file
// that is an object whole (unknown keys included) and moves anything else aside untouched; the
// counted record then survives a save and a load unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/libs/dataSave.hpp"
#include "fuzz/common/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using fuzz::require;

fs::path folder;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Levels of arrays and objects in `value`, counted no further than `limit` + 1.
int depthOf(const json& value, int limit) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const json& child : value) {
    if (deepest > limit) break;
    deepest = std::max(deepest, depthOf(child, limit - 1));
  }
  return deepest + 1;
}

// What a correct reader makes of the bytes: the object when it can be kept, else discarded.
json expectedRecord(std::string_view bytes) {
  json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!parsed.is_object() || depthOf(parsed, app::kDeepestNesting) > app::kDeepestNesting)
    return json(json::value_t::discarded);
  return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  // A RAM disk keeps the file system (and its flushes) off the fuzzer's critical path.
  folder = fuzz::scratchFolder("tinsel-savedata-fuzz",
                               fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = folder / app::kSaveFileName;
  fs::path bad = file;
  bad += app::kBadFileEnding;
  std::error_code ignored;
  fs::remove(bad, ignored);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(size));

  const app::dataSave store({.documentsFolder = folder});
  json record = store.loadTable(app::kSaveFileName);
  require(record.is_object());

  const json expected = expectedRecord(bytes);
  if (expected.is_discarded()) {
    require(record == app::dataSave::defaultRecord());
    require(readFile(bad) == bytes);
  } else {
    require(record == expected);
    require(!fs::exists(bad));
  }

  app::countLaunch(record);
  require(record.at("runCount").is_number_integer());
  require(store.saveTable(record, app::kSaveFileName));
  require(store.loadTable(app::kSaveFileName) == record);
  require(fs::exists(bad) == expected.is_discarded());
  return 0;
}
