#include "engine/audio/audio_system.hpp"

#include "engine/core/log.hpp"

namespace engine {

AudioSystem::AudioSystem(AudioSystemOptions options) {
  if (!options.headless) device_ = openSdlAudioDevice(options.sampleRate);
  if (!device_) {
    auto null = std::make_unique<NullAudioDevice>(options.sampleRate);
    nullDevice_ = null.get();
    device_ = std::move(null);
  }
  mixer_ = std::make_unique<Mixer>(MixerConfig{.sampleRate = device_->sampleRate()});
  if (!options.captureFile.empty()) {
    capture_ = WavCapture::open(options.captureFile, device_->sampleRate());
    device_->setCapture(capture_);
  }
  device_->start(*mixer_);
  running_ = true;
}

AudioSystem::~AudioSystem() {
  runtimeHook_.remove();
  suspendHook_.remove();
  shutDown();
}

void AudioSystem::advance(double ms) {
  if (nullDevice_ && running_) nullDevice_->advance(ms);
}

void AudioSystem::shutDown() {
  if (!running_) return;
  running_ = false;
  device_->stop();
  if (capture_) capture_->close();
}

}  // namespace engine
