// Any command line (the bytes split into arguments at each NUL): reading it ends in a run with
// values the program can use, --help, --version, or a refusal whose message is the one line the
// program prints before its usage line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/commandLine.hpp"
#include "fuzz/common/fuzz_support.hpp"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (size_t start = 0; start <= bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (size == 0) arguments.clear();

  const app::CommandLine line = app::parseCommandLine(arguments);
  switch (line.action) {
    case app::CommandLine::refuse:
      require(line.problem.starts_with("tinselhop: ") && line.problem.size() > 11);
      for (const unsigned char c : line.problem) require(c >= 0x20 && c != 0x7f);
      break;
    case app::CommandLine::run:
      require(line.problem.empty());
      require(line.windowWidth >= 1 && line.windowWidth <= 16384);
      require(line.windowHeight >= 1 && line.windowHeight <= 16384);
      require(line.quitAfterMs == 0 || (std::isfinite(line.quitAfterMs) && line.quitAfterMs > 0));
      break;
    case app::CommandLine::help:
    case app::CommandLine::version:
      require(line.problem.empty());
      break;
  }
  return 0;
}
