#include "engine/audio/audio_system.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace engine {

AudioSystem::AudioSystem(AudioSystemOptions options) : sampleRate_(options.sampleRate) {
  mixer_ = std::make_unique<Mixer>(MixerConfig{.sampleRate = sampleRate_});
  if (!options.captureFile.empty()) capture_ = WavCapture::open(options.captureFile, sampleRate_);
  running_ = true;
  if (options.headless) {
    adoptLocked(nullptr);  // nothing else runs yet
    return;
  }
  toOpen_ = true;
  if (!options.openLater) openDevice();
}

void AudioSystem::openDevice() {
  if (!std::exchange(toOpen_, false)) return;
#ifdef __EMSCRIPTEN__
  // No threads in the browser's page (and its audio opens at once there).
  adoptLocked(openSdlAudioDevice(sampleRate_));
#else
  opener_ = std::thread([this] {
    auto device = openSdlAudioDevice(sampleRate_);
    releaseSdlThreadState();  // this thread is done with SDL (a leak at exit otherwise)
    std::lock_guard lock(deviceMutex_);
    adoptLocked(std::move(device));
  });
#endif
}

AudioSystem::~AudioSystem() {
  runtimeHook_.remove();
  suspendHook_.remove();
  shutDown();
}

void AudioSystem::adoptLocked(std::unique_ptr<AudioDevice> device) {
  if (!device) {
    auto null = std::make_unique<NullAudioDevice>(sampleRate_);
    nullDevice_ = null.get();
    device = std::move(null);
  }
  device->setCapture(capture_);
  device->setPaused(paused_);
  device->start(*mixer_);
  device_ = std::move(device);
}

void AudioSystem::waitForDevice() {
  if (opener_.joinable()) opener_.join();
}

AudioDevice& AudioSystem::device() {
  openDevice();
  waitForDevice();
  return *device_;
}

NullAudioDevice* AudioSystem::nullDevice() {
  openDevice();
  waitForDevice();
  return nullDevice_;
}

void AudioSystem::advance(double ms) {
  std::lock_guard lock(deviceMutex_);
  if (nullDevice_ && running_) nullDevice_->advance(ms);
}

void AudioSystem::setPaused(bool paused) {
  std::lock_guard lock(deviceMutex_);
  paused_ = paused;
  if (device_ && running_) device_->setPaused(paused);
}

void AudioSystem::shutDown() {
  if (std::exchange(toOpen_, false)) {
    // A sound card never asked for is not opened only to be closed.
    std::lock_guard lock(deviceMutex_);
    adoptLocked(nullptr);
  }
  waitForDevice();
  if (!running_) return;
  running_ = false;
  device_->stop();
  if (capture_) capture_->close();
}

}  // namespace engine
