#pragma once
// The look the loading scene and the menu share: the "loading..." text.

#include "engine/text/text.hpp"

namespace app {

/// The colour of the loading texts: 214, 13, 36 of 255.
inline constexpr engine::Color kLoadingTextColour{214 / 255.0f, 13 / 255.0f, 36 / 255.0f, 1};

/// "loading...", embossed, font "Cartoon" at size 44, in the loading colour, centre anchor.
engine::text::TextPtr makeLoadingText();

}  // namespace app
