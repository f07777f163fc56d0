#pragma once
// Audio back ends: where the master mix goes. The SDL device plays it through the sound card;
// the null device renders only when pulled (tests, headless runs). Either can tee the mix into a
// WAV capture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mixer;
class WavCapture;

class AudioDevice {
 public:
  virtual ~AudioDevice();
  /// The rate the device runs at: build the mixer with it.
  virtual int sampleRate() const = 0;
  /// Begins rendering `mixer` (which must outlive the device or a `stop`). Event thread.
  virtual void start(Mixer& mixer) = 0;
  /// Stops rendering; no `render` call runs once it returns. Event thread.
  virtual void stop() = 0;
  /// A short name for logs ("sdl:pulseaudio", "sdl:dummy", "null").
  virtual std::string name() const = 0;
  /// Pauses (true) or resumes rendering: a paused device mixes nothing and the sources wait where
  /// they are; asked before `start`, the device starts paused. The null device renders only when
  /// pulled and ignores it. Event thread (or the thread that opened the device, before it is shared).
  virtual void setPaused(bool) {}
  /// Tees every rendered frame into `capture` (null to stop). Call before `start`.
  void setCapture(std::shared_ptr<WavCapture> capture) { capture_ = std::move(capture); }

 protected:
  /// Renders into `out` and copies it to the capture; `realTime` drops capture frames rather than wait.
  void renderInto(Mixer& mixer, float* out, int64_t frames, bool realTime);
  std::shared_ptr<WavCapture> capture_;
};

/// A device without a sound card: frames are rendered only when pulled, so tests hear exact samples.
class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}
  int sampleRate() const override { return rate_; }
  void start(Mixer& mixer) override { mixer_ = &mixer; }
  void stop() override { mixer_ = nullptr; }
  std::string name() const override { return "null"; }

  /// Renders `frames` frames now (waiting for stream decoding) and returns them interleaved stereo.
  std::vector<float> pull(int64_t frames);
  /// Renders the frames that `ms` more of time take (counted from the total, so steps add up), for
  /// the capture only.
  void advance(double ms);

 private:
  void renderBlocks(float* out, int64_t frames);
  int rate_;
  Mixer* mixer_ = nullptr;
  double clockMs_ = 0.0;
  int64_t advancedFrames_ = 0;
  std::vector<float> scratch_;
};

/// Opens the sound card through SDL at `rate` (SDL converts for a card that runs at another); when
/// none can be opened, falls back to SDL's dummy driver (which consumes audio in real time) and
/// logs one line saying so. May take a while when there is no card: `AudioSystem` calls it on a
/// thread of its own, once SDL's video has started.
std::unique_ptr<AudioDevice> openSdlAudioDevice(int rate = 44100);
/// Gives back what SDL keeps for the calling thread (its error text and such). A thread of our
/// own that called into SDL calls this before it ends; SDL only frees it for threads it made.
void releaseSdlThreadState();

}  // namespace engine
