#pragma once
// The unhandled-error hook. Every dispatch boundary (touch and key listeners, timers, tweens,
// frame listeners, scene phases) runs app code through `guarded`, so an escaping exception is
// handed to the installed handler; with no handler, or when it declines, the exception propagates.

#include <functional>
#include <string>

namespace engine {

/// Given the message of an escaped exception; returns true when it was dealt with
/// (the run goes on with the next callback), false to let it propagate.
using UnhandledErrorHandler = std::function<bool(const std::string& message)>;

/// Installs the handler (empty function: none) and returns the one installed before.
/// Event thread only; a new Runtime starts with none.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);

/// Runs `fn`; an exception that escapes it goes to the handler as described above.
void guarded(const std::function<void()>& fn);

/// Like `guarded` for a callback that reports handled; a swallowed error reports false.
bool guardedBool(const std::function<bool()>& fn);

}  // namespace engine
