#include "app/scenes/loadingScene.hpp"

#include "app/context.hpp"
#include "app/scenes/menuLook.hpp"

namespace app {

void loadingScene::create(const engine::SceneEvent&) {
  auto& g = context_.globals;
  auto bg = context_.gui.loadBackgroundLandscape({.path = "menu/images/bg.jpg", .displayGroup = view()});
  bg->name = "loadingBackground";
  bg->x = g.halfW;
  bg->y = g.halfH;
  auto text = makeLoadingText();
  text->name = "loadingText";
  text->x = g.halfW;
  text->y = g.halfH;
  view()->insert(text);
}

void loadingScene::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::did) return;
  AppContext* ctx = &context_;
  timer_ = context_.runtime.timers().performWithDelay(
      showMs, [ctx] { ctx->runtime.scenes().gotoScene("menuScene"); });
}

void loadingScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::did) return;
  timer_.cancel();
  context_.runtime.scenes().removeScene(sceneName());
}

}  // namespace app
