#pragma once
// Every scene of the app registered by its module name: "loadingScene", "menuScene",
// "parentsOverlay", "song1Scene" … "song4Scene". A song scene that is not registered yet is
// reported by the menu (one log line) instead of opened.

namespace app {

class AppContext;

/// Registers all scenes with the context's scene manager.
void registerScenes(AppContext& context);

}  // namespace app
