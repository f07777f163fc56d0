#include "app/libs/assetPreload.hpp"

#include <set>
#include <string>
#include <utility>

#include "engine/platform/asset_folders.hpp"

namespace app {

sceneAssets& sceneAssets::add(const sceneAssets& more) {
  pictures.insert(pictures.end(), more.pictures.begin(), more.pictures.end());
  sounds.insert(sounds.end(), more.sounds.begin(), more.sounds.end());
  folders.insert(folders.end(), more.folders.begin(), more.folders.end());
  return *this;
}

// What the deliveries reach: it lives as long as its set, and the workers only ever see a
// weak reference to it (to skip a decode nobody wants any more).
struct preloadSet::state {
  assetPreloader& preloader;
  int decodesLeft = 0;
  // Looks once a frame for asset folders still on their way (the browser's packs).
  engine::ScopedSubscription folderWatch{};
  std::vector<engine::TexturePtr> textures{};
  std::vector<std::string> heldSounds{};

  void takePicture(engine::DecodedPicture decoded) {
    --decodesLeft;
    // A missing or broken picture is for the scene's own loader to report.
    if (decoded.pixels.isEmpty()) return;
    if (auto texture = engine::loadTexture(std::move(decoded))) {
      preloader.runtime_.queueUpload(texture);
      textures.push_back(std::move(texture));
    }
  }
  void takeSound(engine::DecodedSound decoded) {
    --decodesLeft;
    if (!decoded.ok()) return;
    heldSounds.push_back(decoded.path);
    preloader.mixer_.holdDecoded(std::move(decoded));
  }
};

preloadSet::preloadSet(std::shared_ptr<state> shared) : state_(std::move(shared)) {}

preloadSet::~preloadSet() {
  readyWatch_.remove();
  for (const auto& path : state_->heldSounds) state_->preloader.mixer_.dropDecoded(path);
}

bool preloadSet::isReady() const {
  if (state_->decodesLeft > 0) return false;
  for (const auto& texture : state_->textures)
    if (!state_->preloader.runtime_.isUploaded(*texture)) return false;
  return true;
}

void preloadSet::whenReady(std::function<void()> callback) {
  readyWatch_.remove();
  auto& preloader = state_->preloader;
  if (!isReady() && preloader.waitsForDecodes_) {
    auto& runtime = preloader.runtime_;
    while (state_->decodesLeft > 0) {
      runtime.background().waitIdle();
      runtime.background().deliver();
    }
    runtime.finishUploads();
  }
  if (isReady()) {
    callback();
    return;
  }
  // Uploads finish in the runtime's steps without telling anyone, so readiness is looked at
  // once a frame until it holds.
  readyWatch_ = preloader.runtime_.frames().add([this, callback = std::move(callback)](const engine::FrameEvent&) {
    if (!isReady()) return;
    readyWatch_.remove();
    // The callback may drop this set (and this listener with it): it runs from a copy.
    auto run = callback;
    run();
  });
}

const std::vector<engine::TexturePtr>& preloadSet::textures() const {
  return state_->textures;
}

int preloadSet::decodesLeft() const {
  return state_->decodesLeft;
}

assetPreloader::assetPreloader(engine::Runtime& runtime, engine::Mixer& mixer, std::filesystem::path assetRoot)
    : runtime_(runtime), mixer_(mixer), assetRoot_(std::move(assetRoot)) {}

namespace {

// The top folders of the asset tree that `assets` read from ("song3" of "song3/images/ui.png"),
// and those it names.
std::set<std::string> topFoldersOf(const sceneAssets& assets) {
  std::set<std::string> folders(assets.folders.begin(), assets.folders.end());
  for (const auto* list : {&assets.pictures, &assets.sounds})
    for (const auto& path : *list)
      if (const auto slash = path.find('/'); slash != std::string::npos && slash > 0)
        folders.insert(path.substr(0, slash));
  return folders;
}

bool anyFolderLoading(const std::set<std::string>& folders) {
  bool loading = false;
  // Every folder is asked for, so that they all come at once.
  for (const auto& folder : folders)
    if (engine::requestAssetFolder(folder) == engine::AssetFolderState::loading) loading = true;
  return loading;
}

}  // namespace

preloadSetPtr assetPreloader::start(const sceneAssets& assets) {
  auto shared = std::make_shared<preloadSet::state>(preloadSet::state{.preloader = *this});
  auto set = std::make_shared<preloadSet>(shared);
  const auto folders = topFoldersOf(assets);
  if (!anyFolderLoading(folders)) {
    postDecodes(shared, assets);
    return set;
  }
  // The files are not here yet: the set waits (one decode's worth) until their folders are.
  ++shared->decodesLeft;
  std::weak_ptr<preloadSet::state> weak = shared;
  shared->folderWatch = runtime_.frames().add([this, weak, folders, assets](const engine::FrameEvent&) {
    const auto s = weak.lock();
    if (!s || anyFolderLoading(folders)) return;
    --s->decodesLeft;
    postDecodes(s, assets);
    s->folderWatch = {};  // last: this listener goes with it
  });
  return set;
}

void assetPreloader::postDecodes(const std::shared_ptr<preloadSet::state>& set, const sceneAssets& assets) {
  preloadSet::state& shared = *set;
  std::weak_ptr<preloadSet::state> weak = set;
  auto& jobs = runtime_.background();
  const double scale = engine::contentScale();
  for (const auto& path : assets.pictures) {
    if (auto cached = engine::findTexture(path)) {
      // Made already, perhaps never drawn yet (the loading scene's backdrop, off screen in
      // headless runs): it goes to the card with the rest.
      runtime_.queueUpload(cached);
      shared.textures.push_back(std::move(cached));
      continue;
    }
    ++shared.decodesLeft;
    jobs.post([path, scale, weak]() -> engine::Delivery {
      if (weak.expired()) return {};
      auto decoded = std::make_shared<engine::DecodedPicture>(engine::decodePicture(path, scale));
      return [weak, decoded] {
        if (auto s = weak.lock()) s->takePicture(std::move(*decoded));
      };
    });
  }
  const int rate = mixer_.sampleRate();
  for (const auto& relative : assets.sounds) {
    ++shared.decodesLeft;
    const std::string file = (assetRoot_ / relative).string();
    jobs.post([file, rate, weak]() -> engine::Delivery {
      if (weak.expired()) return {};
      auto decoded = std::make_shared<engine::DecodedSound>(engine::decodeSound(file, rate));
      return [weak, decoded] {
        if (auto s = weak.lock()) s->takeSound(std::move(*decoded));
      };
    });
  }
}

}  // namespace app
