#pragma once
// Internal: reading WAV/MP3 files through libsndfile as stereo float, and rate conversion through
// libsamplerate. Runs on the event thread (whole loads) or the stream worker, never on the audio thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;
typedef struct SRC_STATE_tag SRC_STATE;

namespace engine::audio_detail {

/// The sample rates a sound file may have: any device rate from 8 to 192 kHz can be reached from
/// them (the converter goes at most 256 times up or down).
inline constexpr int kLowestSampleRate = 1000;
inline constexpr int kHighestSampleRate = 768000;

/// An open sound file that yields interleaved stereo float frames (mono is doubled, extra channels dropped).
class SoundFileReader {
 public:
  /// Opens `path`; on failure (not a sound file, no channels, a sample rate outside the range
  /// above) returns null and puts the reason into `error`.
  static std::unique_ptr<SoundFileReader> open(const std::string& path, std::string& error);
  ~SoundFileReader();
  SoundFileReader(const SoundFileReader&) = delete;
  SoundFileReader& operator=(const SoundFileReader&) = delete;

  /// Reads up to `frames` frames into `stereo` (2 floats a frame); 0 at the end or on a read error.
  int64_t read(float* stereo, int64_t frames);
  /// Goes back to the first frame (reopens the file when the format cannot seek).
  bool seekToStart();
  int sampleRate() const { return rate_; }
  /// Frames in the file as the header tells (an estimate for MP3; 0 when the format cannot tell).
  int64_t frames() const { return frames_; }

 private:
  SoundFileReader() = default;
  std::string path_;
  SNDFILE* file_ = nullptr;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
  std::vector<float> scratch_;
};

/// Streaming stereo rate converter; passes frames through untouched when the rates match.
class Resampler {
 public:
  /// `fast` picks the cheapest sinc filter; otherwise the medium one.
  Resampler(int fromRate, int toRate, bool fast);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  struct Result {
    int64_t used = 0;
    int64_t produced = 0;
  };
  /// Converts up to `inFrames` into at most `outCapacity` frames; `endOfInput` flushes the tail.
  Result process(const float* in, int64_t inFrames, float* out, int64_t outCapacity, bool endOfInput);
  /// Forgets all history (before a new pass of the same file).
  void reset();
  bool passthrough() const { return state_ == nullptr; }
  double ratio() const { return ratio_; }

 private:
  SRC_STATE* state_ = nullptr;
  double ratio_ = 1.0;
};

/// Converts whole interleaved stereo frames from `fromRate` to `toRate` (the fastest sinc filter:
/// scenes load a hundred effects at once, and its quality is far beyond what a tablet speaker shows).
/// The result has round(frames · toRate / fromRate) frames and is converted as a loop, so that a
/// sound played with loops joins its end to its start without a seam.
std::vector<float> convertRate(std::vector<float> stereo, int fromRate, int toRate);

/// Decodes a whole file into stereo frames at `deviceRate`; nullopt (with `error`) on failure.
std::optional<std::vector<float>> decodeWholeFile(const std::string& path, int deviceRate,
                                                  std::string& error);

}  // namespace engine::audio_detail
