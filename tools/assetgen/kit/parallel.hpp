#pragma once
// parallelFor(n, fn): runs fn(0) .. fn(n - 1) on all cores and rethrows the first failure.
// Use it for independent renders (frames of one sheet); each call must touch only its own data.

#include <cstddef>
#include <functional>

namespace assetgen::kit {

/// Calls `fn(i)` for every i in [0, n) on a small pool of threads; returns when all are done.
void parallelFor(std::size_t n, const std::function<void(std::size_t)>& fn);

}  // namespace assetgen::kit
