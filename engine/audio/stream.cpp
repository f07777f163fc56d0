#include "engine/audio/stream.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __linux__
#include <pthread.h>
#endif

namespace engine::audio_detail {
namespace {
constexpr int64_t inputChunkFrames = 2048;
// About 0.7 s at 48 kHz: deep enough to ride out a busy worker, small enough that a long piece of
// music costs a few hundred kilobytes, not its decoded size.
constexpr uint64_t ringFrames = 32768;
constexpr uint64_t prefillFrames = 8192;
}  // namespace

std::shared_ptr<StreamData> StreamData::open(const std::string& path, int deviceRate, std::string& error) {
  auto reader = SoundFileReader::open(path, error);
  if (!reader) return nullptr;
  auto stream = std::make_shared<StreamData>(path, deviceRate, std::move(reader));
  std::lock_guard lock(stream->decodeMutex);
  stream->prefillLocked(prefillFrames);
  if (stream->ring.readable() == 0) {
    error = "no audio frames";
    return nullptr;
  }
  return stream;
}

StreamData::StreamData(std::string name, int deviceRate, std::unique_ptr<SoundFileReader> reader)
    : SourceData(Kind::stream, std::move(name), deviceRate),
      ring(ringFrames),
      reader_(std::move(reader)),
      resampler_(reader_->sampleRate(), deviceRate, true),
      in_(inputChunkFrames * 2),
      out_(static_cast<size_t>(std::ceil(inputChunkFrames * resampler_.ratio()) + 64) * 2) {
  passFrames = static_cast<int64_t>(std::llround(double(reader_->frames()) * resampler_.ratio()));
}

bool StreamData::decodeStepLocked() {
  if (broken.load(std::memory_order_relaxed) || ring.passEndsFull()) return false;
  const uint64_t room = ring.freeFrames();
  if (room < 256) return false;
  if (inOffset_ == inCount_ && !draining_) readInputLocked();
  int64_t capacity = std::min<int64_t>(static_cast<int64_t>(out_.size() / 2), static_cast<int64_t>(room));
  // Stop right at a pass end, so that each step marks at most one (the ring holds few marks).
  if (!passEnds_.empty()) capacity = std::clamp<int64_t>(passEnds_.front() - produced_, 0, capacity);
  const auto r =
      resampler_.process(in_.data() + inOffset_ * 2, inCount_ - inOffset_, out_.data(), capacity, draining_);
  inOffset_ += r.used;
  if (r.produced > 0) {
    ring.write(out_.data(), static_cast<uint64_t>(r.produced));
    produced_ += r.produced;
  }
  if (!passEnds_.empty() && produced_ >= passEnds_.front()) {
    ring.markPassEnd();
    passEnds_.pop_front();
  }
  if (draining_ && inOffset_ == inCount_ && r.produced == 0) {
    // The file cannot be read again: its last pass ends where the converter ran dry.
    passEnds_.clear();
    ring.markPassEnd();
    broken.store(true);
  }
  return true;
}

void StreamData::readInputLocked() {
  auto readChunk = [this] {
    inOffset_ = 0;
    inCount_ = reader_->read(in_.data(), inputChunkFrames);
    passInput_ += inCount_;
    input_ += inCount_;
    return inCount_ > 0;
  };
  if (readChunk()) return;
  // The end of a pass. The next pass follows through the same converter, so that a looping stream
  // joins its end to its start exactly; the pass ends where the input's end lands in the output.
  if (passInput_ > 0 && reader_->seekToStart()) {
    passEnds_.push_back(std::llround(double(input_) * resampler_.ratio()));
    passInput_ = 0;
    if (readChunk()) return;
  }
  // Nothing more to read (or a pass gave nothing, which would spin forever): flush the converter.
  draining_ = true;
}

void StreamData::askForRefill() {
  if (!refillSignal || refillAsked.load(std::memory_order_relaxed)) return;
  if (ring.freeFrames() < ring.capacity() / 2 || ring.passEndsFull() || broken.load(std::memory_order_relaxed))
    return;
  if (!refillAsked.exchange(true)) refillSignal->raise();
}

void StreamData::prefillLocked(uint64_t frames) {
  frames = std::min(frames, ring.capacity() / 2);
  while (ring.readable() < frames && decodeStepLocked()) {
  }
}

void StreamData::rewindLocked() {
  ring.reset();
  broken.store(false);
  if (!reader_->seekToStart()) broken.store(true);
  resampler_.reset();
  inCount_ = inOffset_ = 0;
  draining_ = false;
  passInput_ = input_ = produced_ = 0;
  passEnds_.clear();
  prefillLocked(prefillFrames);
}

#ifdef __EMSCRIPTEN__
// The browser page has one thread: the event thread pumps the rings once a step (the mixer's
// completion pump), and a headless pull decodes on the spot.
StreamWorker::StreamWorker() = default;
StreamWorker::~StreamWorker() = default;

bool StreamWorker::pump() {
  std::erase_if(streams_, [](const auto& w) { return w.expired(); });
  bool progressed = false;
  for (const auto& weak : streams_) {
    auto stream = weak.lock();
    if (!stream) continue;
    while (stream->decodeStepLocked()) progressed = true;
  }
  return progressed;
}

void StreamWorker::add(const std::shared_ptr<StreamData>& stream) { streams_.push_back(stream); }

bool StreamWorker::waitReadable(StreamData& stream, uint64_t frames) {
  frames = std::min(frames, stream.ring.capacity() - 256);
  while (stream.ring.readable() < frames && !stream.broken.load() && !stream.ring.passEndsFull())
    if (!stream.decodeStepLocked()) break;
  return stream.ring.readable() >= frames || stream.broken.load() || stream.ring.passEndsFull();
}

void StreamWorker::run() {}
bool StreamWorker::waitUntilIdle() { return true; }
// Nobody waits where there are no threads (the worker gives streams no signal there).
void WakeSignal::raise() { raises_.fetch_add(1); }
void WakeSignal::wait() {}
long StreamWorker::wakeUps() const { return 0; }
#else
void WakeSignal::raise() {
  raises_.fetch_add(1);
  if (raised_.exchange(1) == 0) raised_.notify_one();
}

void WakeSignal::wait() {
  raised_.wait(0);
  raised_.exchange(0);  // a raise after this wakes the next wait at once
}

StreamWorker::StreamWorker() : thread_([this] { run(); }) {
#ifdef __linux__
  // Named, so that a look at the process (top -H, /proc) tells it apart.
  pthread_setname_np(thread_.native_handle(), "tinsel-streams");
#endif
}

StreamWorker::~StreamWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  signal_->raise();
  thread_.join();
}

bool StreamWorker::pump() { return false; }

void StreamWorker::add(const std::shared_ptr<StreamData>& stream) {
  stream->refillSignal = signal_;
  {
    std::lock_guard lock(mutex_);
    streams_.push_back(stream);
  }
  signal_->raise();
}

bool StreamWorker::waitReadable(StreamData& stream, uint64_t frames) {
  frames = std::min(frames, stream.ring.capacity() - 256);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::unique_lock lock(mutex_);
  while (stream.ring.readable() < frames && !stream.broken.load() && !stream.ring.passEndsFull()) {
    signal_->raise();
    // Woken after each pass of the worker; the deadline only ends a wait that would never end.
    if (progress_.wait_until(lock, deadline) == std::cv_status::timeout) return false;
  }
  return true;
}

bool StreamWorker::waitUntilIdle() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::unique_lock lock(mutex_);
  return progress_.wait_until(lock, deadline, [this] { return sleeping_ && answered_ == signal_->raises(); });
}

long StreamWorker::wakeUps() const {
  std::lock_guard lock(mutex_);
  return wakeUps_;
}

void StreamWorker::run() {
  std::vector<std::weak_ptr<StreamData>> streams;
  while (true) {
    const long raises = signal_->raises();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      std::erase_if(streams_, [](const auto& w) { return w.expired(); });
      streams = streams_;
    }
    bool progressed = false;
    for (const auto& weak : streams) {
      auto stream = weak.lock();
      if (!stream) continue;
      // Cleared first: a ring that the audio thread half empties while this pass fills it asks again.
      stream->refillAsked.store(false);
      std::lock_guard decode(stream->decodeMutex);
      for (int step = 0; step < 8 && stream->decodeStepLocked(); ++step) progressed = true;
    }
    streams.clear();
    {
      std::lock_guard lock(mutex_);
      answered_ = raises;
      sleeping_ = !progressed;
    }
    progress_.notify_all();
    if (progressed) continue;  // until every ring is full (or can take no more)
    // Nothing to do until a stream comes, a ring has been half played or a pull waits.
    signal_->wait();
    std::lock_guard lock(mutex_);
    sleeping_ = false;
    ++wakeUps_;
  }
}

#endif

}  // namespace engine::audio_detail
