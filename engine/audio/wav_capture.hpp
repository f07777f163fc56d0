#pragma once
// A WAV recording of the master mix, for headless tours and end-to-end checks of what was heard.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

typedef struct sf_private_tag SNDFILE;

namespace engine {

namespace audio_detail {
class FrameRing;
}

/// Writes stereo frames to a 16-bit WAV file on a writer thread of its own, so that the audio
/// thread only copies into a ring.
class WavCapture {
 public:
  /// Creates `path` (stereo, `sampleRate`); null and a log line when the file cannot be created.
  static std::shared_ptr<WavCapture> open(const std::string& path, int sampleRate);
  ~WavCapture();  ///< closes (drains what is queued)
  WavCapture(const WavCapture&) = delete;
  WavCapture& operator=(const WavCapture&) = delete;

  /// Audio thread: queues frames; drops them (counted) when the writer has fallen behind.
  void push(const float* stereo, int64_t frames);
  /// Headless pulls: queues frames, waiting for room instead of dropping.
  void pushWaiting(const float* stereo, int64_t frames);
  /// Writes everything queued and finalises the file; later pushes are ignored. Event thread.
  void close();
  /// Frames written to the file so far (all of them once closed).
  int64_t framesWritten() const;
  int64_t framesDropped() const;
  const std::string& path() const { return path_; }

 private:
  WavCapture(std::string path, SNDFILE* file);
  void run();
  std::string path_;
  SNDFILE* file_;
  std::unique_ptr<audio_detail::FrameRing> ring_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::atomic<bool> closing_{false};
  bool closed_ = false;
  int64_t written_ = 0;
  std::atomic<int64_t> dropped_{0};
  std::thread writer_;
};

}  // namespace engine
