#pragma once
// Internal: a single-producer single-consumer ring of stereo float frames with pass-end marks.
// The producer (stream worker) writes decoded frames and marks where each pass of the file ends;
// the consumer (audio thread) reads them without locks or allocation.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine::audio_detail {

class FrameRing {
 public:
  static constexpr uint64_t noPassEnd = UINT64_MAX;

  /// `capacityFrames` is rounded up to a power of two.
  explicit FrameRing(uint64_t capacityFrames);

  // Producer side.
  uint64_t freeFrames() const;
  bool passEndsFull() const;
  void write(const float* stereo, uint64_t frames);  // frames <= freeFrames()
  void markPassEnd();                                // the next frame written starts a new pass

  // Consumer side.
  uint64_t readable() const;
  /// Absolute read position of the next pass end, or noPassEnd when none is known yet.
  uint64_t nextPassEnd() const;
  void popPassEnd();
  uint64_t readPosition() const { return read_.load(std::memory_order_relaxed); }
  /// Contiguous readable frames at the read position.
  const float* peek(uint64_t& contiguous) const;
  void consume(uint64_t frames);

  /// Empties the ring; only while neither side touches it.
  void reset();
  uint64_t capacity() const { return capacity_; }

 private:
  uint64_t capacity_;
  uint64_t mask_;
  std::vector<float> samples_;
  std::atomic<uint64_t> write_{0};
  std::atomic<uint64_t> read_{0};
  static constexpr uint64_t markSlots = 64;
  std::array<uint64_t, markSlots> passEnds_{};
  std::atomic<uint64_t> marksWritten_{0};
  std::atomic<uint64_t> marksRead_{0};
};

}  // namespace engine::audio_detail
