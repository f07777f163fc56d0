#pragma once
// Internal: what an AudioSource points at. The audio thread reads these through plain pointers;
// only the event thread (and the stream worker) owns references, so nothing is freed while mixing.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio_detail {

struct SourceData {
  enum class Kind { sound, stream };
  SourceData(Kind k, std::string n, int r) : kind(k), name(std::move(n)), sampleRate(r) {}
  virtual ~SourceData() = default;
  SourceData(const SourceData&) = delete;
  SourceData& operator=(const SourceData&) = delete;

  const Kind kind;
  const std::string name;
  const int sampleRate;    // device rate the frames are at
  int64_t passFrames = 0;  // frames of one pass (estimate for streams)
  bool released = false;   // event thread only
};

/// A whole sound: interleaved stereo float frames at the device rate.
struct SoundData final : SourceData {
  SoundData(std::string n, int r, std::vector<float> stereo)
      : SourceData(Kind::sound, std::move(n), r), samples(std::move(stereo)) {
    passFrames = static_cast<int64_t>(samples.size() / 2);
  }
  std::vector<float> samples;
};

}  // namespace engine::audio_detail
