#pragma once
// Song 1, the snowman builder: a snowman rises out of the snow, the child dresses it from the
// picker's ten categories, finishes it (it shrinks to half size among the finished ones), sizes
// it with the zoom buttons, then drags any finished snowman about or taps it to make it perform,
// and builds the next one, while the first song plays with its words and snow falls.
// Registered as "song1Scene". It sets no back-key action of its own: the menu's stays in force.
// Event thread only.
//
// Play states: building (a snowman rises, the picker shows, finished snowmen ignore touches),
// placing (the done snowman shrinks, the zoom and finish buttons show) and free play (the new
// button shows; finished snowmen can be dragged and tapped).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenes/songSceneFrame.hpp"
#include "app/song1/loadUI.hpp"
#include "app/song1/snowmanRig.hpp"
#include "app/song1/snowmanZoom.hpp"
#include "app/song1/song1Layout.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/time/tweens.hpp"

namespace app {

class song1Scene : public songSceneFrame {
 public:
  /// The scene manager's name of this scene.
  static constexpr const char* sceneName = "song1Scene";
  /// The snowfall for the whole visit: one object in 11 a snowflake, one every 200 ms.
  static constexpr int snowflakeProbability = 90;
  static constexpr double timeMsBetweenSnowObjects = 200;
  // Timings of a snowman's life, ms.
  static constexpr double riseDelayMs = 500, riseMs = 1200;
  static constexpr float riseStart = 600, riseEnd = 30;  ///< below bottomY: out of sight, and standing
  static constexpr double pickerFadeInMs = 1000, newButtonHideMs = 250;
  static constexpr double placingFadeMs = 400, shrinkMs = 1000;
  static constexpr float placedScale = 0.5f;
  static constexpr double snowmanTouchDelayMs = 1000;
  static constexpr double finishFadeMs = 250, newButtonDelayMs = 1000, newButtonFadeMs = 500;
  static constexpr float pressHereScale = 1.5f;
  static constexpr double pressHereBackMs = 2000;

  /// Loads the controls sheet at once (the scene module is loaded anew on every visit).
  explicit song1Scene(AppContext& context);
  ~song1Scene() override;

  /// Starts a new snowman: it rises, the picker resets and fades in.
  void newFrosty();
  /// Dresses the snowman being built; returns whether the picker's done button may show.
  bool updateCurrentSnowman(std::string_view category, const std::string& skinName,
                            const engine::widgets::ButtonPtr& doneButton);
  /// The picker's done button was released: the snowman is finished and placing starts.
  void insertCurrentSnowman();
  /// Placing ends (the finish button, or the first touch on a finished snowman).
  void finishSnowman();
  /// The press-here hint on `button`: the voice, and the button popping up.
  void showPressHere(const engine::widgets::ButtonPtr& button);
  /// A finished snowman's touch: drags, taps (actions), and the end of placing. Returns true.
  bool onSnowmanTouch(const engine::TouchEvent& event, const song1::snowmanPtr& snowman);
  bool onZoomIn(const engine::TouchEvent& event);
  bool onZoomOut(const engine::TouchEvent& event);

  /// Snowmen finished on this visit.
  int numSnowmen = 0;
  /// The pending press-here wait.
  engine::TimerHandle pressHereTimer;
  /// The snowman being built, or the one just finished while it is being placed; null in free play.
  song1::snowmanPtr currentSnowman;
  /// The finished snowmen, oldest first (the one being placed included).
  std::vector<song1::snowmanPtr> finishedSnowmen;
  /// Groups, backgrounds and the scene's buttons (valid after create).
  std::optional<song1::song1Layout> layout;
  /// The picker (valid after create, until destroy).
  std::unique_ptr<song1::loadUI> picker;
  /// The zoom buttons' hold.
  std::unique_ptr<song1::snowmanZoom> zoom;

 protected:
  void createScene() override;
  void willHide() override;
  void destroyScene() override;

 private:
  void loadGroups();
  void loadBackground();
  void loadSnow();
  void loadSkeletonRuntime();
  void loadUI();
  void fadeTo(const engine::DisplayObjectPtr& object, double alpha, double ms, double delay = 0);

  engine::NamedSheet ui_;
  engine::TweenHandle shrink_;
};

/// Registers "song1Scene" with the context's scene manager.
void registerSong1Scene(AppContext& context);

}  // namespace app
