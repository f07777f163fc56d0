#pragma once
// The loading scene: the menu background with "loading..." for 250 ms after it is on screen,
// then the menu (no transition); it removes itself once it has left and is never shown again.
// Meanwhile, from its first frame on, what the menu loads is decoded ahead (a slower machine holds
// the screen until it is).

#include "app/libs/assetPreload.hpp"
#include "engine/core/subscription.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/timers.hpp"

namespace app {

class AppContext;

class loadingScene : public engine::Scene {
 public:
  /// ms the loading screen stays once it is on screen.
  static constexpr double showMs = 250;
  /// Its picture (the menu's background), decoded while the window opens.
  static constexpr const char* backgroundPath = "menu/images/bg.jpg";

  explicit loadingScene(AppContext& context) : context_(context) {}

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

 private:
  // Starts decoding what the menu loads (once).
  void startMenuPreloads();

  AppContext& context_;
  engine::TimerHandle timer_;
  engine::ScopedSubscription startPreloads_;  // until the first frame is on screen
  preloadSetPtr menuAssets_;                  // kept until the menu has loaded them
};

}  // namespace app
