#pragma once
// A captured mix or a sound file read for the end-to-end checks: mono samples and their level.

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace e2e {

struct Sound {
  std::vector<float> mono;
  int rate = 0;
  /// The file mixed down to mono; empty when it cannot be read.
  static Sound read(const std::string& path) {
    Sound s;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return s;
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    s.rate = info.samplerate;
    s.mono.resize(static_cast<size_t>(got));
    for (sf_count_t i = 0; i < got; ++i) {
      float sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += frames[static_cast<size_t>(i * info.channels + c)];
      s.mono[static_cast<size_t>(i)] = sum / static_cast<float>(info.channels);
    }
    return s;
  }
  /// RMS per 10 ms.
  std::vector<double> envelope() const {
    std::vector<double> e;
    const size_t step = static_cast<size_t>(rate / 100);
    for (size_t i = 0; i + step <= mono.size(); i += step) {
      double sum = 0;
      for (size_t k = i; k < i + step; ++k) sum += double(mono[k]) * mono[k];
      e.push_back(std::sqrt(sum / static_cast<double>(step)));
    }
    return e;
  }
};

}  // namespace e2e
