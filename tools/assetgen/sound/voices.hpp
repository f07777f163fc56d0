#pragma once
// The spoken voices of the app: Santa, the snowmen and the bright prompt voice of the hints.

#include <string_view>

#include "sound/kit/audio.hpp"

namespace assetgen::sound {

/// Santa speaking `text`: espeak-ng, deep and slow, warmed (body boosted, hiss rolled off).
Audio santaSays(std::string_view text);

/// A snowman speaking `text`: round and jolly, between Santa and the prompts.
Audio snowmanSays(std::string_view text);

/// A bright, friendly prompt voice ("Press here!"), for the spoken hints of the scenes.
Audio promptSays(std::string_view text);

/// Takes espeak's edge off a voice: a little more body around 220 Hz, less hiss above 6 kHz.
Audio warmed(const Audio& voice);

}  // namespace assetgen::sound
