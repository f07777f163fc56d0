#include "sound/kit/audioFile.hpp"

#include <sndfile.h>

#include <stdexcept>
#include <string>

namespace assetgen::sound {

void writeAudio(const std::filesystem::path& path, const Audio& audio) {
  const std::string ext = path.extension().string();
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = audio.channels;
  if (ext == ".wav")
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  else if (ext == ".mp3")
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  else
    throw std::runtime_error("no sound format for " + path.string());
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  if (ext == ".mp3") {
    // Constant bit rate near the top of the range: effects are short and the songs are the
    // app's showpiece, so size matters less than a clean top end.
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
    double level = 0.25;  // 0 = best quality, 1 = smallest
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
  } else {
    // Float input beyond full scale must clip, not wrap.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const auto frames = static_cast<sf_count_t>(audio.frames());
  const sf_count_t written = sf_writef_float(file, audio.samples.data(), frames);
  sf_close(file);
  if (written != frames) throw std::runtime_error("short write to " + path.string());
}

Audio readAudio(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
  Audio audio;
  audio.channels = info.channels;
  audio.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_float(file, audio.samples.data(), info.frames);
  sf_close(file);
  setLength(audio, static_cast<std::size_t>(got));
  return audio;
}

}  // namespace assetgen::sound
