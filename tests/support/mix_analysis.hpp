#pragma once
// What the end-to-end checks read from a captured mix: a sound file as one mono track, its
// loudness every 10 ms, and where a known sound's loudness shape turns up in it.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mix_analysis {

struct Sound {
  std::vector<float> mono;
  int rate = 0;
  /// Reads a WAV or MP3 file, its channels averaged; empty when it cannot be read.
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
    for (size_t i = 0; step > 0 && i + step <= mono.size(); i += step) {
      double sum = 0;
      for (size_t k = i; k < i + step; ++k) sum += double(mono[k]) * mono[k];
      e.push_back(std::sqrt(sum / static_cast<double>(step)));
    }
    return e;
  }
};

/// The RMS of an envelope's frames [from, to).
inline double rms(const std::vector<double>& e, long from, long to) {
  from = std::max(0L, from);
  to = std::min(static_cast<long>(e.size()), to);
  if (to <= from) return 0;
  double sum = 0;
  for (long i = from; i < to; ++i) sum += e[static_cast<size_t>(i)] * e[static_cast<size_t>(i)];
  return std::sqrt(sum / static_cast<double>(to - from));
}

/// Correlation of a[aFrom .. aFrom + n) with b[bFrom .. bFrom + n); -1 when either runs out.
inline double correlation(const std::vector<double>& a, long aFrom, const std::vector<double>& b, long bFrom,
                          long n) {
  if (aFrom < 0 || bFrom < 0 || aFrom + n > static_cast<long>(a.size()) ||
      bFrom + n > static_cast<long>(b.size()))
    return -1;
  double ma = 0, mb = 0;
  for (long i = 0; i < n; ++i) {
    ma += a[static_cast<size_t>(aFrom + i)];
    mb += b[static_cast<size_t>(bFrom + i)];
  }
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double sab = 0, saa = 0, sbb = 0;
  for (long i = 0; i < n; ++i) {
    const double da = a[static_cast<size_t>(aFrom + i)] - ma, db = b[static_cast<size_t>(bFrom + i)] - mb;
    sab += da * db;
    saa += da * da;
    sbb += db * db;
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

/// The offset (10 ms frames) in [from, to] where `b`'s first `n` frames match `a` best.
inline std::pair<long, double> bestMatch(const std::vector<double>& a, const std::vector<double>& b, long from,
                                         long to, long n) {
  std::pair<long, double> best{from, -1};
  for (long offset = from; offset <= to; ++offset) {
    const double c = correlation(a, offset, b, 0, n);
    if (c > best.second) best = {offset, c};
  }
  return best;
}

}  // namespace mix_analysis
