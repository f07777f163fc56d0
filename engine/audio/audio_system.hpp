#pragma once
// The app's audio in one object: a device, the mixer at the device's rate, and an optional WAV
// capture of everything heard. Start here: `AudioSystem audio({.headless = true});`.
//
// The sound card is looked for on a thread of its own (finding none can take SDL a tenth of a
// second), so the first frame does not wait for it: the mixer is there at once, sounds can be
// loaded and played from the start, and they are heard from where they are once the device runs.
// With `openLater` the looking waits for `openDevice()`: the app asks once its first frame is on
// screen, so that the two do not share the machine.

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/wav_capture.hpp"
#include "engine/core/subscription.hpp"

namespace engine {

class Runtime;

struct AudioSystemOptions {
  bool headless = false;      ///< null device: audio moves only with `advance` (tests, headless tours)
  int sampleRate = 44100;     ///< the mixer's and the device's (the studio's rate: nothing is resampled at load)
  std::string captureFile{};  ///< when set, the master mix is also written to this WAV file
  /// Not headless: the sound card is looked for from `openDevice()` on (the app's first frame is
  /// not kept waiting for the machine's time it takes), or when the device is first needed.
  bool openLater = false;
};

/// Owns device, mixer and capture, and takes them down in the safe order. Event thread. Make it
/// after SDL's video has started (the runtime's renderer), since SDL's audio starts beside it.
class AudioSystem {
 public:
  /// Headless: the null device at once. Otherwise begins opening the sound card (or SDL's dummy
  /// driver, or failing both the null device) and returns (`openLater`: leaves it to
  /// `openDevice()`); the device starts when it is open.
  explicit AudioSystem(AudioSystemOptions options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return *mixer_; }
  /// The device (waits for it while it is being opened; opens it when not asked for yet).
  AudioDevice& device();
  /// The null device when headless (or when no SDL device could be opened at all), else null
  /// (waits for the device while it is being opened).
  NullAudioDevice* nullDevice();
  /// Begins opening the sound card when that has not begun (`openLater`); otherwise nothing.
  void openDevice();
  /// Waits until the device being opened has been opened and started (at once when it has, or
  /// when it has not been asked for yet).
  void waitForDevice();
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
  /// Stops the device (waiting for it first while it is being opened; one never asked for is
  /// not opened) and finalises the capture file; the mixer stays usable but silent.
  void shutDown();

 private:
  // Pauses or resumes the device, or the one still to come.
  void setPaused(bool paused);
  // Starts `device` (the null device when none) and makes it this system's. Holds deviceMutex_.
  void adoptLocked(std::unique_ptr<AudioDevice> device);
  std::unique_ptr<Mixer> mixer_;
  std::shared_ptr<WavCapture> capture_;
  int sampleRate_ = 0;
  bool toOpen_ = false;      // openLater: the sound card has not been looked for yet
  std::thread opener_;       // opening the sound card, until it has been joined
  std::mutex deviceMutex_;   // the opener vs. the event thread, over the four below
  std::unique_ptr<AudioDevice> device_;
  NullAudioDevice* nullDevice_ = nullptr;
  bool paused_ = false;      // the runtime is suspended: a device that arrives starts paused
  bool running_ = false;
  Subscription runtimeHook_, suspendHook_;
  double runtimeClockMs_ = 0;
};

}  // namespace engine
