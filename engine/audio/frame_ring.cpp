/*
 * Passes stereo frames from one thread to another through counters that only grow between resets.
 * Each side advances its own counter with a release store after touching the data and loads the
 * other's with acquire; their difference is the fill level, and the mask turns a counter into a
 * slot. Pass ends travel through a second, smaller ring run the same way.
 */
#include "engine/audio/frame_ring.hpp"

#include <algorithm>
#include <bit>

namespace engine::audio_detail {

// The power of two lets a mask replace the modulo: 1000 asked gives 1024 slots and mask 1023.
FrameRing::FrameRing(uint64_t capacityFrames)
    : capacity_(std::bit_ceil(std::max<uint64_t>(capacityFrames, 64))),
      mask_(capacity_ - 1),
      samples_(capacity_ * 2) {}

uint64_t FrameRing::freeFrames() const {
  return capacity_ - (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

bool FrameRing::passEndsFull() const {
  return marksWritten_.load(std::memory_order_relaxed) - marksRead_.load(std::memory_order_acquire) >=
         markSlots;
}

// Copies in at most two pieces: with 1024 slots, 100 frames at position 1000 fill 24 to the end
// and 76 from slot 0.
void FrameRing::write(const float* stereo, uint64_t frames) {
  uint64_t pos = write_.load(std::memory_order_relaxed);
  for (uint64_t done = 0; done < frames;) {
    const uint64_t index = (pos + done) & mask_;
    const uint64_t n = std::min(frames - done, capacity_ - index);
    std::copy(stereo + done * 2, stereo + (done + n) * 2,
              samples_.begin() + static_cast<ptrdiff_t>(index * 2));
    done += n;
  }
  write_.store(pos + frames, std::memory_order_release);
}

// Check passEndsFull() first, since a 65th unread mark would overwrite the oldest.
void FrameRing::markPassEnd() {
  const uint64_t slot = marksWritten_.load(std::memory_order_relaxed);
  passEnds_[slot % markSlots] = write_.load(std::memory_order_relaxed);
  marksWritten_.store(slot + 1, std::memory_order_release);
}

uint64_t FrameRing::readable() const {
  return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

uint64_t FrameRing::nextPassEnd() const {
  const uint64_t slot = marksRead_.load(std::memory_order_relaxed);
  if (slot == marksWritten_.load(std::memory_order_acquire)) return noPassEnd;
  return passEnds_[slot % markSlots];
}

void FrameRing::popPassEnd() {
  marksRead_.store(marksRead_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

const float* FrameRing::peek(uint64_t& contiguous) const {
  const uint64_t pos = read_.load(std::memory_order_relaxed);
  const uint64_t index = pos & mask_;
  contiguous = std::min(readable(), capacity_ - index);
  return samples_.data() + index * 2;
}

void FrameRing::consume(uint64_t frames) {
  read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

void FrameRing::reset() {
  write_.store(0);
  read_.store(0);
  marksWritten_.store(0);
  marksRead_.store(0);
}

}  // namespace engine::audio_detail
