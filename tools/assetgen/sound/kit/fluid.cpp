#include "sound/kit/fluid.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace assetgen::sound {

void Score::program(int channel, int program, int bank) {
  programs_.push_back({channel, program, bank});
}

void Score::note(double start, double length, int channel, int key, int velocity) {
  if (key < 0 || key > 127) return;
  velocity = std::clamp(velocity, 1, 127);
  events_.push_back({start, order_++, 3, channel, key, velocity});
  events_.push_back({start + length, order_++, 0, channel, key, 0});
  end_ = std::max(end_, start + length);
}

void Score::control(double time, int channel, int number, int value) {
  events_.push_back({time, order_++, 1, channel, number, std::clamp(value, 0, 127)});
}

void Score::bend(double time, int channel, int value) {
  events_.push_back({time, order_++, 2, channel, std::clamp(value, -8192, 8191), 0});
}

namespace {

struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

void quietLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The sound font's harmless warnings (unused generators, ...) would bury the studio's progress.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  });
}

// A synthesiser with the sound font loaded. Every render gets a fresh one: a synthesiser carries
// state from one render to the next that no reset clears, so a note would come out a little
// differently depending on what its thread rendered before. Later loads share FluidSynth's sample
// cache, so a fresh one costs the font's tables, not its samples.
struct Engine {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
  int font = -1;

  Engine() : settings(new_fluid_settings()) {
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    synth.reset(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("cannot start FluidSynth");
    font = fluid_synth_sfload(synth.get(), kSoundFont, 1);
    if (font < 0) throw std::runtime_error(std::string("cannot load sound font ") + kSoundFont);
  }
};

// The first load fills FluidSynth's sample cache; done once, alone, and kept for the whole run, so
// that the renders' own loads, side by side, only share it (loads racing to fill it could differ).
void warmSampleCache() {
  static std::once_flag once;
  std::call_once(once, [] { static Engine keeper; });
}

}  // namespace

Audio render(const Score& score, const RenderOptions& options) {
  quietLogs();
  warmSampleCache();
  Engine e;
  fluid_synth_t* synth = e.synth.get();
  fluid_synth_reverb_on(synth, -1, options.reverb > 0 ? 1 : 0);
  fluid_synth_chorus_on(synth, -1, options.chorus > 0 ? 1 : 0);
  if (options.reverb > 0) {
    fluid_synth_set_reverb_group_roomsize(synth, -1, options.roomSize);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.4);
    fluid_synth_set_reverb_group_width(synth, -1, 0.8);
    fluid_synth_set_reverb_group_level(synth, -1, options.reverb);
  }
  if (options.chorus > 0) fluid_synth_set_chorus_group_level(synth, -1, options.chorus);
  for (const auto& p : score.programs()) {
    const int bank = p.channel == kDrums ? 128 : p.bank;
    fluid_synth_program_select(synth, p.channel, e.font, static_cast<unsigned>(bank),
                               static_cast<unsigned>(p.program));
  }

  std::vector<Score::Event> events = score.events();
  std::sort(events.begin(), events.end(), [](const Score::Event& a, const Score::Event& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.type != b.type) return a.type < b.type;
    return a.order < b.order;
  });

  const std::size_t total = framesFor(score.end() + options.tail);
  std::vector<float> left(total), right(total);
  std::size_t done = 0;
  auto renderTo = [&](std::size_t frame) {
    frame = std::min(frame, total);
    while (done < frame) {
      const int chunk = static_cast<int>(std::min<std::size_t>(frame - done, 4096));
      fluid_synth_write_float(synth, chunk, left.data() + done, 0, 1, right.data() + done, 0, 1);
      done += static_cast<std::size_t>(chunk);
    }
  };
  for (const auto& e : events) {
    renderTo(framesFor(std::max(0.0, e.time)));
    switch (e.type) {
      case 0:
        fluid_synth_noteoff(synth, e.channel, e.a);
        break;
      case 1:
        fluid_synth_cc(synth, e.channel, e.a, e.b);
        break;
      case 2:
        fluid_synth_pitch_bend(synth, e.channel, e.a + 8192);
        break;
      case 3:
        fluid_synth_noteon(synth, e.channel, e.a, e.b);
        break;
    }
  }
  renderTo(total);

  Audio out;
  out.channels = 2;
  out.samples.resize(total * 2);
  for (std::size_t f = 0; f < total; ++f) {
    out.samples[2 * f] = left[f];
    out.samples[2 * f + 1] = right[f];
  }
  return out;
}

}  // namespace assetgen::sound
