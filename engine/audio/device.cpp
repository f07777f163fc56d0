#include "engine/audio/device.hpp"

#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/audio/wav_capture.hpp"

namespace engine {

AudioDevice::~AudioDevice() = default;

void AudioDevice::renderInto(Mixer& mixer, float* out, int64_t frames, bool realTime) {
  mixer.render(out, frames);
  if (!capture_) return;
  if (realTime)
    capture_->push(out, frames);
  else
    capture_->pushWaiting(out, frames);
}

void NullAudioDevice::renderBlocks(float* out, int64_t frames) {
  // Blocks the size a sound card asks for, so headless runs exercise the same paths.
  constexpr int64_t block = 1024;
  for (int64_t done = 0; done < frames; done += block) {
    const int64_t n = std::min(block, frames - done);
    if (!mixer_) {
      std::fill(out + done * 2, out + (done + n) * 2, 0.0f);
      continue;
    }
    mixer_->waitForStreams(n);
    renderInto(*mixer_, out + done * 2, n, false);
  }
}

std::vector<float> NullAudioDevice::pull(int64_t frames) {
  std::vector<float> out(static_cast<size_t>(std::max<int64_t>(frames, 0) * 2));
  renderBlocks(out.data(), frames);
  return out;
}

void NullAudioDevice::advance(double ms) {
  // Count from the total time, so that many small steps add up to exactly the frames of their sum.
  clockMs_ += std::max(ms, 0.0);
  const auto due = static_cast<int64_t>(std::llround(clockMs_ * rate_ / 1000.0));
  const int64_t frames = due - advancedFrames_;
  if (frames <= 0) return;
  advancedFrames_ = due;
  scratch_.resize(static_cast<size_t>(frames * 2));
  renderBlocks(scratch_.data(), frames);
}

}  // namespace engine
