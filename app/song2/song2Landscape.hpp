#pragma once
// Song 2's night landscape and its layer groups: the sky, the moon, three strips of snowy hills
// with two trees, and the five character layers between them, so that the hill in front of a
// layer hides the lower part of the characters in it. Back to front in `bgGroup`.

#include <array>
#include <string_view>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"

namespace app {
struct ScreenFrame;
}

namespace app::song2 {

/// The five character layers, back to front.
enum class characterLayer { rear, midSanta, mid, frontSanta, front };

/// One entry of the landscape: a picture or a character layer.
struct landscapeItem {
  std::string_view path;               ///< the picture ("song2/images/moon.png"); empty for a layer
  characterLayer layer{};              ///< the layer, when `path` is empty
  float pixelWidth = 0, pixelHeight = 0;  ///< the picture's size; a width of 0: as wide as the background
  float scale = 1;
  float dx = 0;           ///< centre's x − halfW
  float dy = 0;           ///< bottom edge (or centre, when `centred`) − bottomY
  bool centred = false;
};

/// The landscape back to front.
extern const std::array<landscapeItem, 12> landscapeTable;

/// The backdrop's width: 1140, or the visible width when that is wider.
float backgroundWidth(float physicalWidth);
/// The shown size of an item on this screen: as wide as the background for the wide strips
/// (their height kept in the picture's proportion over its 2048 pixels), else its own size.
struct itemSize {
  float width = 0, height = 0;
};
itemSize sizeOf(const landscapeItem& item, float physicalWidth);

/// The scene's four groups and the built landscape.
struct song2Landscape {
  engine::GroupPtr bgGroup, instrumentGroup, btnGroup, TopUIGroup;
  std::array<engine::GroupPtr, 5> layers{};  ///< by characterLayer
  engine::ImagePtr moon;
  std::array<engine::ImagePtr, 12> pictures{};  ///< by table position (null for the layers)

  /// loadGroups and loadBackground: the four groups into `view`, back to front, and the landscape
  /// into bgGroup.
  static song2Landscape load(const engine::GroupPtr& view, const ScreenFrame& frame);
  /// The group of a character layer.
  const engine::GroupPtr& layer(characterLayer which) const { return layers[static_cast<size_t>(which)]; }
  /// A fresh instrument group just behind TopUIGroup (in front of the strip), replacing the old one.
  void renewInstrumentGroup(const engine::GroupPtr& view);
};

}  // namespace app::song2
