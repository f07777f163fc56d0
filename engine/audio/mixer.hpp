#pragma once
// The 32-channel mixer. Callers load sounds and open streams, play them on numbered channels
// (1..32) and hear back through completion events delivered on the event thread.
//
// Threads: every member but `render` belongs to the event thread. `render` is called by the audio
// device (its own thread) or by a test pulling the null device; it only mixes, under a lock that
// the event thread holds for microseconds, and never allocates, touches files or calls app code.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/decoded_sound.hpp"
#include "engine/audio/limiter.hpp"

namespace engine {

namespace audio_detail {
class StreamWorker;
}

/// What a completion callback hears: whether the play reached its end, and on which channel.
struct CompletionEvent {
  bool completed = false;  ///< true when it played to its end, false when stopped or faded out
  int channel = 0;         ///< 1..32
};
using CompletionCallback = std::function<void(const CompletionEvent&)>;

/// One play of a source: its channel and which play on that channel it is. A stop or a fade given
/// a voice reaches that play only: once it has ended and the channel plays something else, they do
/// nothing. An empty voice (channel 0) is a play that never started.
struct Voice {
  int channel = 0;       ///< 1..32, or 0 when nothing played
  uint64_t playId = 0;  ///< the channel's play counter at the start
  explicit operator bool() const { return channel != 0; }
  bool operator==(const Voice&) const = default;
};

/// Options of `Mixer::play`; every field is optional.
struct PlayOptions {
  int channel = 0;                  ///< 1..32, or 0 for the first free unreserved channel
  int loops = 0;                    ///< extra passes after the first: 0 plays once, `Mixer::forever` loops
  double fadeInMs = 0;              ///< ramp from silence up to the channel's volume
  CompletionCallback onComplete{};  ///< called on the event thread by `dispatchCompletions`
};

struct MixerConfig {
  int sampleRate = 48000;         ///< the device rate every source is converted to once
  float limiterCeiling = 0.891f;  ///< master ceiling, linear (-1 dBFS)
};

class Mixer {
 public:
  static constexpr int channelCount = 32;
  static constexpr int forever = -1;

  explicit Mixer(MixerConfig config = {});
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return config_.sampleRate; }

  // Sources.
  /// Decodes a WAV or MP3 file whole (converted to the device rate); empty handle and a log line on failure.
  /// A sound handed over by `holdDecoded` for that file is taken as it is, without decoding.
  AudioSource loadSound(const std::string& path);
  /// The same from a sound decoded ahead (`decodeSound` at this mixer's rate; another rate is
  /// converted here). A failed decode: empty handle and the same log line.
  AudioSource loadSound(DecodedSound decoded);
  /// Keeps a sound decoded ahead until `loadSound` is asked for its file (or `dropDecoded`).
  void holdDecoded(DecodedSound decoded);
  /// Forgets a held sound that nobody loaded (nothing when none is held for the file).
  void dropDecoded(const std::string& path);
  /// Files of the sounds held and not yet loaded.
  std::vector<std::string> heldDecoded() const;
  /// Opens a WAV or MP3 file as a stream decoded ahead while it plays; empty handle and a log line on
  /// failure.
  AudioSource openStream(const std::string& path);
  /// Makes a whole sound from interleaved frames (`channels` 1 or 2) at `rate` (converted once).
  AudioSource soundFromSamples(std::string name, const std::vector<float>& interleaved, int channels,
                               int rate);
  /// Stops the source wherever it plays (completed false), frees it and empties `source` and its copies.
  void release(AudioSource& source);
  /// A stream goes back to its first frame (also while playing); a whole sound restarts on every
  /// channel that plays it.
  void rewind(const AudioSource& source);

  // Playing.
  /// Plays `source` and returns its channel, or 0 when nothing played (empty source, no free channel,
  /// channel out of range). A named channel is stopped first; a stream that plays elsewhere is moved.
  int play(const AudioSource& source, PlayOptions options = {});
  /// Plays like `play` and returns the voice (empty when nothing played), for callers that stop or
  /// fade their own play later while the channel may have moved on to another sound.
  Voice playVoice(const AudioSource& source, PlayOptions options = {});
  /// Stops the voice (completed false) while it still plays; nothing once it has ended.
  void stop(Voice voice);
  /// Fades the voice out over `ms` and stops it while it still plays; nothing once it has ended
  /// (the channel's volume is then left alone).
  void fadeOut(Voice voice, double ms);
  /// True while the voice plays (a fading-out voice still plays).
  bool isPlaying(Voice voice) const;
  /// Stops `channel` (completed false); nothing when it is idle.
  void stop(int channel);
  /// Stops every channel.
  void stopAll();
  /// Ramps `channel` down to silence over `ms` and stops it; its volume is 0 afterwards (also when idle).
  void fadeOut(int channel, double ms);
  /// Sets a channel's volume (clamped to 0..1); cancels a fade running on it.
  void setVolume(int channel, double volume);
  /// The channel's current volume, fades included.
  double getVolume(int channel) const;
  /// True while a source plays on the channel (a fading-out channel still plays).
  bool isChannelPlaying(int channel) const;
  /// The name (the file path) of what plays on the channel; empty when it is idle.
  std::string playingName(int channel) const;
  /// The first channel that neither plays nor is reserved, or 0 when none is free.
  int findFreeChannel() const;
  /// Reserves channels 1..count so that `findFreeChannel` skips them; 0 clears every reservation.
  void reserveChannels(int count);
  int reservedChannels() const;

  // Completions.
  /// Delivers the completion events queued since the last call, in the order they happened.
  /// Events caused by callbacks run now wait for the next call. Returns how many were delivered.
  int dispatchCompletions();
  /// True when events wait for `dispatchCompletions`.
  bool hasPendingCompletions() const;

  // The audio side.
  /// Mixes `frames` interleaved stereo frames into `out` (overwritten) and limits them. Audio thread.
  void render(float* out, int64_t frames);
  /// Headless pulls: waits until every playing stream has `frames` decoded, so that a pull renders
  /// the same samples however busy the machine is. Never on a real-time audio thread.
  void waitForStreams(int64_t frames);
  /// Frames rendered since creation.
  int64_t renderedFrames() const;
  /// How often a stream had nothing decoded when the audio thread needed it.
  int64_t streamUnderruns() const;

 private:
  struct Ramp {
    bool active = false;
    bool stopAtEnd = false;
    float from = 0, to = 0;
    int64_t total = 0, done = 0;
  };
  struct Ended {
    bool pending = false;
    bool completed = false;
    uint64_t playId = 0;
    int64_t at = 0;
  };
  struct Channel {
    // Read and written by the audio thread, under `mutex_`.
    audio_detail::SourceData* source = nullptr;
    uint64_t playId = 0;
    int64_t cursor = 0;  // whole sounds: next frame
    int loopsLeft = 0;
    float volume = 1.0f;
    bool paused = false;  // a stream being rewound from the event thread
    Ramp ramp;
    Ended ended;
    // Event thread only (still under `mutex_` where the audio side looks at the fields above).
    std::shared_ptr<audio_detail::SourceData> keepAlive;
    CompletionCallback onComplete;
  };
  struct Pending {
    CompletionCallback callback;
    CompletionEvent event;
    int64_t at = 0;
  };

  AudioSource adopt(std::shared_ptr<audio_detail::SourceData> data);
  static bool validChannel(int channel) { return channel >= 1 && channel <= channelCount; }
  Channel& channel(int number) { return channels_[static_cast<size_t>(number - 1)]; }
  const Channel& channel(int number) const { return channels_[static_cast<size_t>(number - 1)]; }
  using Dropped = std::vector<std::shared_ptr<audio_detail::SourceData>>;
  // Event-thread helpers; callers hold `mutex_`. Sources let go end up in `dropped` (freed unlocked).
  void harvestLocked(Channel& ch);
  void stopLocked(int number, Dropped& dropped);
  int findFreeChannelLocked() const;
  Voice playLocked(const AudioSource& source, PlayOptions& options, Dropped& dropped);
  bool isVoiceLocked(Voice voice) const;
  void fadeOutLocked(int number, double ms, Dropped& dropped);
  static float currentGainLocked(const Channel& ch);
  // Audio-thread helpers.
  void mixChannel(Channel& ch, float* out, int64_t frames);
  void endPlay(Channel& ch, bool completed, int64_t at);

  MixerConfig config_;
  mutable std::mutex mutex_;
  std::array<Channel, channelCount> channels_;
  int reserved_ = 0;
  uint64_t nextPlayId_ = 1;
  int64_t renderedFrames_ = 0;
  int64_t underruns_ = 0;
  SoftLimiter limiter_;
  std::vector<Pending> pending_;  // event thread, under `mutex_`
  std::unique_ptr<audio_detail::StreamWorker> worker_;
  std::map<std::string, DecodedSound, std::less<>> held_;  // event thread; keys normalised paths
};

}  // namespace engine
