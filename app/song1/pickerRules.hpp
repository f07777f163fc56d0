#pragma once
// The picker's rules as plain numbers: how big a button's picture is drawn, where buttons stand
// in their column, where an arrow press scrolls a column, and where the opening glide goes.
// No display objects here, so each rule is checked on its own.

namespace app::song1 {

/// A button's ring: radius, normal stroke width, and the button's height with it (diameter plus
/// stroke). Buttons are spaced by that normal height, so a doubled ring never moves its column.
inline constexpr float ringRadius = 60;
inline constexpr float ringStrokeWidth = 6;
inline constexpr float buttonHeight = 2 * ringRadius + ringStrokeWidth;

/// The scale of a part button's picture of w × h: its larger side becomes 90, but a picture
/// smaller than 60 is never enlarged beyond 1.5 times its own size.
float partPictureScale(float width, float height);
/// The scale of a category button's picture: always 90 on its larger side.
float categoryPictureScale(float width, float height);

/// The centre y of the button at place k (from 0) in a column's content.
float buttonY(int k);

/// Which way an arrow scrolls its column.
enum class arrowDirection { up, down };

/// How far one arrow press scrolls, the top position (the list's top padding), and the glide, ms.
inline constexpr float arrowStep = 415;
inline constexpr float listTop = 70;
inline constexpr double arrowScrollMs = 400;

/// A column with this many buttons or fewer fits and its arrows do nothing.
bool arrowsScroll(int shownButtons);
/// The lowest position of a column: its height minus its content's height.
float lowestPosition(float listHeight, float contentHeight);
/// The target of an arrow press from content position y: one step up but never past the top,
/// or one step down but never past the lowest position.
float arrowTarget(float y, arrowDirection direction, float lowest);

/// Where the opening glide takes a column: just past the end of its content.
float openingGlideTarget(float listHeight, float contentHeight);

}  // namespace app::song1
