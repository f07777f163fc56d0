#pragma once
// The menu: four song signs hanging and swinging on the menu background, the menu music on
// channel 11, the Parents button with its hold gate, and "tap back twice to exit". A tap on a
// sign drops the other three and, 1600 ms later, slides that song's scene in. Created on its
// first visit and never removed; its create loads what every later scene shares (the menu and
// parents sheets, the button, scene and ding sounds, the santa voices, the gate). While the signs
// fall, what the chosen song loads is decoded ahead; the slide waits, with "loading..." showing,
// until it is ready. While a song shows, the menu lets go of the pictures only it shows: its
// backdrop (a song leaving has it decoded again and on the card before its slide begins, see
// `slideInPictures`) and, from the tap on a sign until the menu is back on screen, the parents
// sheet (decoded again off the event thread once the menu shows). Event thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/libs/assetPreload.hpp"
#include "app/scenes/menuSigns.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/text.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"
#include "engine/widgets/button.hpp"

namespace app {

class AppContext;

/// A scene that shows overlays and wants to hear when one has gone.
class OverlayHost {
 public:
  virtual ~OverlayHost() = default;
  /// Called by an overlay once it has been hidden.
  virtual void overlayEnded() = 0;
};

class menuScene : public engine::Scene, public OverlayHost {
 public:
  /// The channel of the menu music, its fade-in and fade-out (ms).
  static constexpr int musicChannel = 11;
  static constexpr double musicFadeInMs = 4000, musicFadeOutMs = 800;
  /// ms after a tap until the song scene is asked for, and that scene's slide (ms).
  static constexpr double songDelayMs = 1600, songSlideMs = 500;
  /// ms after the menu is on screen until the signs take touches: first visit, later visits.
  static constexpr double firstTouchDelayMs = 1200, laterTouchDelayMs = 600;
  /// The back key pressed twice within this many ms ends the app.
  static constexpr double backTwiceMs = 750;
  /// Physics gravity (m/s², down).
  static constexpr float gravity = 24;

  explicit menuScene(AppContext& context);
  ~menuScene() override;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  /// Opens the parents overlay (the gate's open action).
  void showParentsMenu();
  /// The parents overlay has gone: the signs take touches again and the back key is the menu's.
  void overlayEnded() override;
  /// The menu's back-key action: the hint once, the app ends on a second press within 750 ms.
  void onMenuBackKey();
  /// The Parents button's touch handler (drives the hold gate).
  bool onParentButtonTouch(const engine::TouchEvent& event);
  /// A sign was tapped (0-based index).
  void selectSign(int index);

  /// Turns sign touches on (and the menu's back-key action), or off.
  void addEventListeners();
  void removeEventListeners();

  /// True while the menu is the current scene and no scene change is running.
  bool isOnScreen() const;

  /// The module name of sign `index`'s song ("song1Scene" …).
  static std::string songSceneName(int index);
  /// What create loads from files (its sheets, backdrop and whole sounds), for the loading
  /// scene to decode ahead while it holds.
  static sceneAssets preloadList();
  /// The pictures the menu lets go while a song shows and needs from the first frame of its
  /// slide back in: a scene going back to the menu waits until they are on the card.
  static std::vector<std::string> slideInPictures();
  /// True while the menu holds its backdrop (false while a song shows).
  bool holdsItsBackdrop() const;

  // State the tests read.
  menuSigns& signs() { return signs_; }
  engine::physics::Physics& physics() { return physics_; }
  bool isChangingScene = false;
  bool isFirstShow = true;
  int backPressCount = 0;
  engine::widgets::ButtonPtr parentsButton;
  engine::text::TextPtr loadingText;
  engine::text::TextPtr exitHint;

 private:
  void loadSounds();
  void makeParentsButton();
  void makeGate();
  void enterSong(const std::string& name);
  /// The parents sheet is let go, and decoded again (off the event thread) once the menu shows.
  void letParentSheetGo();
  void bringParentSheetBack();

  AppContext& context_;
  engine::physics::Physics physics_;
  menuSigns signs_;
  std::array<engine::AudioSource, menuSigns::signCount> signSounds_;
  engine::AudioSource fallSound_, music_;
  engine::TimerHandle touchEnableTimer_, songTimer_, backPressTimer_;
  engine::TweenHandle loadingTween_, exitHintTween_, parentsSlide_;
  // The chosen song's assets, decoding from the tap until its scene has taken them.
  preloadSetPtr songAssets_;
  engine::ImagePtr background_;
  // The parents sheet decoding again (and then held), until the parents area takes it.
  preloadSetPtr parentSheetBack_;
};

}  // namespace app
