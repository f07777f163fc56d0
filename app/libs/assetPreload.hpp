#pragma once
// Decoding a scene's assets ahead: the pictures (sheets' pictures among them) and the whole sounds
// a scene is about to load are decoded on the runtime's worker threads; back on the event thread
// each picture becomes a cached texture (sent to the graphics card a few ms a frame) and each
// sound waits in the mixer. The scene's own loaders (`loadTexture`, `newImageSheet`,
// `soundClass::init`) then find them ready. A file that is missing or broken is left to those
// loaders, which log it as they always do.
//
//   auto set = context.preloads.start({.pictures = {"song3/images/ui.png"}});
//   set->whenReady([] { /* go to the scene */ });
//
// Where the assets' top folders arrive after start (the browser's packs: "song3/…" is in the
// pack "song3"), the set first asks for them and decodes once they are in; elsewhere at once.
// A set keeps what it made while it lives; dropping it discards decodes still running (their
// results are freed when they arrive) and sounds nobody loaded. Event thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/subscription.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/runtime/runtime.hpp"

namespace app {

/// What a scene loads, by asset path, so that it can be decoded before it is needed.
struct sceneAssets {
  std::vector<std::string> pictures{};  ///< pictures and sprite-sheet pictures ("song3/images/ui.png")
  std::vector<std::string> sounds{};    ///< whole sounds ("song3/sfx/select.mp3")
  /// Top asset folders read whole, also by what the scene loads itself (its music, its rigs):
  /// where folders arrive after start they are there before the set is ready ("song3").
  std::vector<std::string> folders{};

  bool empty() const { return pictures.empty() && sounds.empty() && folders.empty(); }
  /// Appends the lists of `more`.
  sceneAssets& add(const sceneAssets& more);
};

/// One list of assets being decoded, and what became of it.
class preloadSet {
 public:
  struct state;
  explicit preloadSet(std::shared_ptr<state> shared);
  /// Drops the held sounds nobody loaded; decodes still running are discarded when they end.
  ~preloadSet();
  preloadSet(const preloadSet&) = delete;
  preloadSet& operator=(const preloadSet&) = delete;

  /// True once every file has been decoded (or failed) and every texture can be drawn at once.
  bool isReady() const;
  /// Calls `callback` once ready: now when it is, else from a later frame. A second call
  /// replaces the first callback. Nothing is called once the set is gone.
  void whenReady(std::function<void()> callback);
  /// The textures made so far, in the order their decodes finished.
  const std::vector<engine::TexturePtr>& textures() const;
  /// Files still being decoded.
  int decodesLeft() const;

 private:
  std::shared_ptr<state> state_;
  engine::Subscription readyWatch_;
};

using preloadSetPtr = std::shared_ptr<preloadSet>;

/// The scene parameter under which a scene receives the set decoded for it (a `preloadSetPtr`),
/// to keep it for its visit.
inline constexpr const char* preloadedSceneParam = "preloaded";

class assetPreloader {
 public:
  /// Decodes on `runtime`'s workers, for `mixer`; relative sound paths are read below `assetRoot`.
  /// All three outlive the preloader and every set it made.
  assetPreloader(engine::Runtime& runtime, engine::Mixer& mixer, std::filesystem::path assetRoot);

  /// Starts decoding `assets`. Pictures already cached are held (and sent to the card when they
  /// are not there yet); an empty list is ready at once.
  preloadSetPtr start(const sceneAssets& assets);
  /// On: a set waited for with `whenReady` that is not ready yet is finished at once by waiting
  /// for the workers and sending its textures, so that what follows never depends on how fast
  /// the machine decodes (tests and the headless harness). Off (the app): frames go on meanwhile.
  void setWaitsForDecodes(bool on) { waitsForDecodes_ = on; }
  bool waitsForDecodes() const { return waitsForDecodes_; }

 private:
  friend class preloadSet;
  // Posts the decodes of `assets` for `set` (their folders are there).
  void postDecodes(const std::shared_ptr<preloadSet::state>& set, const sceneAssets& assets);
  engine::Runtime& runtime_;
  engine::Mixer& mixer_;
  std::filesystem::path assetRoot_;
  bool waitsForDecodes_ = false;
};

}  // namespace app
