/*
 * Builds the lookup from character to glyph and lays texts out with it. `layoutText` first splits
 * the decoded text into lines of sized boxes, then, with each line's width known, places them
 * around x = 0 and upwards from y = 0. Placed characters point at glyphs inside the set, so the
 * set has to outlive the layout, and a changed scale or offset moves them only after a new layout.
 */
#include "engine/text/character_set.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine::text {

CharacterSet::CharacterSet(std::string name, const GlyphDescriptor& descriptor,
                           const CharacterSetOptions& options)
    : name_(std::move(name)), options_(options) {
  for (size_t i = 0; i < descriptor.characters.size() && i < descriptor.frames.size(); ++i) {
    // A character listed twice keeps its first frame, as `try_emplace` leaves an existing entry
    // alone.
    glyphs_.try_emplace(descriptor.characters[i], Glyph{static_cast<int>(i), descriptor.frames[i], 0.0f});
    lineHeight_ = std::max(lineHeight_, descriptor.frames[i].height);
  }
}

const Glyph* CharacterSet::find(char32_t character) const {
  auto found = glyphs_.find(character);
  return found == glyphs_.end() ? nullptr : &found->second;
}

void CharacterSet::setOffset(std::u32string_view characters, float offsetY) {
  for (char32_t c : characters) {
    if (auto found = glyphs_.find(c); found != glyphs_.end()) found->second.offsetY = offsetY;
  }
}

bool CharacterSet::noteMissing(char32_t character) const {
  return missingLogged_.insert(character).second;
}

TextLayout layoutText(const CharacterSet& set, std::string_view text) {
  const float scale = set.scale();
  const float lineHeight = set.lineHeight() * scale;
  const std::u32string characters = decodeUtf8(text);

  TextLayout layout;
  // Starting with one line gives an empty text the height of one line and a width of zero.
  std::vector<std::vector<PlacedCharacter>> lines(1);
  for (char32_t c : characters) {
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    PlacedCharacter placed;
    placed.character = c;
    placed.glyph = set.find(c);
    if (placed.glyph != nullptr) {
      placed.width = placed.glyph->frame.width * scale;
      placed.height = placed.glyph->frame.height * scale;
    } else {
      if (c != U' ' && set.noteMissing(c)) {
        engine::log("text: character '" + encodeUtf8(c) + "' is not in character set " + set.name() +
                    "; drawn as a blank");
      }
      placed.width = set.blankWidth() * scale;
      placed.height = lineHeight;
    }
    lines.back().push_back(placed);
  }

  layout.lineCount = static_cast<int>(lines.size());
  layout.height = lineHeight * static_cast<float>(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    auto& line = lines[li];
    float lineWidth = 0.0f;
    for (const auto& p : line) lineWidth += p.width;
    // There is one gap fewer than characters; the check keeps an empty line's `size() - 1` from
    // wrapping around.
    if (!line.empty()) lineWidth += set.spacing() * scale * static_cast<float>(line.size() - 1);
    layout.width = std::max(layout.width, lineWidth);

    // The last line stands on the origin; earlier lines stack above it.
    const float lineBottom = -lineHeight * static_cast<float>(lines.size() - 1 - li);
    float cursor = -lineWidth / 2.0f;
    for (auto& p : line) {
      p.line = static_cast<int>(li);
      p.centreX = cursor + p.width / 2.0f;
      const float offset = p.glyph != nullptr ? p.glyph->offsetY * scale : 0.0f;
      p.centreY = lineBottom - p.height / 2.0f + offset;
      cursor += p.width + set.spacing() * scale;
      layout.characters.push_back(p);
    }
  }
  return layout;
}

}  // namespace engine::text
