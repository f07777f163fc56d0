/*
 * Runs callbacks and offers any escaping exception, as text, to one process-wide handler. guarded
 * goes through guardedBool, so both follow the same path.
 */
#include "engine/core/errors.hpp"

#include <exception>

namespace engine {
namespace {

UnhandledErrorHandler& currentHandler() {
  static UnhandledErrorHandler handler;
  return handler;
}

std::string messageOf(const std::exception_ptr& error) {
  // Rethrowing is how the stored exception's type is recovered; one not derived from
  // std::exception has no text to give.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler) {
  UnhandledErrorHandler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

void guarded(const std::function<void()>& fn) {
  guardedBool([&] {
    fn();
    return false;
  });
}

bool guardedBool(const std::function<bool()>& fn) {
  try {
    return fn();
  } catch (...) {
    auto error = std::current_exception();
    // Copy: the handler may replace itself while it runs.
    UnhandledErrorHandler handler = currentHandler();
    if (handler && handler(messageOf(error))) return false;
    // Without a handler, or when it returns false, the original exception goes on with its type
    // intact.
    std::rethrow_exception(error);
  }
}

}  // namespace engine
