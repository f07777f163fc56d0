#pragma once
// The engine's log: plain text lines without levels, written to standard error.
// Tests install a sink to read the lines back.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one line (no trailing newline needed). Thread-safe; any thread.
void log(std::string_view line);

/// Receives every logged line. Installing a sink replaces standard error output;
/// pass an empty function to restore it. Returns the sink that was installed before.
using LogSink = std::function<void(std::string_view line)>;
LogSink setLogSink(LogSink sink);

/// A scoped capture for tests: collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The lines logged so far, in order.
  std::vector<std::string> lines() const;
  /// True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// How many lines contain `fragment`.
  int count(std::string_view fragment) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  LogSink previous_;
};

}  // namespace engine
