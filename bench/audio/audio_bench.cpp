// Audio costs, each beside the raw cost of the same work: mixing 32 voices against a plain float
// add loop over the same frames; decode speed of whole WAV and MP3 loads (with rate conversion);
// memory while a 200 s stream plays, which must stay flat.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"

namespace {

constexpr int rate = 48000;
constexpr int64_t block = 512;  // what the SDL device asks for per callback
constexpr int voices = 32;

std::filesystem::path benchFolder() {
  auto folder = std::filesystem::temp_directory_path() / "tinsel-bench-audio";
  std::filesystem::create_directories(folder);
  return folder;
}

// A quiet mono tone (so the limiter stays out of the way and the mix is the only work).
std::vector<float> tone(int64_t frames, int fileRate, double hz) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i)
    out[size_t(i)] = 0.02f * float(std::sin(2 * M_PI * hz * double(i) / fileRate));
  return out;
}

std::string writeFile(const std::string& name, int64_t frames, int fileRate, bool mp3) {
  const auto path = (benchFolder() / name).string();
  if (std::filesystem::exists(path)) return path;
  SF_INFO info{};
  info.samplerate = fileRate;
  info.channels = 2;
  info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  const auto mono = tone(fileRate, fileRate, 330);
  std::vector<float> stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  for (int64_t done = 0; done < frames; done += fileRate)
    sf_writef_float(file, stereo.data(), std::min<int64_t>(fileRate, frames - done));
  sf_close(file);
  return path;
}

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_Mix32Voices(benchmark::State& state) {
  engine::Mixer mixer({.sampleRate = rate});
  std::vector<engine::AudioSource> sounds;
  for (int v = 0; v < voices; ++v) {
    sounds.push_back(mixer.soundFromSamples("voice", tone(rate, rate, 200 + 20 * v), 1, rate));
    mixer.play(sounds.back(), {.loops = engine::Mixer::forever});
  }
  std::vector<float> out(block * 2);
  for (auto _ : state) {
    mixer.render(out.data(), block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * block * voices);
  state.counters["block_us_budget"] = 1e6 * double(block) / rate;
}
BENCHMARK(BM_Mix32Voices);

// The floor: the same 32 stereo buffers summed into one with a gain, nothing else.
void BM_RawFloatAdd32Voices(benchmark::State& state) {
  std::vector<std::vector<float>> buffers(voices, std::vector<float>(rate * 2, 0.01f));
  std::vector<float> out(block * 2);
  int64_t cursor = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    float* __restrict sum = out.data();
    for (auto& buffer : buffers) {
      const float* __restrict in = buffer.data() + cursor * 2;
      for (int64_t i = 0; i < block * 2; ++i) sum[i] += in[i] * 0.9f;
    }
    cursor = (cursor + block) % (rate - block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * block * voices);
}
BENCHMARK(BM_RawFloatAdd32Voices);

// Whole loads of 10 s of stereo at 44.1 kHz, into a 44.1 kHz mixer (no conversion, the app's case)
// and into a 48 kHz one (one-time rate conversion).
void BM_DecodeWhole(benchmark::State& state) {
  const bool mp3 = state.range(0) == 1;
  const int deviceRate = int(state.range(1));
  const int fileRate = 44100;
  const auto path = writeFile(mp3 ? "ten.mp3" : "ten.wav", 10 * fileRate, fileRate, mp3);
  engine::Mixer mixer({.sampleRate = deviceRate});
  for (auto _ : state) {
    auto sound = mixer.loadSound(path);
    benchmark::DoNotOptimize(sound.frames());
  }
  state.SetLabel(std::string(mp3 ? "mp3" : "wav") + (deviceRate == fileRate ? " 44.1k" : " 44.1k -> 48k"));
  state.counters["audio_s_per_s"] =
      benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeWhole)->ArgsProduct({{0, 1}, {44100, 48000}})->Unit(benchmark::kMillisecond);

// A 200 s song streamed through the null device: resident memory is sampled every 10 s of audio.
void BM_Stream200sResidentMemory(benchmark::State& state) {
  const int fileRate = 44100;
  const auto path = writeFile("long.mp3", 200 * fileRate, fileRate, true);
  for (auto _ : state) {
    engine::Mixer mixer({.sampleRate = rate});
    engine::NullAudioDevice device(rate);
    device.start(mixer);
    auto song = mixer.openStream(path);
    mixer.play(song);
    device.pull(rate);  // one second in: everything is set up
    const long start = residentKilobytes();
    long peak = start;
    for (int second = 1; second < 200 && mixer.isChannelPlaying(1); second += 10) {
      device.pull(int64_t(rate) * 10);
      peak = std::max(peak, residentKilobytes());
      if (std::getenv("BENCH_AUDIO_RSS_SERIES"))
        std::fprintf(stderr, "rss at %d s: %ld kB\n", second + 10, residentKilobytes());
    }
    state.counters["rss_start_kB"] = double(start);
    state.counters["rss_peak_kB"] = double(peak);
    state.counters["rss_growth_kB"] = double(peak - start);
    state.counters["decoded_song_kB"] = double(song.frames()) * 2 * sizeof(float) / 1024;
    state.counters["underruns"] = double(mixer.streamUnderruns());
    device.stop();
  }
}
BENCHMARK(BM_Stream200sResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
