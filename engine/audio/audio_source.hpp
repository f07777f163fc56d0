#pragma once
// A loaded sound or an opened stream: the handle that callers keep and hand to the mixer.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace audio_detail {
struct SourceData;
}

/// A sound decoded whole into memory, or a stream decoded while it plays. Copies share one source.
/// An empty handle (failed load, or released) plays nothing. Event thread only.
class AudioSource {
 public:
  AudioSource() = default;

  /// True while the source is loaded and not released.
  bool valid() const;
  explicit operator bool() const { return valid(); }
  /// True for a stream (decoded ahead while it plays), false for a whole sound.
  bool isStream() const;
  /// Length of one pass in device frames (for an MP3 stream an estimate from the file header).
  int64_t frames() const;
  /// Length of one pass in milliseconds at the device rate.
  double durationMs() const;
  /// The file it was loaded from (or the name given to a synthetic sound).
  const std::string& name() const;

 private:
  friend class Mixer;
  explicit AudioSource(std::shared_ptr<audio_detail::SourceData> data) : data_(std::move(data)) {}
  std::shared_ptr<audio_detail::SourceData> data_;
};

}  // namespace engine
