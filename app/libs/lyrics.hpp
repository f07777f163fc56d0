#pragma once
// The lyrics display: the words of the running song, one line at a time, in capitals of the
// bitmap font "FONT1" ("font/SmokyGlass_Big_Blue.png"), centred at the bottom of the screen. Each
// line replaces the previous one when its time has run out; the last line dissolves character by
// character. One display lives in the app context; each song scene sets it up again in create
// (init, scale, setLyrics), starts it with the music (startLyrics) and empties it when it leaves
// (cleanUp). Event thread only.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/libs/globals.hpp"
#include "app/songdata/songLyrics.hpp"
#include "engine/display/group.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/bitmap_text.hpp"
#include "engine/text/character_effect.hpp"

namespace app {

/// One line of a song and how long it stays, in ms. A blank (or empty) text shows nothing.
struct LyricsEntry {
  std::string text;
  int time = 0;
};

class lyrics {
 public:
  /// The name the font is registered under.
  static constexpr const char* fontName = "FONT1";
  /// The font image (its glyph descriptor lies beside it as ".json").
  static constexpr const char* fontImage = "font/SmokyGlass_Big_Blue.png";
  static constexpr float blankWidth = 25.0f;
  static constexpr float spacing = -4.0f;
  /// How far the comma and full stop sit lower, and the apostrophe higher, than the others.
  static constexpr float punctuationOffset = 10.5f;

  /// Timers and frames come from `runtime`; the line's place from `frame` (both outlive it).
  lyrics(engine::Runtime& runtime, const ScreenFrame& frame);

  /// Starts from nothing: registers "FONT1" at scale 1 and makes the empty line with its bottom
  /// centre at (halfW, y or bottomY), inside `group`, or on the stage above every scene when no
  /// group is given.
  void init(engine::GroupPtr group = nullptr, std::optional<float> y = std::nullopt);
  /// Scales the font by `factor` (the songs pass physicalWidth / 1700).
  void scale(float factor);
  /// Makes `entries` the current list.
  void setLyrics(std::vector<LyricsEntry> entries);
  /// The same from a song's table.
  void setLyrics(std::span<const songdata::LyricLine> lines);
  /// Shows entry `entry` (from 1) at once and times the following ones; the last one dissolves.
  /// An empty list or an entry beyond its end shows nothing and starts no timer.
  void startLyrics(int entry = 1);
  /// Cancels the pending line timers and clears the line at once.
  void stop();
  /// stop(), then forgets the font and the line: the next init starts from nothing.
  void cleanUp();

  /// The pending timers that advance the lines.
  std::vector<engine::TimerHandle> timers;
  /// The current list (the display's `lyrics`).
  std::vector<LyricsEntry> lyricsList;
  /// The text object showing the current line (null before init and after cleanUp).
  std::shared_ptr<engine::text::BitmapText> musicText;
  /// The dissolve of the last line, and the per-character animation it uses.
  engine::text::CharacterEffect BaseTransition;
  std::vector<engine::text::CharacterAnimation> OutAnimations;

  /// The box that every line of the current list takes where the line stands, at the current
  /// scale, in the coordinates of the line's group (the content area once its scene is in place):
  /// the union of the lines' glyph boxes, the raised apostrophe and lowered comma included. Scenes
  /// keep their controls out of it, so that the words never cover one. All zero before init.
  engine::Bounds band() const;

  /// The bitmap text kit the display draws with.
  engine::text::BitmapFontKit& kit() { return kit_; }

 private:
  engine::Runtime& runtime_;
  const ScreenFrame& frame_;
  engine::text::BitmapFontKit kit_;
};

/// The upper-case form of a line (ASCII letters; other characters unchanged).
std::string upperCaseLine(std::string_view text);

}  // namespace app
