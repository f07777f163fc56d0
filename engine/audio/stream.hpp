#pragma once
// Internal: a stream source (file decoder + rate converter feeding a frame ring) and the worker
// thread that keeps every open stream's ring topped up, so the audio thread never decodes.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/decode.hpp"
#include "engine/audio/frame_ring.hpp"
#include "engine/audio/source_data.hpp"

namespace engine::audio_detail {

/// A wake-up that is never lost: `raise` from any thread, without a lock (so the audio thread
/// may), and `wait` returns once it has been raised since `wait` last returned.
class WakeSignal {
 public:
  void raise();
  void wait();
  /// Raises so far: a pass that begins after reading this has seen what they were about.
  long raises() const { return raises_.load(); }

 private:
  std::atomic<int> raised_{0};
  std::atomic<long> raises_{0};
};

struct StreamData final : SourceData {
  /// Opens `path` for streaming at `deviceRate` and decodes its first frames; null (with `error`) on failure.
  static std::shared_ptr<StreamData> open(const std::string& path, int deviceRate, std::string& error);
  StreamData(std::string name, int deviceRate, std::unique_ptr<SoundFileReader> reader);

  /// Decodes one chunk into the ring when there is room; false when nothing could be done.
  /// Caller holds `decodeMutex`.
  bool decodeStepLocked();
  /// Decodes on the calling thread until `frames` are ready (or the ring is full). Caller holds
  /// `decodeMutex`.
  void prefillLocked(uint64_t frames);
  /// Back to the first frame with an empty ring; only while no channel reads it. Caller holds `decodeMutex`.
  void rewindLocked();
  /// Audio thread, after reading the ring: once half of it has been played, tells the worker
  /// (once, until the worker has been at it). Lock-free. Does nothing before the worker has it.
  void askForRefill();

  FrameRing ring;
  std::mutex decodeMutex;           // worker vs. event thread (rewind); never the audio thread
  std::atomic<bool> broken{false};  // the file stopped yielding frames: no more decoding
  std::atomic<bool> refillAsked{false};  // the worker has been told and has not been at it yet
  std::shared_ptr<WakeSignal> refillSignal;  // the worker's; set before the audio thread sees the stream

 private:
  // Reads the next input chunk, going round to the file's start at its end.
  void readInputLocked();
  std::unique_ptr<SoundFileReader> reader_;
  Resampler resampler_;
  std::vector<float> in_;
  std::vector<float> out_;
  int64_t inCount_ = 0;
  int64_t inOffset_ = 0;
  bool draining_ = false;         // no more input: the converter gives out its tail
  int64_t passInput_ = 0;         // input frames of the pass being read
  int64_t input_ = 0;             // input frames since the start (or the last rewind)
  int64_t produced_ = 0;          // frames written to the ring since then
  std::deque<int64_t> passEnds_;  // output frame counts where passes end, not yet marked
};

/// Keeps the rings of the streams it was given topped up. On its own thread it sleeps until there
/// is something to do: a stream was added, a ring was half played (`askForRefill`) or a headless
/// pull waits; where there are no threads the event thread calls `pump` instead.
class StreamWorker {
 public:
  StreamWorker();
  ~StreamWorker();
  StreamWorker(const StreamWorker&) = delete;
  StreamWorker& operator=(const StreamWorker&) = delete;

  /// Starts keeping `stream` topped up; it is dropped by itself once the last owner lets go.
  void add(const std::shared_ptr<StreamData>& stream);
  /// Waits until `stream` has `frames` readable frames or cannot decode more (headless pulls only).
  /// Returns false after a generous timeout.
  bool waitReadable(StreamData& stream, uint64_t frames);
  /// Where there are no threads (the browser) the event thread tops the rings up instead, once a
  /// step: decodes what fits in the rings. True when it decoded anything. Elsewhere does nothing.
  bool pump();
  /// Waits until the worker has done everything asked of it so far and sleeps (tests). False after
  /// a generous timeout.
  bool waitUntilIdle();
  /// Times the worker has woken up since it started.
  long wakeUps() const;

 private:
  void run();
  const std::shared_ptr<WakeSignal> signal_ = std::make_shared<WakeSignal>();
  mutable std::mutex mutex_;
  std::condition_variable progress_;  // after each pass of the worker over its streams
  std::vector<std::weak_ptr<StreamData>> streams_;
  bool stopping_ = false;
  bool sleeping_ = false;  // waiting on the signal
  long answered_ = 0;      // the signal's raises that a finished pass began after
  long wakeUps_ = 0;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#endif
};

}  // namespace engine::audio_detail
