#pragma once
// The one error type of the skeleton room: every broken rig or atlas ends its load with it.

#include <stdexcept>
#include <string>

namespace engine::skeleton {

/// A rig or atlas could not be read; the message names the file and what is wrong or missing.
class SkeletonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::skeleton
