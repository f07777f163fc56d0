#pragma once
// The snowman's rules as plain numbers: when the picker's done button may show, when the
// press-here hint is wanted, how a held zoom button changes the size, and how taps cycle through
// the actions. No display objects here.

#include <string_view>

namespace app::song1 {

/// The done button shows once the snowman wears more than this many categories (body included).
inline constexpr int doneButtonCategories = 3;
/// The press-here hint waits for more than this many categories ...
inline constexpr int pressHereCategories = 4;
/// ... this long after the latest choice, ms.
inline constexpr double pressHereDelayMs = 10000;

/// True when a snowman wearing `categories` categories may be finished.
bool mayFinish(int categories);
/// True when choosing a part should (re)start the press-here wait: enough categories, and no
/// snowman finished yet on this visit.
bool wantsPressHere(int categories, int numSnowmen);

/// Which way a zoom button changes the size.
enum class zoomDirection { in, out };
/// A held zoom button changes the scale by this much every `zoomTickMs`: 0.2 per second.
inline constexpr double zoomTickMs = 25;
inline constexpr float zoomStep = 0.005f;
/// The smallest and largest scale of a finished snowman.
inline constexpr float minZoom = 0.2f, maxZoom = 1.1f;
/// The release fades the zoom sound out over this long, ms.
inline constexpr double zoomFadeMs = 500;
/// The scale after one zoom tick from `scale`, kept within the bounds.
float zoomed(float scale, zoomDirection direction);

/// A touch on a finished snowman shorter than this is a tap, ms; longer is a drag, moved or not.
inline constexpr double tapMs = 250;
bool isTap(double touchMs);
/// The number of actions a snowman cycles through.
inline constexpr int actionCount = 12;
/// The action a tap plays after `animIdx` (0 before the first tap): 1, 2, ... 12, then 1 again.
int nextAction(int animIdx);
/// True when an animation name is one of the idles (a tap may start an action then).
bool isIdle(std::string_view animationName);

}  // namespace app::song1
