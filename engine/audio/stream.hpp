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

  FrameRing ring;
  std::mutex decodeMutex;           // worker vs. event thread (rewind); never the audio thread
  std::atomic<bool> broken{false};  // the file stopped yielding frames: no more decoding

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

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable progress_;
  std::vector<std::weak_ptr<StreamData>> streams_;
  bool stopping_ = false;
  bool wakeRequested_ = false;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#endif
};

}  // namespace engine::audio_detail
