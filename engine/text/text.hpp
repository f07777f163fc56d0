#pragma once
// TrueType texts as display objects: words in a named font, size, colour and alignment, plain or
// embossed, rendered into a texture at the screen's pixel density. Changing the words or the
// style renders again.

#include <memory>
#include <string>

#include "engine/display/shapes.hpp"
#include "engine/text/text_raster.hpp"

namespace engine::text {

/// A TrueType text. Anchors, scale, rotation and alpha work as on any image. Event thread only.
class Text : public Image {
 public:
  /// Makes a text (content size follows the rendered words; an empty text has size 0).
  static std::shared_ptr<Text> create(std::string words, TextStyle style = {});

  /// Replaces the words (UTF-8, "\n" breaks lines).
  void setText(std::string words);
  const std::string& text() const { return words_; }
  /// Replaces the colour of the face.
  void setColour(const Color& colour);
  /// Replaces the whole style.
  void setStyle(TextStyle style);
  const TextStyle& style() const { return style_; }

  Text(std::string words, TextStyle style);

 private:
  void render();
  std::string words_;
  TextStyle style_;
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace engine::text
