#pragma once
// Song 3, the tree to decorate: five tabs choose a category, its items stand in the scrolling box
// on the right, and the child pulls them onto the tree while the song plays with its words. A
// button at the top takes the tree outside into falling snow and back inside; the decorations
// stay either way. Registered as "song3Scene". Event thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "app/scenes/songSceneFrame.hpp"
#include "app/song3/song3Decorations.hpp"
#include "app/song3/song3ItemBox.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/song3/song3Sheets.hpp"

namespace app {

class song3Scene : public songSceneFrame {
 public:
  /// The scene manager's name of this scene.
  static constexpr const char* sceneName = "song3Scene";
  /// The snowfall outside: one object in 11 a snowflake, one every 200 ms.
  static constexpr int snowflakeProbability = 90;
  static constexpr double timeMsBetweenSnowObjects = 200;

  /// Loads the seven sheets at once (the scene module is loaded anew on every visit).
  explicit song3Scene(AppContext& context);
  ~song3Scene() override;

  /// A tab was tapped: `category` is chosen, the box shows its items, a click sounds.
  void chooseCategory(song3::kind category);
  /// Scrolls the item box one step (on "began") and clicks. Returns true.
  bool onArrow(const engine::TouchEvent& event, song3::arrowDirection direction);
  /// Marks the chosen tab and fills the box with `currentCategory`'s items.
  void fillItemBox();

  /// The chosen category (its tab number compares equal to it).
  song3::kind currentCategory = song3::kind::ornament;
  /// Everything the scene shows (valid after create).
  std::optional<song3::song3Layout> layout;
  /// The item box and the decorations (valid after create).
  std::unique_ptr<song3::song3ItemBox> itemBox;
  std::shared_ptr<song3::decorationBoard> decorations;

 protected:
  void createScene() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;

 private:
  void goOutside();
  void goInside();
  song3::song3Sheets sheets_;
};

/// Registers "song3Scene" with the context's scene manager.
void registerSong3Scene(AppContext& context);

}  // namespace app
