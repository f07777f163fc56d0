#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(int sampleRate, float ceiling, float releaseMs)
    : ceiling_(ceiling), releaseCoefficient_(1.0f - std::exp(-1000.0f / (releaseMs * float(sampleRate)))) {}

void SoftLimiter::process(float* stereo, int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    float& left = stereo[2 * i];
    float& right = stereo[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Recover smoothly, but never above what this frame allows: the ceiling holds on every sample.
    gain_ = std::min(allowed, gain_ + (1.0f - gain_) * releaseCoefficient_);
    // The last thousandth of recovery is inaudible: snap to unity so quiet mixes pass bit-exact.
    if (gain_ > 0.9995f && allowed == 1.0f) gain_ = 1.0f;
    if (gain_ != 1.0f) {
      left *= gain_;
      right *= gain_;
    }
  }
}

}  // namespace engine
