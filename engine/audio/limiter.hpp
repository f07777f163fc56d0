#pragma once
// The master limiter: keeps the summed mix under a ceiling without touching channel volumes.

#include <cstdint>

namespace engine {

/// A stereo-linked peak limiter with instant attack and smooth release. Transparent (output equals
/// input) while the signal stays under the ceiling; above it, the gain drops just enough that no
/// sample exceeds the ceiling, then recovers towards 1 over `releaseMs`. Audio thread.
class SoftLimiter {
 public:
  /// `ceiling` is a linear amplitude (0.891 = -1 dBFS); `releaseMs` the recovery time constant.
  SoftLimiter(int sampleRate, float ceiling = 0.891f, float releaseMs = 80.0f);

  /// Limits `frames` interleaved stereo frames in place.
  void process(float* stereo, int64_t frames);
  /// The gain applied to the last frame (1 = untouched).
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float releaseCoefficient_;
  float gain_ = 1.0f;
};

}  // namespace engine
