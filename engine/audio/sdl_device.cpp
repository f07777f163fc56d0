// The sound card through SDL. SDL stays in this file: the rest of the room never sees it.
#include <SDL.h>

#include <atomic>

#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override {
    if (id_ == 0) return;
    stop();
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Initialises SDL audio and opens the default device, paused; false (with SDL's reason) on failure.
  bool open(int rate, std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms: a tapped note should sound at once
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    // Nothing may change: the mixer was made for this rate before the device was open (the
    // sources are converted to it once, at load); a card that runs at another rate gets the
    // mix through SDL's converter.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
      reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    return true;
  }

  int sampleRate() const override { return rate_; }
  std::string name() const override { return "sdl:" + driver_; }
  void start(Mixer& mixer) override {
    SDL_LockAudioDevice(id_);
    mixer_.store(&mixer, std::memory_order_release);
    SDL_UnlockAudioDevice(id_);
    if (!paused_) SDL_PauseAudioDevice(id_, 0);
  }
  void setPaused(bool paused) override {
    paused_ = paused;
    if (mixer_.load()) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
  }
  void stop() override {
    SDL_PauseAudioDevice(id_, 1);
    SDL_LockAudioDevice(id_);  // waits for a callback in flight
    mixer_.store(nullptr, std::memory_order_release);
    SDL_UnlockAudioDevice(id_);
  }

 private:
  static void callback(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const int64_t frames = length / int64_t(2 * sizeof(float));
    Mixer* mixer = device.mixer_.load(std::memory_order_acquire);
    if (!mixer) {
      SDL_memset(stream, 0, size_t(length));
      return;
    }
    device.renderInto(*mixer, reinterpret_cast<float*>(stream), frames, true);
  }

  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  std::string driver_;
  // Set by whichever thread opened the device, read by SDL's audio thread: atomic, since the
  // device lock alone does not show the hand-over to every checker (ThreadSanitizer).
  std::atomic<Mixer*> mixer_{nullptr};
  bool paused_ = false;  // asked before the start: the device starts paused
};

}  // namespace

void releaseSdlThreadState() { SDL_TLSCleanup(); }

std::unique_ptr<AudioDevice> openSdlAudioDevice(int rate) {
  std::string reason;
  auto device = std::make_unique<SdlAudioDevice>();
  if (device->open(rate, reason)) return device;
  log("audio: no sound device (" + reason + "), using SDL's dummy driver");
  // Override: an SDL_AUDIODRIVER naming a missing driver must not win over the fall-back.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  device = std::make_unique<SdlAudioDevice>();
  if (device->open(rate, reason)) return device;
  log("audio: SDL's dummy driver failed too (" + reason + ")");
  return nullptr;
}

}  // namespace engine
