/*
 * Holds a text's words and style and turns them into a texture: a change runs render(), which
 * rasterises at the screen's density and divides the pixel size by that density to get the content
 * size. Construction alone renders nothing, so texts are made through create().
 */
#include "engine/text/text.hpp"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// Rendered at the screen's density (at least 1 pixel per unit) so texts stay sharp.
float pixelsPerUnit() {
  // Rounds the scale up to the next half: 1.3 gives ceil(2.6) / 2 = 1.5, while 0.4 gives 0.5,
  // which is raised to 1.
  return std::max(1.0f, static_cast<float>(std::ceil(contentScale() * 2.0) / 2.0));
}

}  // namespace

Text::Text(std::string words, TextStyle style) : words_(std::move(words)), style_(std::move(style)) {}

std::shared_ptr<Text> Text::create(std::string words, TextStyle style) {
  auto text = std::make_shared<Text>(std::move(words), std::move(style));
  text->render();
  return text;
}

void Text::setText(std::string words) {
  if (words == words_) return;
  words_ = std::move(words);
  render();
}

void Text::setColour(const Color& colour) {
  if (colour == style_.colour) return;
  style_.colour = colour;
  render();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
  render();
}

void Text::render() {
  const float ppu = pixelsPerUnit();
  auto pixels = renderText(words_, style_, ppu);
  if (!pixels) {
    setTexture(nullptr);
    setWidth(0);
    setHeight(0);
    return;
  }
  const float w = static_cast<float>(pixels->width) / ppu, h = static_cast<float>(pixels->height) / ppu;
  setTexture(makeTexture(std::move(*pixels), w, h));
  setWidth(w);
  setHeight(h);
}

}  // namespace engine::text
