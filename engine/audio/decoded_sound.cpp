/*
 * Runs the whole-file decoder and returns its outcome as one record, where a failure leaves the
 * reason and no frames.
 */
#include "engine/audio/decoded_sound.hpp"

#include "engine/audio/decode.hpp"

namespace engine {

DecodedSound decodeSound(const std::string& path, int sampleRate) {
  DecodedSound decoded{.path = path, .sampleRate = sampleRate, .stereo = {}, .error = {}};
  if (auto samples = audio_detail::decodeWholeFile(path, sampleRate, decoded.error))
    decoded.stereo = std::move(*samples);
  return decoded;
}

}  // namespace engine
