/*
 * Steps through a list of lines with a chain of one-shot timers: startLyrics shows one entry and
 * sets a timer that calls it again for the next, until the last entry, which gets the dissolve and
 * no timer. The calls go init, scale, setLyrics, startLyrics, because init clears the font kit and
 * with it any earlier scaling. band depends on the first three, so its box is final once they are
 * done.
 */
#include "app/libs/lyrics.hpp"

#include <algorithm>

#include "engine/text/character_set.hpp"
#include "engine/time/easing.hpp"

namespace app {

lyrics::lyrics(engine::Runtime& runtime, const ScreenFrame& frame)
    : runtime_(runtime), frame_(frame), kit_(runtime.frames()) {
  // Out after 1500 ms, one character every 40 ms from the left, each growing to 1.25 and
  // fading over 6000 ms; the line shows in full at once and stays hidden afterwards.
  OutAnimations = {{.order = engine::text::CharacterOrder::LeftRight,
                    .characterDelayMs = 40,
                    .durationMs = 6000,
                    .scale = 1.25f,
                    .alpha = 0.0f,
                    .easing = engine::easing::outQuad}};
  BaseTransition = {.in = std::nullopt,
                    .out = OutAnimations.front(),
                    .outDelayMs = 1500,
                    .hideBefore = true,
                    .hideAfter = true,
                    .startNow = false,
                    .restartOnTextChange = true,
                    .keepObject = true,
                    .restoreAtEnd = true};
}

void lyrics::init(engine::GroupPtr group, std::optional<float> y) {
  stop();
  timers.clear();
  kit_.clear();
  musicText.reset();
  kit_.registerCharacterSet(fontName, fontImage, {.blankWidth = blankWidth, .spacing = spacing});
  kit_.setCharacterOffset(fontName, ",.", punctuationOffset);
  kit_.setCharacterOffset(fontName, "'", -punctuationOffset);
  musicText = kit_.newText({.characterSet = fontName,
                            .text = "",
                            .parent = group ? group : runtime_.topGroup(),
                            .x = frame_.halfW,
                            .y = y.value_or(frame_.bottomY)});
  if (musicText) musicText->name = "musicText";
}

void lyrics::scale(float factor) {
  kit_.scaleCharacterSet(fontName, factor);
}

engine::Bounds lyrics::band() const {
  const auto* set = kit_.characterSet(fontName);
  if (!musicText || !set) return {};
  // The box starts as a point where the line stands and grows with each glyph, so an empty list
  // gives a box of no size there. With the line at x = 480, a glyph 20 wide centred at 100 reaches
  // from 570 to 590.
  engine::Bounds band{musicText->x, musicText->y, musicText->x, musicText->y};
  for (const auto& entry : lyricsList) {
    for (const auto& c : engine::text::layoutText(*set, upperCaseLine(entry.text)).characters) {
      if (!c.glyph) continue;  // a blank draws nothing
      band.xMin = std::min(band.xMin, musicText->x + c.centreX - c.width / 2);
      band.xMax = std::max(band.xMax, musicText->x + c.centreX + c.width / 2);
      band.yMin = std::min(band.yMin, musicText->y + c.centreY - c.height / 2);
      band.yMax = std::max(band.yMax, musicText->y + c.centreY + c.height / 2);
    }
  }
  return band;
}

void lyrics::setLyrics(std::vector<LyricsEntry> entries) {
  // Pending timers are not cancelled here. They hold an entry number, not a line, so they carry on
  // in the new list, and startLyrics ignores a number beyond its end.
  lyricsList = std::move(entries);
}

void lyrics::setLyrics(std::span<const songdata::LyricLine> lines) {
  std::vector<LyricsEntry> entries;
  entries.reserve(lines.size());
  for (const auto& line : lines) entries.push_back({std::string(line.text), line.time});
  setLyrics(std::move(entries));
}

void lyrics::startLyrics(int entry) {
  if (entry < 1 || entry > static_cast<int>(lyricsList.size())) return;
  const LyricsEntry& current = lyricsList[static_cast<std::size_t>(entry - 1)];
  const bool isLast = entry == static_cast<int>(lyricsList.size());
  if (!isLast) {
    // With times of 2000, 3000 and 1000 ms the second line comes at 2000 and the third at 5000;
    // the time of the last entry is not used.
    timers.push_back(
        runtime_.timers().performWithDelay(current.time, [this, next = entry + 1] { startLyrics(next); }));
    if (musicText) musicText->removeEffect();
  } else if (musicText) {
    // The effect has startNow off and restartOnTextChange on, so it is applied before the setText
    // below, whose change of text sets it going.
    musicText->applyEffect(BaseTransition);
  }
  if (musicText) musicText->setText(upperCaseLine(current.text));
}

void lyrics::stop() {
  removeTimers(timers);
  if (musicText) musicText->setText("");
}

void lyrics::cleanUp() {
  stop();
  kit_.clear();
  musicText.reset();
}

std::string upperCaseLine(std::string_view text) {
  std::string out(text);
  // Bytes outside a to z pass through, so the parts of a multi-byte UTF-8 character stay intact.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace app
