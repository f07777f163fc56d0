#pragma once
// The picker's buttons, cut from the snowman's own atlas: for every category of the body-part
// table a round button per item (a ring in the category's colour around the very picture the
// snowman wears), and a category button showing the category's default item. The buttons are
// made hidden; the picker (loadUI) places, shows and handles them. Event thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/songdata/song1Categories.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/sheet.hpp"

namespace app::song1 {

struct categoryState;

/// One round button: the ring (the first child) and the item's picture centred on it.
class bodyPartButton : public engine::Group {
 public:
  /// A button of `category`'s item `n`; the picture is frame `frame` of `sheet` (none when the
  /// sheet is null: the ring alone). A category button's picture always fills the ring.
  static std::shared_ptr<bodyPartButton> create(const songdata::BodyPartCategory& category, int n,
                                                engine::SpriteSheetPtr sheet, int frame, bool categoryButton);

  engine::CirclePtr ring;
  engine::SpritePtr picture;  ///< null when the atlas lacked the image
  /// The ring's stroke width when not selected.
  float defaultStrokeWidth = 0;
  /// The skin this item dresses the snowman with.
  std::string skinName;
  /// A category button's category key, and its category's state.
  std::string category;
  std::weak_ptr<categoryState> categoryData;

  /// Doubles the ring's stroke (true) or gives it its normal width. Repeating either is harmless:
  /// a ring is never more than doubled.
  void setSelected(bool selected);
  bool isSelected() const;
};

using bodyPartButtonPtr = std::shared_ptr<bodyPartButton>;

/// What the picker knows of one category.
struct categoryState {
  const songdata::BodyPartCategory* data = nullptr;
  int idx = 0;
  /// The part buttons in item order, and the category button (`default`).
  std::vector<bodyPartButtonPtr> buttons;
  bodyPartButtonPtr defaultButton;
  /// Kept by the picker: the part last chosen here, and where the part list stood when left.
  bodyPartButtonPtr selectedBodyPartButton;
  std::optional<float> scrollPositionX, scrollPositionY;

  /// Forgets the chosen part and the list's position.
  void reset();
};

using categoryStatePtr = std::shared_ptr<categoryState>;

/// The buttons of every category, in column order.
struct bodyParts {
  std::vector<categoryStatePtr> categories;
  /// The state of a category key, or null.
  categoryStatePtr find(std::string_view key) const;
};

namespace bodyPartButtonsClass {

inline constexpr std::string_view atlasPath = "song1/frosty/frosty.atlas";
inline constexpr std::string_view imageFolder = "song1/frosty/";

/// Reads the atlas text, turns its pages into sprite sheets and builds every button, all hidden.
/// A missing or broken atlas gives no categories and one log line; an image the atlas lacks
/// gives a button with its ring alone and one log line.
bodyParts load(std::string_view atlas = atlasPath, std::string_view folder = imageFolder);

}  // namespace bodyPartButtonsClass

}  // namespace app::song1
