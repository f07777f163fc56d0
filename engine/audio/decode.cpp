#include "engine/audio/decode.hpp"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <numeric>

namespace engine::audio_detail {
namespace {
// libsndfile writes the reason of a failed open into buffers of its own shared by every thread:
// opens from several decoding workers at once take turns.
SNDFILE* openForReading(const std::string& path, SF_INFO& info) {
  static std::mutex opening;
  std::lock_guard lock(opening);
  return sf_open(path.c_str(), SFM_READ, &info);
}
}  // namespace

std::unique_ptr<SoundFileReader> SoundFileReader::open(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = openForReading(path, info);
  if (!file) {
    // libsndfile's own reason for a file it cannot parse reads as if the file were missing.
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    error = type == std::filesystem::file_type::regular     ? "not a readable WAV or MP3 file"
            : type == std::filesystem::file_type::directory ? "a folder, not a sound file"
            : type == std::filesystem::file_type::not_found ? "no such file"
                                                            : "not a regular file";
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    error = "no audio channels";
    return nullptr;
  }
  if (info.samplerate < kLowestSampleRate || info.samplerate > kHighestSampleRate) {
    // The rate converter cannot go further than 256 times up or down: a stream of such a file
    // would never produce a frame, and its worker would read it round and round.
    sf_close(file);
    error = "a sample rate of " + std::to_string(info.samplerate) + " Hz (sounds are played from " +
            std::to_string(kLowestSampleRate) + " to " + std::to_string(kHighestSampleRate) + " Hz)";
    return nullptr;
  }
  std::unique_ptr<SoundFileReader> reader(new SoundFileReader());
  reader->path_ = path;
  reader->file_ = file;
  reader->channels_ = info.channels;
  reader->rate_ = info.samplerate;
  // Formats that cannot tell their length say SF_COUNT_MAX: that is "unknown", not a count.
  reader->frames_ = info.frames >= 0 && info.frames < SF_COUNT_MAX ? info.frames : 0;
  return reader;
}

SoundFileReader::~SoundFileReader() {
  if (file_) sf_close(file_);
}

int64_t SoundFileReader::read(float* stereo, int64_t frames) {
  if (!file_) return 0;
  if (channels_ == 2) return std::max<int64_t>(0, sf_readf_float(file_, stereo, frames));
  scratch_.resize(static_cast<size_t>(frames * channels_));
  const int64_t got = std::max<int64_t>(0, sf_readf_float(file_, scratch_.data(), frames));
  for (int64_t i = 0; i < got; ++i) {
    const float* frame = &scratch_[static_cast<size_t>(i * channels_)];
    stereo[2 * i] = frame[0];
    stereo[2 * i + 1] = channels_ == 1 ? frame[0] : frame[1];
  }
  return got;
}

bool SoundFileReader::seekToStart() {
  // Opening the file again rather than seeking: MP3 decoders do not come back to the very same
  // samples after a seek, and a rewound stream must start exactly as it did the first time.
  if (file_) sf_close(file_);
  SF_INFO info{};
  file_ = openForReading(path_, info);
  return file_ != nullptr;
}

Resampler::Resampler(int fromRate, int toRate, bool fast) : ratio_(double(toRate) / double(fromRate)) {
  if (fromRate == toRate) return;
  int err = 0;
  state_ = src_new(fast ? SRC_SINC_FASTEST : SRC_SINC_MEDIUM_QUALITY, 2, &err);
  if (!state_) state_ = src_new(SRC_LINEAR, 2, &err);
}

Resampler::~Resampler() {
  if (state_) src_delete(state_);
}

Resampler::Result Resampler::process(const float* in, int64_t inFrames, float* out, int64_t outCapacity,
                                     bool endOfInput) {
  if (!state_) {
    const int64_t n = std::min(inFrames, outCapacity);
    std::copy(in, in + 2 * n, out);
    return {n, n};
  }
  SRC_DATA data{};
  data.data_in = in;
  data.data_out = out;
  data.input_frames = static_cast<long>(inFrames);
  data.output_frames = static_cast<long>(outCapacity);
  data.end_of_input = endOfInput ? 1 : 0;
  data.src_ratio = ratio_;
  if (src_process(state_, &data) != 0) return {inFrames, 0};
  return {data.input_frames_used, data.output_frames_gen};
}

void Resampler::reset() {
  if (state_) src_reset(state_);
}

std::optional<std::vector<float>> decodeWholeFile(const std::string& path, int deviceRate,
                                                  std::string& error) {
  auto reader = SoundFileReader::open(path, error);
  if (!reader) return std::nullopt;
  constexpr int64_t chunk = 8192;
  std::vector<float> decoded;
  // The header's count is a promise the file may break: room for a few minutes at most, the rest
  // as it comes.
  constexpr int64_t mostFramesReserved = int64_t{1} << 24;
  decoded.reserve(static_cast<size_t>(std::min(reader->frames(), mostFramesReserved) * 2));
  std::vector<float> block(chunk * 2);
  while (int64_t got = reader->read(block.data(), chunk))
    decoded.insert(decoded.end(), block.begin(), block.begin() + got * 2);
  if (decoded.empty()) {
    error = "no audio frames";
    return std::nullopt;
  }
  auto converted = convertRate(std::move(decoded), reader->sampleRate(), deviceRate);
  if (converted.empty()) {
    error = "no audio frames after rate conversion";
    return std::nullopt;
  }
  return converted;
}

std::vector<float> convertRate(std::vector<float> stereo, int fromRate, int toRate) {
  if (fromRate == toRate || stereo.size() < 2) return stereo;
  // The sound is converted as one turn of a loop: its end leads into its start and its start
  // follows its end. Converted on its own, the filter would see silence on both sides, and a looped
  // sound would dip and tick at every seam; sounds that are silent at their ends come out the same.
  const int64_t frames = static_cast<int64_t>(stereo.size() / 2);
  Resampler resampler(fromRate, toRate, true);
  const double ratio = resampler.ratio();
  const int64_t outFrames = std::max<int64_t>(1, std::llround(double(frames) * ratio));
  // Wrapped frames before and after: beyond the filter's reach, even when shrinking the rate, and
  // a whole number of rate-ratio periods where that is short, so the cut falls on a whole frame.
  const int64_t reach = static_cast<int64_t>(std::ceil(256.0 / std::min(ratio, 1.0)));
  const int64_t period = fromRate / std::gcd(fromRate, toRate);
  const int64_t pad = period <= 4096 ? (reach + period - 1) / period * period : reach;
  std::vector<float> wrapped(static_cast<size_t>((frames + 2 * pad) * 2));
  for (int64_t i = 0; i < frames + 2 * pad; ++i) {
    const int64_t from = ((i - pad) % frames + frames) % frames;
    wrapped[size_t(2 * i)] = stereo[size_t(2 * from)];
    wrapped[size_t(2 * i + 1)] = stereo[size_t(2 * from + 1)];
  }
  const int64_t inFrames = frames + 2 * pad;
  std::vector<float> converted(static_cast<size_t>(std::ceil(double(inFrames) * ratio) + 64) * 2);
  int64_t used = 0, produced = 0;
  while (true) {
    const auto r =
        resampler.process(wrapped.data() + used * 2, inFrames - used, converted.data() + produced * 2,
                          static_cast<int64_t>(converted.size() / 2) - produced, true);
    used += r.used;
    produced += r.produced;
    if (r.produced == 0) break;
    if (produced * 2 == static_cast<int64_t>(converted.size())) converted.resize(converted.size() + 4096);
  }
  const int64_t start = std::llround(double(pad) * ratio);
  if (produced < start + outFrames) return {};
  return {converted.begin() + start * 2, converted.begin() + (start + outFrames) * 2};
}

}  // namespace engine::audio_detail
