/*
 * Turns text into mono audio by driving espeak-ng's global state under one mutex. The engine
 * starts on first use, the voice and its parameters are set again on every call, and a callback
 * gathers the speech into a shared buffer. That buffer is swapped out before the lock is released,
 * so scaling and resampling work on local data.
 */
#include "sound/kit/speech.hpp"

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen::sound {

namespace {

std::mutex& speechMutex() {
  static std::mutex m;
  return m;
}

std::vector<short>& collected() {
  static std::vector<short> samples;
  return samples;
}

// May run several times per line, so it appends; returning 0 tells espeak-ng to carry on.
int collect(short* wave, int count, espeak_EVENT*) {
  if (wave && count > 0) collected().insert(collected().end(), wave, wave + count);
  return 0;
}

// If the initialiser throws, the static stays unset and the next call tries again. Callers must
// hold speechMutex().
int startEspeak() {
  static int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r <= 0) throw std::runtime_error("cannot start espeak-ng");
    espeak_SetSynthCallback(collect);
    return r;
  }();
  return rate;
}

}  // namespace

Audio speak(std::string_view text, const Voice& voice) {
  std::vector<short> raw;
  int rate = 0;
  {
    std::lock_guard lock(speechMutex());
    rate = startEspeak();
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK)
      throw std::runtime_error("espeak-ng has no voice " + voice.name);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakWORDGAP, voice.wordGap, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    // Drops samples that an earlier call may have left behind by throwing before its swap.
    collected().clear();
    const std::string line(text);
    unsigned flags = espeakCHARS_UTF8;
    if (!line.empty() && line.front() == '<') flags |= espeakSSML;
    if (espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr) != EE_OK)
      throw std::runtime_error("espeak-ng failed on \"" + line + "\"");
    espeak_Synchronize();
    raw.swap(collected());
  }
  std::vector<float> values(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) values[i] = static_cast<float>(raw[i]) / 32768.0f;
  Audio spoken = monoOf(std::move(values));
  // From espeak's own rate to ours, with the voice's speed change folded into the same step.
  return changeSpeed(spoken, static_cast<double>(rate) / kSampleRate * voice.speed);
}

}  // namespace assetgen::sound
