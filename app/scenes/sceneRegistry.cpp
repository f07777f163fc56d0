/*
 * Binds scene names to factories that build each scene from the shared context, with the song
 * scenes delegated to their own register functions.
 */
#include "app/scenes/sceneRegistry.hpp"

#include <memory>

#include "app/context.hpp"
#include "app/scenes/loadingScene.hpp"
#include "app/scenes/menuScene.hpp"
#include "app/scenes/parentsOverlay.hpp"
#include "app/song1/song1Scene.hpp"
#include "app/song2/song2Scene.hpp"
#include "app/song3/song3Scene.hpp"
#include "app/song4/song4Scene.hpp"

namespace app {

void registerScenes(AppContext& context) {
  // The factories copy this pointer and use it whenever they run, so the context must outlive them
  // at the same address.
  AppContext* ctx = &context;
  context.registerScene("loadingScene", [ctx] { return std::make_shared<loadingScene>(*ctx); });
  // The extra argument names what the menu wants decoded ahead.
  context.registerScene("menuScene", [ctx] { return std::make_shared<menuScene>(*ctx); },
                        menuScene::preloadList());
  context.registerScene("parentsOverlay", [ctx] { return std::make_shared<parentsOverlay>(*ctx); });
  // The song scenes: one line each, e.g.
  //   context.registerScene("song3Scene", [ctx] { return std::make_shared<song3Scene>(*ctx); });
  registerSong1Scene(context);
  registerSong2Scene(context);
  registerSong3Scene(context);
  registerSong4Scene(context);
}

}  // namespace app
