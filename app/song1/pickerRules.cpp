/*
 * Pure arithmetic for the picker's sizes and scrolling. Content positions start at 70 and fall as
 * a column scrolls down, so the lowest position is normally negative.
 */
#include "app/song1/pickerRules.hpp"

#include <algorithm>

namespace app::song1 {

namespace {
constexpr float pictureFit = 60;   // the larger side is fitted to this ...
constexpr float pictureZoom = 1.5; // ... and the fit drawn this much bigger
constexpr float buttonSpacing = 1.1f;
constexpr int fittingButtons = 3;
constexpr float glidePastTheEnd = 50;
}  // namespace

float partPictureScale(float width, float height) {
  if (width <= 0 || height <= 0) return pictureZoom;
  // A 120 by 60 picture gets 0.75 and is drawn 90 by 45; a 30 by 20 one stops at 1.5 and is drawn
  // 45 by 30.
  return pictureZoom * std::min({pictureFit / width, pictureFit / height, 1.0f});
}

float categoryPictureScale(float width, float height) {
  if (width <= 0 || height <= 0) return pictureZoom;
  return pictureZoom * std::min(pictureFit / width, pictureFit / height);
}

float buttonY(int k) {
  return static_cast<float>(k) * buttonSpacing * buttonHeight;
}

bool arrowsScroll(int shownButtons) {
  return shownButtons > fittingButtons;
}

float lowestPosition(float listHeight, float contentHeight) {
  return listHeight - contentHeight;
}

// With a lowest position of -900, presses down go 70, -345, -760, -900, and presses up return by
// -485 and -70 to 70.
float arrowTarget(float y, arrowDirection direction, float lowest) {
  if (direction == arrowDirection::up) return y + arrowStep < 0 ? y + arrowStep : listTop;
  return y - arrowStep > lowest ? y - arrowStep : lowest;
}

float openingGlideTarget(float listHeight, float contentHeight) {
  return lowestPosition(listHeight, contentHeight) - glidePastTheEnd;
}

}  // namespace app::song1
