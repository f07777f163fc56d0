#pragma once
// Checks of a scene's controls as a toddler meets them: each control's hit area lies on the
// visible screen, meets no other control's and stays out of the song's words at the bottom, and
// named pairs keep a finger's room between them. Shared by the song tests; gtest only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/libs/globals.hpp"
#include "app/libs/lyrics.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app::testing {

/// A screen the app may meet, in pixels: phones and tablets of every common shape, and the
/// widths where the song scenes' side insets change.
struct screenShape {
  const char* name;
  int width, height;
};
inline constexpr screenShape commonScreens[] = {
    {"3:2", 960, 640},         {"16:9", 1136, 640},          {"16:9 at 1137", 1137, 640}, {"4:3", 960, 720},
    {"4:3 tablet", 2048, 1536}, {"19.5:9", 1386, 640},        {"19.5:9 phone", 2436, 1125}, {"9:4", 1437, 640}};

/// Shows the longest line of the current list at once (for a look at the words at their widest).
inline void showLongestLine(lyrics& words) {
  std::string longest;
  for (const auto& entry : words.lyricsList)
    if (entry.text.size() > longest.size()) longest = entry.text;
  words.musicText->setText(upperCaseLine(longest));
}

/// A control's name and its hit area in content units.
struct controlArea {
  std::string name;
  engine::Bounds area;
};

/// A scroll view's box, where it takes touches (its contents reach beyond it, clipped).
inline engine::Bounds viewArea(const engine::widgets::ScrollView& view) {
  const auto parent = view.parent();
  const auto centre = parent ? parent->localToContent(view.x, view.y) : engine::Point{view.x, view.y};
  return {centre.x - view.width() / 2, centre.y - view.height() / 2, centre.x + view.width() / 2,
          centre.y + view.height() / 2};
}

/// How far apart two boxes stand: the largest gap along either axis (negative when they overlap).
inline float apart(const engine::Bounds& a, const engine::Bounds& b) {
  return std::max({b.xMin - a.xMax, a.xMin - b.xMax, b.yMin - a.yMax, a.yMin - b.yMax});
}

/// Where the words stand: every line of the current list set in turn and measured as the text
/// kit lays it out, united. The line is empty again afterwards.
inline engine::Bounds wordsArea(lyrics& words) {
  engine::Bounds area{};
  bool any = false;
  for (const auto& entry : words.lyricsList) {
    words.musicText->setText(upperCaseLine(entry.text));
    if (words.musicText->width() <= 0) continue;
    const auto line = words.musicText->contentBounds();
    area = any ? engine::Bounds::unite(area, line) : line;
    any = true;
  }
  words.musicText->setText("");
  return area;
}

/// Every control on the visible screen of `frame`, clear of `words`, and apart from every other.
inline void expectControlsClear(const std::vector<controlArea>& controls, const engine::Bounds& words,
                                const ScreenFrame& frame) {
  ASSERT_FALSE(words.isEmpty()) << "no words measured";
  for (size_t i = 0; i < controls.size(); ++i) {
    const auto& [name, area] = controls[i];
    EXPECT_TRUE(area.xMin >= frame.leftX - 0.01f && area.xMax <= frame.rightX + 0.01f &&
                area.yMin >= frame.topY - 0.01f && area.yMax <= frame.bottomY + 0.01f)
        << name << " reaches off the screen";
    EXPECT_GT(apart(area, words), 0) << "the words cover " << name << " (words from y " << words.yMin << ", "
                                     << name << " to y " << area.yMax << ")";
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_GT(apart(area, controls[j].area), 0) << name << " meets " << controls[j].name;
  }
}

}  // namespace app::testing
