#include "app/scenes/loadingScene.hpp"

#include "app/context.hpp"
#include "app/scenes/menuLook.hpp"

namespace app {

void loadingScene::create(const engine::SceneEvent&) {
  auto& g = context_.globals;
  auto bg = context_.gui.loadBackgroundLandscape({.path = backgroundPath, .displayGroup = view()});
  bg->name = "loadingBackground";
  bg->x = g.halfW;
  bg->y = g.halfH;
  auto text = makeLoadingText();
  text->name = "loadingText";
  text->x = g.halfW;
  text->y = g.halfH;
  view()->insert(text);
  // The menu's sheets, backdrop and sounds are decoded while "loading..." shows, so that the
  // menu's first frame follows the hold at once; from the moment that picture is on screen, so
  // that the workers' decoding does not delay it.
  startPreloads_ = context_.runtime.afterFirstFrame([this] { startMenuPreloads(); });
}

void loadingScene::startMenuPreloads() {
  if (!menuAssets_) menuAssets_ = context_.preloads.start(context_.assetsOf("menuScene"));
}

void loadingScene::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::did) return;
  AppContext* ctx = &context_;
  timer_ = context_.runtime.timers().performWithDelay(showMs, [this, ctx] {
    // A machine slower than the hold keeps "loading..." up until they are in.
    startMenuPreloads();
    menuAssets_->whenReady([ctx] { ctx->runtime.scenes().gotoScene("menuScene"); });
  });
}

void loadingScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::did) return;
  timer_.cancel();
  context_.runtime.scenes().removeScene(sceneName());
}

}  // namespace app
