#pragma once
// The round scene buttons of the menu sheet (home, play, stop) and the hold gate's bar and dot.

#include "kit/kit.hpp"

namespace assetgen::art {

kit::Recipe homeButton();
kit::Recipe playButton();
kit::Recipe stopButton();
kit::Recipe holdBar();
kit::Recipe holdDot();

}  // namespace assetgen::art
