#pragma once
// The app's audio in one object: a device, the mixer at the device's rate, and an optional WAV
// capture of everything heard. Start here: `AudioSystem audio({.headless = true});`.

#include <memory>
#include <string>

#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/wav_capture.hpp"
#include "engine/core/subscription.hpp"

namespace engine {

class Runtime;

struct AudioSystemOptions {
  bool headless = false;      ///< null device: audio moves only with `advance` (tests, headless tours)
  int sampleRate = 44100;     ///< asked of the device (the studio's rate, so most devices resample nothing)
  std::string captureFile{};  ///< when set, the master mix is also written to this WAV file
};

/// Owns device, mixer and capture, and takes them down in the safe order. Event thread.
class AudioSystem {
 public:
  explicit AudioSystem(AudioSystemOptions options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return *mixer_; }
  AudioDevice& device() { return *device_; }
  /// The null device when headless (or when no SDL device could be opened at all), else null.
  NullAudioDevice* nullDevice() { return nullDevice_; }
  /// Headless: renders `ms` of audio, so sound keeps time with a stepped clock. Otherwise nothing.
  void advance(double ms);
  /// Delivers queued completion events (the event thread's once-per-step pump).
  int dispatchCompletions() { return mixer_->dispatchCompletions(); }
  /// The capture, when one was asked for and could be created.
  WavCapture* capture() { return capture_.get(); }
  /// Hooks into `runtime`'s step (after input, before timers): headless audio first renders the
  /// time the step moved the clock, then queued completions are delivered. While the runtime is
  /// suspended (its window minimised or hidden) the device is paused. A second call moves the
  /// hooks; they go with this system. Event thread.
  void attachTo(Runtime& runtime);
  /// Stops the device and finalises the capture file; the mixer stays usable but silent.
  void shutDown();

 private:
  std::unique_ptr<AudioDevice> device_;
  NullAudioDevice* nullDevice_ = nullptr;
  std::unique_ptr<Mixer> mixer_;
  std::shared_ptr<WavCapture> capture_;
  bool running_ = false;
  Subscription runtimeHook_, suspendHook_;
  double runtimeClockMs_ = 0;
};

}  // namespace engine
