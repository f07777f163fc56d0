#pragma once
// The parents area: a panel over the dimmed menu with three outward links (the maker's other
// apps in the store, rating this app, a mail to the maker) and the local information page of
// the platform in a web view. Shown by the menu as a modal overlay (fade 400 ms); the close
// button, a press on the dimmed area or the back key hide it (fade 400 ms), after which the
// menu's overlayEnded runs. Every opening builds a fresh overlay. Event thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/platform/web_view.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/button.hpp"

namespace app {

class AppContext;

/// The label colour of the parents buttons: 28, 66, 124 of 255.
inline constexpr engine::Color kParentsLabelColour{28 / 255.0f, 66 / 255.0f, 124 / 255.0f, 1};

class parentsOverlay : public engine::Scene {
 public:
  /// ms of the fade in (the menu shows it with this) and of the fade out when it closes.
  static constexpr double fadeMs = 400;

  /// Where the overlay is in its life: built → fading in (nothing of its own takes touches or the
  /// back key yet) → shown (its handlers attached) → fading out (the web view gone) → gone (the
  /// menu's overlayEnded has run).
  enum class overlayState { built, fadingIn, shown, fadingOut, gone };
  overlayState state() const { return state_; }

  explicit parentsOverlay(AppContext& context) : context_(context) {}

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  /// Makes `object` a press-and-release control: it takes the finger on "began"; while it holds
  /// it, "ended" or "cancelled" (wherever the finger is then) runs `action`.
  void addTouch(const engine::DisplayObjectPtr& object, std::function<void()> action);
  /// Builds the three button groups with their actions, and the close button.
  void loadButtons();
  /// Hides the overlay (fade 400 ms); later calls while it is closing do nothing.
  void close();

  /// The mail subject: "Tinselhop on Google (1.0.0 MODEL)".
  std::string mailSubject() const;

  engine::RectPtr blackBg;
  engine::ImagePtr bg;
  engine::GroupPtr contactButton, moreGamesButton, ratingButton;
  engine::widgets::ButtonPtr closeButton;
  std::shared_ptr<engine::WebView> webView;

 private:
  engine::GroupPtr makeButtonGroup(const std::string& name, const std::string& frame,
                                   const std::string& label, std::function<void()> action);
  /// `method` as an action that does nothing once the overlay has gone: every button, touch and
  /// key action holds it, since a finger that went down during the fade-out may lift after.
  std::function<void()> ifLive(void (parentsOverlay::*method)());
  void onClose();
  void onMoreGames();
  void onRateGame();
  void onContactUs();

  AppContext& context_;
  overlayState state_ = overlayState::built;
};

}  // namespace app
