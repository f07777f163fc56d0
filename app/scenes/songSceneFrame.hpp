#pragma once
// The frame every song scene shares: the create steps it offers (sound set, music set, words,
// home button and play/stop pair), the song's start once the scene is on screen, the play/stop
// pair, leaving through the home button or the back key, and removal once the scene has left the
// screen. A song scene derives from it, gives its values in `songFrameSettings`, builds its own
// layout in `createScene` and adds its departures in the hooks; whatever it starts that must stop
// (listeners, timers, physics, rigs, snow) it registers through `visit()`, which leaving ends.
// Event thread only.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.hpp"
#include "app/kit/songVisit.hpp"
#include "app/libs/assetPreload.hpp"
#include "app/libs/gui.hpp"
#include "app/songdata/songLyrics.hpp"
#include "engine/display/group.hpp"
#include "engine/input/events.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/timers.hpp"

namespace app {

/// What one song gives the frame.
struct songFrameSettings {
  std::string sfxFolder;                        ///< "song3/sfx"
  std::vector<std::string> sfxFiles;            ///< its effects ("select.mp3", ...)
  std::string musicFolder;                      ///< "song3/music" (the song is "song.mp3")
  std::span<const songdata::LyricLine> lyrics;  ///< the song's words and their times
  bool setsBackKeyAction = true;                ///< song 1 keeps the menu's back-key action
  bool multitouch = false;                      ///< song 2: several fingers from show to hide (before)
  double songStartDelayMs = 0;                  ///< song 4 starts its song 750 ms after show
  double stopFadeDelayMs = 1000;                ///< ... and fades its stop button in after 1750 ms
  /// What the scene loads when it is made and created, besides its effects (which the frame adds):
  /// decoded ahead while the menu's signs fall (see `preloadList`).
  sceneAssets assets{};
};

/// Everything a song decodes ahead when its sign is chosen: its `assets`, its effects and the
/// lyrics font.
/// Its registration passes this beside the factory.
sceneAssets preloadList(const songFrameSettings& settings);

class songSceneFrame : public engine::Scene {
 public:
  /// The scene the frame returns to.
  static constexpr const char* menuSceneName = "menuScene";
  /// The music key of every song ("song.mp3").
  static constexpr const char* songKey = "song";
  /// The stop button's fade-in once the scene is on screen, ms.
  static constexpr double stopFadeMs = 250;
  /// The slide back to the menu, ms.
  static constexpr double leaveSlideMs = 500;

  /// `context` outlives the scene.
  songSceneFrame(AppContext& context, songFrameSettings settings);

  // The scene phases: the frame's steps around the song's hooks.
  void create(const engine::SceneEvent& event) final;
  void show(const engine::SceneEvent& event) final;
  void hide(const engine::SceneEvent& event) final;
  void destroy(const engine::SceneEvent& event) final;

  /// Plays the song on channel 1 with stopSong as its end callback, then starts the words.
  void startSong();
  /// The song ended by itself: stop hides, play shows, the words stop.
  void stopSong();
  /// On "ended": stop shows, play hides, startSong. True for every phase.
  bool onPlayButton(const engine::TouchEvent& event);
  /// On "ended": stop hides, play shows, the words stop, channel 1 stops (no end callback).
  bool onStopButton(const engine::TouchEvent& event);
  /// On "ended", once: cancels every tween, ends the visit (its listeners, timers, the sound set,
  /// the music set, the words, the rigs and the snow where used, its physics) and slides to the
  /// menu. A second request while leaving does nothing. True for every phase.
  bool onHomeButton(const engine::TouchEvent& event);
  /// True once leaving has begun.
  bool isLeaving() const { return leaving_; }

  /// What this visit started and must stop (app/kit/songVisit.hpp); made just before createScene.
  songVisit& visit();
  /// The home button and the play/stop pair (made by loadControls).
  engine::widgets::ButtonPtr homeButton;
  PlayStopButtons playStopButtons;

 protected:
  // Create steps the songs call in their own order.
  /// init of the sound set with the song's folder and effects.
  void loadSound();
  /// init of the music set with the song's folder and "song.mp3".
  void loadMusic();
  /// init of the words in `group` (none: on the stage above every scene) at `y` (none: bottomY),
  /// scaled by physicalWidth / 1700, with the song's list.
  void loadLyrics(engine::GroupPtr group = nullptr, std::optional<float> y = std::nullopt);
  /// The home button and the play/stop pair in the topmost group, drawn over everything else.
  void loadControls(const engine::GroupPtr& topGroup);
  /// A timer of the visit (cancelled when the scene is left).
  engine::TimerHandle addSceneTimer(double delayMs, std::function<void()> callback);
  /// Decodes pictures (and sounds) the scene will load later in its visit on worker threads, so
  /// that the loaders find them ready when a tap needs them (e.g. while the scene glides in).
  /// What they become is kept until the scene is destroyed; a load before they are ready decodes
  /// on its own as usual.
  void prefetch(const sceneAssets& assets);

  // The song's own parts, called by the phases.
  /// The song's create sequence (it calls the steps above in its order).
  virtual void createScene() = 0;
  /// show, before the transition.
  virtual void willShow() {}
  /// show, after the transition, after the song's start and the back-key action.
  virtual void didShow() {}
  /// hide, before the transition; when leaving, it runs inside onHomeButton right after the
  /// frame's clean-up (every sound stopped): the place to release what the song holds itself.
  virtual void willHide() {}
  /// hide, after the transition, before the scene is removed.
  virtual void didHide() {}
  /// destroy.
  virtual void destroyScene() {}

  AppContext& context;
  const songFrameSettings settings;

 private:
  void onBackKey();
  // True when loadControls has run; otherwise logs once, naming `use` and the fix.
  bool controlsLoaded(std::string_view use);
  std::unique_ptr<songVisit> visit_;
  bool leaving_ = false;
  bool controlsReported_ = false;
  // The assets decoded ahead for this visit (the menu's set, then each prefetch).
  std::vector<preloadSetPtr> preloaded_;
  // The menu's backdrop decoding again while the song leaves (see onHomeButton).
  preloadSetPtr menuBack_;
};

}  // namespace app
