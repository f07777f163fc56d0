#pragma once
// Asset folders that reach the app after it has started: in the browser each top folder of the
// asset tree beyond the shared one ("level2", …) is a pack the page fetches when it is first asked
// for. Where the whole tree is there from the start (the desktop), every folder is ready.
// Event thread only.

#include <string_view>

namespace engine {

enum class AssetFolderState {
  ready,    ///< its files can be read
  loading,  ///< on its way: ask again later (once a frame)
  failed,   ///< it could not be fetched: its files are missing, and their loaders say so
};

/// Asks for the asset folder `folder` (a top folder of the asset tree, "level2") and says where it
/// stands. Asking again is free; the first ask starts the fetch.
AssetFolderState requestAssetFolder(std::string_view folder);

}  // namespace engine
