#pragma once
// The band's instrument table: the sixteen instruments of the strip in strip order, with the
// pictures, sounds and placements of their nine notes, and the rules that turn an entry and a note
// number into a picture, a size, a sound key and a place on the screen. Data and pure functions.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {
struct ScreenFrame;
}

namespace app::song2 {

/// What a note hangs from.
enum class hangKind {
  string,             ///< a plain string from above the top edge, fastened to the picture's centre
  stringWithOffsets,  ///< the same, fastened lineX left and lineY above the picture's centre
  ribbon,             ///< the bells: a ribbon picture from the top edge, drawn in front
  garland,            ///< the decoration: no string, the notes hang on one garland across the top
};

using noteValues = std::array<float, 9>;

struct instrumentEntry {
  std::string_view icon;         ///< the instrument's name and its frame in the icons sheet
  std::string_view imagePrefix;  ///< note pictures are imagePrefix + "-" + variant
  int variants = 3;              ///< how many pictures the notes share
  std::string_view soundPrefix;  ///< note n plays the sound keyed soundPrefix + n
  bool loop = false;             ///< sounds while held (and the picture rocks)
  hangKind hangs = hangKind::string;
  noteValues posX{}, posY{};                   ///< placement per note (fractions, or units for the garland)
  noteValues lineX{}, lineY{};                 ///< string offsets per note (zero where none)
  std::optional<std::array<int, 9>> imgIdx{};  ///< the piano's picture variant per note
  bool noScale = false;                        ///< the xylophone: every picture at scale 0.5
  bool isReady = true;                         ///< the strip switches only to a ready instrument
};

/// The sixteen instruments in strip order ("angel" first, "xylophone" last).
extern const std::array<instrumentEntry, 16> instrumentTable;
/// The entry whose icon is `icon`, or null.
const instrumentEntry* findInstrument(std::string_view icon);

/// The picture variant of note n (1 to 9): the piano's own list, else variants cycle 1, 2, 3, ...
int pictureVariant(const instrumentEntry& entry, int n);
/// The frame name of note n's picture ("banjo-2").
std::string pictureFrame(const instrumentEntry& entry, int n);
/// The scale of note n's picture: 0.5 × (1.45 − 0.05 n), from 0.700 down to 0.500; the xylophone 0.5.
float pictureScale(const instrumentEntry& entry, int n);
/// The note sound key of note n ("angel1").
std::string noteSoundKey(const instrumentEntry& entry, int n);
/// The frame name of the bells' ribbon of note n ("bellRibbon-2"), and the decoration's garland.
std::string ribbonFrame(const instrumentEntry& entry, int n);
inline constexpr std::string_view garlandFrame = "decorationRibbon";
/// The scale of ribbons and the garland.
inline constexpr float ribbonScale = 0.5f;

/// Where note n stands: its group's x (the centre of its bounds) and the y of its top edge.
struct notePlace {
  float x = 0, top = 0;
};
notePlace placeNote(const instrumentEntry& entry, int n, const ScreenFrame& frame);
/// One note sound file of the scene ("angel1.wav"): 16 prefixes × 9 notes.
struct noteSoundFile {
  std::string file;  ///< the file name in "song2/sfx"
  std::string key;   ///< the file name without its ending
};
/// The 144 note sound files, prefix by prefix in the order the scene loads them.
const std::array<noteSoundFile, 144>& noteSoundFiles();

}  // namespace app::song2
