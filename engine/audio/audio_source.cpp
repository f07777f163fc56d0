/*
 * Answers are read from the shared data at each call, so a release shows in every copy of the
 * handle.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/source_data.hpp"

namespace engine {

bool AudioSource::valid() const {
  return data_ && !data_->released;
}

bool AudioSource::isStream() const {
  return valid() && data_->kind == audio_detail::SourceData::Kind::stream;
}

int64_t AudioSource::frames() const {
  return valid() ? data_->passFrames : 0;
}

double AudioSource::durationMs() const {
  return valid() ? 1000.0 * double(data_->passFrames) / double(data_->sampleRate) : 0.0;
}

// Tests the pointer rather than valid(), so a released source still answers with its stored name.
const std::string& AudioSource::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

}  // namespace engine
