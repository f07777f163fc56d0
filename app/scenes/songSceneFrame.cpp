#include "app/scenes/songSceneFrame.hpp"

#include <memory>
#include <utility>

#include "app/scenes/menuScene.hpp"
#include "engine/core/log.hpp"

namespace app {

songSceneFrame::songSceneFrame(AppContext& context, songFrameSettings settings)
    : context(context), settings(std::move(settings)) {}

sceneAssets preloadList(const songFrameSettings& settings) {
  sceneAssets list = settings.assets;
  // Every song shows its words in the lyrics font.
  list.pictures.emplace_back(lyrics::fontImage);
  for (const auto& file : settings.sfxFiles) list.sounds.push_back(settings.sfxFolder + "/" + file);
  return list;
}

void songSceneFrame::create(const engine::SceneEvent& event) {
  if (event.params)
    if (auto found = event.params->find(preloadedSceneParam); found != event.params->end())
      if (const auto* set = std::any_cast<preloadSetPtr>(&found->second)) preloaded_.push_back(*set);
  visit_ = std::make_unique<songVisit>(context);
  createScene();
}

songVisit& songSceneFrame::visit() {
  if (!visit_) visit_ = std::make_unique<songVisit>(context);
  return *visit_;
}

void songSceneFrame::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::will) {
    if (settings.multitouch) context.runtime.input().setMultitouch(true);
    willShow();
    return;
  }
  // Home pressed during the slide-in finishes the slide at once: the scene is leaving already.
  if (leaving_) return;
  if (settings.songStartDelayMs > 0) {
    addSceneTimer(settings.songStartDelayMs, [this] { startSong(); });
  } else {
    startSong();
  }
  // Until the fade has begun the stop button is at alpha 0, and so cannot be touched.
  if (controlsLoaded("the stop button's fade-in"))
    context.runtime.tweens().to(playStopButtons.stop, {{"alpha", 1.0}},
                                {.time = stopFadeMs, .delay = settings.stopFadeDelayMs});
  if (settings.setsBackKeyAction) {
    std::weak_ptr<engine::Scene> weak = weak_from_this();
    context.setBackKeyAction([this, weak] {
      if (weak.lock()) onBackKey();
    });
  } else {
    context.keepBackKeyAction();  // the presses held while the slide ran go to the kept action
  }
  didShow();
}

void songSceneFrame::hide(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::will) {
    willHide();
    // Multitouch is process-wide: the menu and the other songs follow one finger.
    if (settings.multitouch) context.runtime.input().setMultitouch(false);
    return;
  }
  didHide();
  // Every visit builds the scene anew.
  manager().removeScene(sceneName());
  // The visit's pictures and sounds are freed with the scene: give the memory back.
  context.runtime.returnFreedMemoryAfterStep();
}

void songSceneFrame::destroy(const engine::SceneEvent&) {
  destroyScene();
  visit_.reset();
  preloaded_.clear();
  menuBack_.reset();
}

void songSceneFrame::startSong() {
  context.music.playWithCallback(songKey, [this] { stopSong(); });
  context.lyrics.startLyrics();
}

void songSceneFrame::stopSong() {
  if (controlsLoaded("stopSong")) {
    playStopButtons.stop->isVisible = false;
    playStopButtons.play->isVisible = true;
  }
  context.lyrics.stop();
}

bool songSceneFrame::onPlayButton(const engine::TouchEvent& event) {
  if (event.phase != engine::TouchPhase::ended || leaving_ || !controlsLoaded("onPlayButton")) return true;
  playStopButtons.stop->isVisible = true;
  playStopButtons.play->isVisible = false;
  startSong();
  return true;
}

bool songSceneFrame::onStopButton(const engine::TouchEvent& event) {
  if (event.phase != engine::TouchPhase::ended || leaving_ || !controlsLoaded("onStopButton")) return true;
  playStopButtons.stop->isVisible = false;
  playStopButtons.play->isVisible = true;
  context.lyrics.stop();
  context.mixer.stop(musicClass::musicChannel);
  return true;
}

bool songSceneFrame::onHomeButton(const engine::TouchEvent& event) {
  if (event.phase != engine::TouchPhase::ended || leaving_) return true;
  leaving_ = true;
  // A second leave request (the back key or a home tap during the slide) finds nothing to do.
  for (const auto& button : {homeButton, playStopButtons.play, playStopButtons.stop})
    if (button) button->setEnabled(false);
  context.runtime.tweens().cancelAll();
  visit().end();
  // Leaving, the scene shows only what its objects hold: the pictures decoded ahead for the rest
  // of the visit and not shown (song 3's other backdrop and tree) go before the menu's come back.
  preloaded_.clear();
  // The menu let its backdrop go while the song showed: the slide starts once it is back on the
  // card (decoded on the workers, a frame or two; at once where the menu still holds it).
  menuBack_ = context.preloads.start({.pictures = menuScene::slideInPictures()});
  menuBack_->whenReady([this] {
    context.runtime.scenes().gotoScene(menuSceneName,
                                       {.effect = engine::SceneEffect::slideRight, .time = leaveSlideMs});
  });
  return true;
}

void songSceneFrame::onBackKey() {
  // Exactly what a release of the home button does; a second press while leaving does nothing.
  if (leaving_) return;
  engine::TouchEvent release;
  release.phase = engine::TouchPhase::ended;
  onHomeButton(release);
  context.playSound(context.state.sceneSound);
}

void songSceneFrame::loadSound() {
  context.sounds.init(settings.sfxFolder, settings.sfxFiles);
}

void songSceneFrame::loadMusic() {
  context.music.init(settings.musicFolder, {"song.mp3"});
}

void songSceneFrame::loadLyrics(engine::GroupPtr group, std::optional<float> y) {
  context.lyrics.init(std::move(group), y);
  context.lyrics.scale(context.globals.physicalWidth / 1700.0f);
  context.lyrics.setLyrics(settings.lyrics);
}

void songSceneFrame::loadControls(const engine::GroupPtr& topGroup) {
  homeButton =
      context.gui.loadHomeButton([this](const engine::TouchEvent& e) { return onHomeButton(e); }, topGroup);
  playStopButtons =
      context.gui.loadPlayButton([this](const engine::TouchEvent& e) { return onPlayButton(e); },
                                 [this](const engine::TouchEvent& e) { return onStopButton(e); }, topGroup);
}

void songSceneFrame::prefetch(const sceneAssets& assets) {
  preloaded_.push_back(context.preloads.start(assets));
}

bool songSceneFrame::controlsLoaded(std::string_view use) {
  if (homeButton && playStopButtons.play && playStopButtons.stop) return true;
  if (!controlsReported_) {
    controlsReported_ = true;
    engine::log(sceneName() + ": " + std::string(use) +
                " needs the home button and the play/stop pair; call loadControls(topGroup) in createScene");
  }
  return false;
}

engine::TimerHandle songSceneFrame::addSceneTimer(double delayMs, std::function<void()> callback) {
  return visit().performWithDelay(delayMs, std::move(callback));
}

}  // namespace app
