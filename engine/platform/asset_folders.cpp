/*
 * Asks the page for an asset pack in the browser build and turns its numeric state into an
 * AssetFolderState; in other builds each folder is ready at once.
 */
#include "engine/platform/asset_folders.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

// The page's packs (web/site/loader.js): 0 not asked, 1 loading, 2 ready, 3 failed.
// clang-format off
EM_JS(int, tinsel_pack_state, (const char* name), {
  if (!window.tinselPacks) return 2;
  const pack = UTF8ToString(name);
  let state = window.tinselPacks.state(pack);
  if (state === 0) { window.tinselPacks.request(pack); state = window.tinselPacks.state(pack); }
  return state;
});
// clang-format on
#endif

namespace engine {

AssetFolderState requestAssetFolder(std::string_view folder) {
#ifdef __EMSCRIPTEN__
  // The view may lack a terminating zero, so a string copy supplies the C pointer.
  switch (tinsel_pack_state(std::string(folder).c_str())) {
    case 2:
      return AssetFolderState::ready;
    case 3:
      return AssetFolderState::failed;
    default:
      return AssetFolderState::loading;
  }
#else
  (void)folder;
  return AssetFolderState::ready;
#endif
}

}  // namespace engine
