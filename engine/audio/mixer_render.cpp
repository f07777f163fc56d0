// The audio-thread half of the mixer: summing the channels, loops, fades and the limiter.
// Nothing here allocates, blocks on anything but the mixer lock, or calls back into the app.
#include <algorithm>
#include <cstring>

#include "engine/audio/mixer.hpp"
#include "engine/audio/stream.hpp"

namespace engine {
namespace {

using audio_detail::FrameRing;
using audio_detail::SoundData;
using audio_detail::SourceData;
using audio_detail::StreamData;

// Adds `frames` frames of `in` to `out`, the gain running linearly from `gain` by `step` a frame.
void accumulate(float* out, const float* in, int64_t frames, float gain, float step) {
  if (step == 0.0f) {
    for (int64_t i = 0; i < frames * 2; ++i) out[i] += in[i] * gain;
    return;
  }
  for (int64_t i = 0; i < frames; ++i) {
    const float g = gain + step * float(i);
    out[2 * i] += in[2 * i] * g;
    out[2 * i + 1] += in[2 * i + 1] * g;
  }
}

}  // namespace

void Mixer::render(float* out, int64_t frames) {
  std::memset(out, 0, sizeof(float) * size_t(frames * 2));
  std::lock_guard lock(mutex_);
  for (auto& ch : channels_)
    if (ch.source && !ch.paused) mixChannel(ch, out, frames);
  renderedFrames_ += frames;
  limiter_.process(out, frames);
}

void Mixer::endPlay(Channel& ch, bool completed, int64_t at) {
  if (ch.ramp.active) ch.volume = ch.ramp.stopAtEnd ? 0.0f : ch.ramp.to;
  ch.ramp = {};
  ch.source = nullptr;
  ch.ended = {.pending = true, .completed = completed, .playId = ch.playId, .at = at};
}

void Mixer::mixChannel(Channel& ch, float* out, int64_t frames) {
  const bool isStream = ch.source->kind == SourceData::Kind::stream;
  int64_t done = 0;
  // At a pass end: loop again or finish. Returns false when the play has ended.
  auto passEnded = [&] {
    if (ch.loopsLeft == 0) {
      endPlay(ch, true, renderedFrames_ + done);
      return false;
    }
    if (ch.loopsLeft > 0) --ch.loopsLeft;
    ch.cursor = 0;
    return true;
  };
  while (done < frames && ch.source) {
    int64_t n = frames - done;
    if (ch.ramp.active) n = std::min(n, ch.ramp.total - ch.ramp.done);
    const float* in = nullptr;
    if (!isStream) {
      auto& sound = static_cast<SoundData&>(*ch.source);
      const int64_t left = sound.passFrames - ch.cursor;
      if (left <= 0) {
        if (!passEnded()) break;
        continue;
      }
      n = std::min(n, left);
      in = sound.samples.data() + ch.cursor * 2;
    } else {
      FrameRing& ring = static_cast<StreamData&>(*ch.source).ring;
      const uint64_t passEnd = ring.nextPassEnd();
      const uint64_t position = ring.readPosition();
      if (passEnd == position) {
        ring.popPassEnd();
        if (!passEnded()) break;
        continue;
      }
      uint64_t contiguous = 0;
      in = ring.peek(contiguous);
      if (passEnd != FrameRing::noPassEnd) contiguous = std::min(contiguous, passEnd - position);
      n = std::min<int64_t>(n, int64_t(contiguous));
      if (n == 0) {
        if (static_cast<StreamData&>(*ch.source).broken.load() && ring.readable() == 0) {
          // The file went away and nothing more will come: end the play rather than hold the
          // channel silent for ever.
          endPlay(ch, true, renderedFrames_ + done);
          break;
        }
        ++underruns_;  // the worker fell behind: this channel is silent for the rest of the block
        break;
      }
    }
    float gain = ch.volume, step = 0.0f;
    if (ch.ramp.active) {
      step = (ch.ramp.to - ch.ramp.from) / float(ch.ramp.total);
      gain = ch.ramp.from + step * float(ch.ramp.done);
    }
    accumulate(out + done * 2, in, n, gain, step);
    done += n;
    if (!isStream) {
      ch.cursor += n;
    } else {
      auto& stream = static_cast<StreamData&>(*ch.source);
      stream.ring.consume(uint64_t(n));
      stream.askForRefill();
    }
    if (ch.ramp.active && (ch.ramp.done += n) >= ch.ramp.total) {
      const bool stopNow = ch.ramp.stopAtEnd;
      ch.volume = ch.ramp.to;
      ch.ramp = {};
      if (stopNow) {
        endPlay(ch, false, renderedFrames_ + done);
        break;
      }
    }
    // Finish right at the last frame, so the channel is free as soon as its sound is over.
    if (!isStream && ch.cursor == static_cast<SoundData&>(*ch.source).passFrames && ch.loopsLeft == 0) {
      endPlay(ch, true, renderedFrames_ + done);
    } else if (isStream) {
      auto& ring = static_cast<StreamData&>(*ch.source).ring;
      if (ch.loopsLeft == 0 && ring.nextPassEnd() == ring.readPosition()) {
        ring.popPassEnd();
        endPlay(ch, true, renderedFrames_ + done);
      }
    }
  }
}

}  // namespace engine
