/*
 * Moves stereo float frames through a ring to a writer thread that stores them as 16-bit WAV.
 * Producers fill the ring with push or pushWaiting, and run empties it into the file. close raises
 * closing_, lets run finish what is queued, joins it and only then closes the file.
 */
#include "engine/audio/wav_capture.hpp"

#include <sndfile.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/frame_ring.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::shared_ptr<WavCapture> WavCapture::open(const std::string& path, int sampleRate) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    log("audio: cannot write capture " + path + ": " + sf_strerror(nullptr));
    return nullptr;
  }
  // Samples beyond full scale are clamped; without this they would wrap around in the 16-bit
  // conversion.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return std::shared_ptr<WavCapture>(new WavCapture(path, file));
}

WavCapture::WavCapture(std::string path, SNDFILE* file)
    : path_(std::move(path)), file_(file), ring_(std::make_unique<audio_detail::FrameRing>(1 << 16)) {
  writer_ = std::thread([this] { run(); });
}

WavCapture::~WavCapture() {
  close();
}

void WavCapture::push(const float* stereo, int64_t frames) {
  if (closing_) return;
  // With 300 frames free and 512 offered, 300 are queued and 212 counted as dropped. No lock is
  // taken and nobody is woken: run notices the frames after its timed wait.
  const int64_t room = std::min<int64_t>(frames, int64_t(ring_->freeFrames()));
  ring_->write(stereo, uint64_t(room));
  if (room < frames) dropped_ += frames - room;
}

void WavCapture::pushWaiting(const float* stereo, int64_t frames) {
  std::unique_lock lock(mutex_);
  while (frames > 0 && !closing_) {
    const int64_t room = std::min<int64_t>(frames, int64_t(ring_->freeFrames()));
    if (room == 0) {
      wake_.notify_all();
      // Waiting releases mutex_, which run needs to go on draining and close needs to set
      // closing_.
      drained_.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    ring_->write(stereo, uint64_t(room));
    stereo += room * 2;
    frames -= room;
  }
  wake_.notify_all();
}

void WavCapture::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    uint64_t contiguous = 0;
    const float* frames = ring_->peek(contiguous);
    if (contiguous > 0) {
      lock.unlock();
      sf_writef_float(file_, frames, sf_count_t(contiguous));
      // Consumed only after the write, since sf_writef_float reads straight from the ring.
      ring_->consume(contiguous);
      lock.lock();
      written_ += int64_t(contiguous);
      drained_.notify_all();
      continue;
    }
    // Tested only once the ring is empty, so queued frames reach the file before the thread ends.
    if (closing_) return;
    wake_.wait_for(lock, std::chrono::milliseconds(10));
  }
}

void WavCapture::close() {
  {
    std::lock_guard lock(mutex_);
    // The destructor calls close again after an explicit one; a second join would throw.
    if (closed_) return;
    closing_ = true;
    closed_ = true;
  }
  wake_.notify_all();
  writer_.join();
  sf_close(file_);
  if (dropped_ > 0)
    log("audio: capture " + path_ + " dropped " + std::to_string(dropped_.load()) + " frames");
}

int64_t WavCapture::framesWritten() const {
  std::lock_guard lock(mutex_);
  return written_;
}

int64_t WavCapture::framesDropped() const {
  return dropped_;
}

}  // namespace engine
