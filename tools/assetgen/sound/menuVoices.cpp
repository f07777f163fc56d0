// Santa's nine voice clips, shared by the menu, the band (santas passing by) and the gift scene
// (the sleigh): a deep, slow, warm "Ho ho ho" voice.

#include <array>
#include <string>

#include "sound/common.hpp"
#include "sound/voices.hpp"

namespace assetgen::sound {
namespace {

constexpr std::array<const char*, 9> kSantaLines = {
    "Ho, ho, ho!",
    "Merry Christmas!",
    "Ho, ho, ho! Merry Christmas!",
    "Happy holidays!",
    "Ho, ho! What a lovely day!",
    "Have you been good this year?",
    "Ho, ho, ho! Off we go!",
    "Merry Christmas to all!",
    "Ho, ho! Hello there!",
};

void buildSantaVoices(const Context& context) {
  for (std::size_t i = 0; i < kSantaLines.size(); ++i)
    saveSound(context, "menu/voice/santa-" + std::to_string(i + 1) + ".mp3", santaSays(kSantaLines[i]),
              Loudness::Voice);
}

ASSETGEN_FAMILY({.name = "sound-santa-voices",
                 .sources = soundSources({"menuVoices.cpp", "voices.hpp", "voices.cpp"}),
                 .build = buildSantaVoices});

}  // namespace
}  // namespace assetgen::sound
