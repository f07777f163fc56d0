/*
 * Turns an instrument entry and a note number from 1 to 9 into a frame name, a scale, a sound key
 * and a position, all from one constant table. An entry is found by its icon and then handed to
 * the other functions, which keep no state between calls. Picture and ribbon names go through one
 * variant rule, so a bell and its ribbon carry the same number. The list of sound files spells out
 * its own prefixes, and these must match the table's sound prefixes for a note to find its sound.
 */
#include "app/song2/song2Instruments.hpp"

#include "app/libs/globals.hpp"

namespace app::song2 {

namespace {

using hk = hangKind;

}  // namespace

// Placements are fractions of the safe width (x) and of the visible height (y) for the
// instruments on strings; the decoration's are offsets in content units from the top centre.
const std::array<instrumentEntry, 16> instrumentTable{{
    {.icon = "angel", .imagePrefix = "angel", .soundPrefix = "angel", .loop = true, .hangs = hk::string,
     .posX = {0.069f, 0.198f, 0.304f, 0.387f, 0.512f, 0.617f, 0.706f, 0.833f, 0.944f},
     .posY = {0.813f, 0.688f, 0.603f, 0.797f, 0.669f, 0.584f, 0.788f, 0.65f, 0.55f}},
    {.icon = "banjo", .imagePrefix = "banjo", .soundPrefix = "banjo", .hangs = hk::stringWithOffsets,
     .posX = {0.066f, 0.174f, 0.269f, 0.396f, 0.501f, 0.6f, 0.721f, 0.839f, 0.936f},
     .posY = {0.761f, 0.636f, 0.738f, 0.772f, 0.645f, 0.739f, 0.772f, 0.639f, 0.741f},
     .lineX = {-20, 6, -1, -20, 6, -1, -20, 6, -1},
     .lineY = {10, 48, 21, 10, 48, 21, 10, 48, 21}},
    {.icon = "bells", .imagePrefix = "bell", .soundPrefix = "bells", .hangs = hk::ribbon,
     .posX = {0.072f, 0.178f, 0.276f, 0.402f, 0.501f, 0.599f, 0.727f, 0.831f, 0.932f},
     .lineX = {-4, -2, -3, -4, -2, -3, -4, -2, -3},
     .lineY = {8, -13, -13, 8, -13, -13, 8, -13, -13}},
    {.icon = "bongo", .imagePrefix = "bongo", .soundPrefix = "bongo", .hangs = hk::string,
     .posX = {0.071f, 0.175f, 0.258f, 0.397f, 0.496f, 0.584f, 0.72f, 0.836f, 0.929f},
     .posY = {0.7f, 0.603f, 0.744f, 0.699f, 0.611f, 0.751f, 0.699f, 0.618f, 0.747f}},
    {.icon = "candycane", .imagePrefix = "candycane", .soundPrefix = "candy", .hangs = hk::stringWithOffsets,
     .posX = {0.077f, 0.185f, 0.287f, 0.408f, 0.504f, 0.596f, 0.717f, 0.821f, 0.915f},
     .posY = {0.809f, 0.891f, 0.809f, 0.819f, 0.897f, 0.806f, 0.813f, 0.891f, 0.809f},
     .lineX = {2, -8, -12, 2, -6, -13, 2, -7, -15},
     .lineY = {132, 142, 114, 123, 124, 88, 107, 117, 85}},
    {.icon = "cats", .imagePrefix = "cat", .soundPrefix = "cat", .hangs = hk::string,
     .posX = {0.081f, 0.206f, 0.273f, 0.412f, 0.529f, 0.6f, 0.731f, 0.862f, 0.915f},
     .posY = {0.653f, 0.819f, 0.628f, 0.747f, 0.869f, 0.625f, 0.759f, 0.85f, 0.663f}},
    {.icon = "chimes", .imagePrefix = "chime", .variants = 9, .soundPrefix = "chimes", .hangs = hk::string,
     .posX = {0.062f, 0.171f, 0.292f, 0.402f, 0.515f, 0.621f, 0.735f, 0.84f, 0.935f},
     .posY = {0.659f, 0.681f, 0.691f, 0.709f, 0.722f, 0.738f, 0.744f, 0.756f, 0.772f}},
    {.icon = "decoration", .imagePrefix = "decoration", .soundPrefix = "sleighbells", .hangs = hk::garland,
     .posX = {444, 340, 233, 109, 4, -101, -231, -336, -438},
     .posY = {-51, -87, -59, -61, -85, -59, -67, -87, -57}},
    {.icon = "dogs", .imagePrefix = "dog", .soundPrefix = "dog", .hangs = hk::string,
     .posX = {0.083f, 0.202f, 0.275f, 0.392f, 0.519f, 0.604f, 0.729f, 0.854f, 0.917f},
     .posY = {0.663f, 0.835f, 0.597f, 0.731f, 0.863f, 0.628f, 0.759f, 0.866f, 0.666f}},
    {.icon = "harps", .imagePrefix = "harp", .soundPrefix = "harp", .hangs = hk::stringWithOffsets,
     .posX = {0.081f, 0.195f, 0.285f, 0.406f, 0.519f, 0.603f, 0.73f, 0.846f, 0.928f},
     .posY = {0.695f, 0.811f, 0.639f, 0.709f, 0.828f, 0.648f, 0.714f, 0.834f, 0.658f},
     .lineX = {-26, 1, 7, -21, 1, 5, -22, 2, 6},
     .lineY = {73, 58, 77, 71, 53, 72, 66, 46, 61}},
    {.icon = "piano", .imagePrefix = "piano", .variants = 2, .soundPrefix = "piano", .hangs = hk::string,
     .posX = {0.081f, 0.19f, 0.3f, 0.404f, 0.506f, 0.633f, 0.742f, 0.846f, 0.937f},
     .posY = {0.681f, 0.75f, 0.647f, 0.753f, 0.653f, 0.688f, 0.763f, 0.644f, 0.725f},
     .imgIdx = std::array<int, 9>{1, 1, 2, 2, 1, 1, 2, 2, 1}},
    {.icon = "santa", .imagePrefix = "santa", .soundPrefix = "santa", .hangs = hk::string,
     .posX = {0.067f, 0.179f, 0.265f, 0.398f, 0.517f, 0.592f, 0.721f, 0.848f, 0.923f},
     .posY = {0.731f, 0.506f, 0.769f, 0.697f, 0.494f, 0.791f, 0.672f, 0.469f, 0.753f}},
    {.icon = "stars", .imagePrefix = "star", .soundPrefix = "star", .hangs = hk::string,
     .posX = {0.089f, 0.22f, 0.272f, 0.405f, 0.543f, 0.592f, 0.726f, 0.855f, 0.902f},
     .posY = {0.773f, 0.845f, 0.617f, 0.78f, 0.844f, 0.625f, 0.781f, 0.842f, 0.619f}},
    {.icon = "trumpet", .imagePrefix = "trumpet", .soundPrefix = "trumpet", .loop = true,
     .hangs = hk::stringWithOffsets,
     .posX = {0.072f, 0.156f, 0.287f, 0.396f, 0.486f, 0.621f, 0.73f, 0.822f, 0.951f},
     .posY = {0.808f, 0.894f, 0.805f, 0.825f, 0.895f, 0.816f, 0.838f, 0.897f, 0.819f},
     .lineX = {28, -32, 33, 28, -33, 34, 28, -33, 33},
     .lineY = {142, 132, 98, 139, 129, 95, 139, 131, 98}},
    {.icon = "violin", .imagePrefix = "violin", .soundPrefix = "violin", .loop = true,
     .hangs = hk::stringWithOffsets,
     .posX = {0.059f, 0.165f, 0.276f, 0.392f, 0.498f, 0.607f, 0.723f, 0.828f, 0.939f},
     .posY = {0.881f, 0.758f, 0.903f, 0.886f, 0.755f, 0.905f, 0.886f, 0.764f, 0.902f},
     .lineX = {-2, 0, 4, -2, 0, 4, -2, 0, 4},
     .lineY = {145, 155, 136, 145, 155, 136, 145, 155, 136}},
    {.icon = "xylophone", .imagePrefix = "xylophone", .variants = 9, .soundPrefix = "xylophone",
     .hangs = hk::string,
     .posX = {0.076f, 0.19f, 0.304f, 0.403f, 0.525f, 0.623f, 0.726f, 0.826f, 0.93f},
     .posY = {0.677f, 0.688f, 0.705f, 0.702f, 0.725f, 0.728f, 0.738f, 0.733f, 0.741f},
     .noScale = true},
}};

// Matches the whole icon name, case included, and not the picture or sound prefix: "bells" finds
// an entry, "bell" gives null. The pointer leads into the constant table, so the caller neither
// owns nor frees it.
const instrumentEntry* findInstrument(std::string_view icon) {
  for (const auto& entry : instrumentTable)
    if (entry.icon == icon) return &entry;
  return nullptr;
}

int pictureVariant(const instrumentEntry& entry, int n) {
  // The list is indexed from 0 and the notes count from 1: the piano's note 3 reads element 2 and
  // gets variant 2.
  if (entry.imgIdx) return (*entry.imgIdx)[static_cast<size_t>(n - 1)];
  // Shifting to 0 before the remainder and back afterwards keeps the result within 1 to variants.
  // With 3 variants note 4 gives 3 % 3 + 1 = 1; with 9 variants each note has its own picture. An
  // entry's variants must not be 0.
  return (n - 1) % entry.variants + 1;
}

// Built on imagePrefix, which can differ from the icon: note 6 of "cats" has variant 5 % 3 + 1 = 3
// and gives "cat-3".
std::string pictureFrame(const instrumentEntry& entry, int n) {
  return std::string(entry.imagePrefix) + "-" + std::to_string(pictureVariant(entry, n));
}

float pictureScale(const instrumentEntry& entry, int n) {
  if (entry.noScale) return 0.5f;
  // Each step up in n takes 0.025 off the scale, so higher notes hang smaller: note 5 gets 0.5 ×
  // 1.2 = 0.6.
  return 0.5f * (1.45f - 0.05f * static_cast<float>(n));
}

// Must produce exactly the keys built in noteSoundFiles, because the scene stores its loaded
// sounds under those. The prefix is not the icon: "candycane" note 3 gives "candy3", and
// "decoration" note 1 gives "sleighbells1".
std::string noteSoundKey(const instrumentEntry& entry, int n) {
  return std::string(entry.soundPrefix) + std::to_string(n);
}

// Only the number comes from the entry, the name is fixed. For the bells, note 6 gives
// "bellRibbon-3", beside the picture "bell-3".
std::string ribbonFrame(const instrumentEntry& entry, int n) {
  return "bellRibbon-" + std::to_string(pictureVariant(entry, n));
}

// The meaning of posX and posY depends on how the entry hangs, so a table row cannot change its
// kind without new placements. n must be 1 to 9, as it indexes the nine values directly.
notePlace placeNote(const instrumentEntry& entry, int n, const ScreenFrame& frame) {
  const auto i = static_cast<size_t>(n - 1);
  switch (entry.hangs) {
    case hangKind::garland:
      // Both offsets are subtracted: a positive posX stands left of the centre and a negative posY
      // lies below the top edge. The decoration's note 1 (444, -51) lands at halfW - 444 and topY
      // + 51, note 9 at halfW + 438.
      return {.x = frame.halfW - entry.posX[i], .top = frame.topY - entry.posY[i]};
    case hangKind::ribbon:
      // A ribbon starts at the top edge itself, so posY is not read and the bells leave it out of
      // the table.
      return {.x = frame.safeLeftX + entry.posX[i] * (frame.safeRightX - frame.safeLeftX), .top = frame.topY};
    case hangKind::string:
    case hangKind::stringWithOffsets:
      // Both string kinds share the placement below; lineX and lineY do not move the note's group.
      // With no default case, the compiler can warn when a new kind is not handled here.
      break;
  }
  // The group's top lies above the visible top edge by posY of the screen's height. On a height of
  // 768, the angel's 0.813 for note 1 puts it about 624 units above topY.
  return {.x = frame.safeLeftX + entry.posX[i] * (frame.safeRightX - frame.safeLeftX),
          .top = frame.topY - entry.posY[i] * frame.physicalHeight};
}

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and later calls cost nothing.
const std::array<noteSoundFile, 144>& noteSoundFiles() {
  static const std::array<noteSoundFile, 144> files = [] {
    struct prefix {
      std::string_view name, ending;
    };
    // Angel, trumpet and violin loop while held: plain waves loop without a seam.
    constexpr std::array<prefix, 16> prefixes{{{"angel", ".wav"},
                                               {"banjo", ".mp3"},
                                               {"bells", ".mp3"},
                                               {"bongo", ".mp3"},
                                               {"candy", ".mp3"},
                                               {"cat", ".mp3"},
                                               {"chimes", ".mp3"},
                                               {"dog", ".mp3"},
                                               {"harp", ".mp3"},
                                               {"piano", ".mp3"},
                                               {"santa", ".mp3"},
                                               {"sleighbells", ".mp3"},
                                               {"trumpet", ".wav"},
                                               {"violin", ".wav"},
                                               {"xylophone", ".mp3"},
                                               {"star", ".mp3"}}};
    // The size is 16 prefixes × 9 notes and k is not checked against it, so a new prefix means
    // raising 144 here, in the return type and in the header.
    std::array<noteSoundFile, 144> out;
    size_t k = 0;
    for (const auto& p : prefixes)
      for (int n = 1; n <= 9; ++n) {
        // The key comes first because the file name is made from it: "angel1", then "angel1.wav".
        // Prefix number p (from 0) fills the places from 9p on, so "candy3" is at 4 × 9 + 2 = 38.
        out[k].key = std::string(p.name) + std::to_string(n);
        out[k].file = out[k].key + std::string(p.ending);
        ++k;
      }
    return out;
  }();
  return files;
}

}  // namespace app::song2
