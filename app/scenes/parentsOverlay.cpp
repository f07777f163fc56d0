/*
 * Builds a panel of link buttons and a web page over a dimmed backdrop, and runs its closing. The
 * scene calls move a single state forward: the backdrop and back key get their handlers when the
 * fade-in ends, the page goes when the fade-out starts, and the parent scene is told when it ends.
 * Every way of closing meets in close, which reads that state. The parents sheet must be loaded
 * before create, since the buttons take their frames from it.
 */
#include "app/scenes/parentsOverlay.hpp"

#include "app/config.hpp"
#include "app/context.hpp"
#include "app/libs/utils.hpp"
#include "app/scenes/menuScene.hpp"
#include "engine/text/text.hpp"

namespace app {

using engine::ScenePhase;
using engine::TouchEvent;
using engine::TouchPhase;

void parentsOverlay::create(const engine::SceneEvent&) {
  AppContext& ctx = context_;
  auto& g = ctx.globals;

  blackBg = engine::Rect::create(g.physicalWidth, g.physicalHeight);
  blackBg->name = "parentsDim";
  blackBg->setFillColor({0, 0, 0, 0.5f});
  blackBg->x = g.halfW;
  blackBg->y = g.halfH;

  bg = engine::Image::create("images/parents/bg.png");
  bg->name = "parentsPanel";
  bg->xScale = bg->yScale = 0.73f;
  bg->x = g.halfW;
  bg->y = g.halfH;

  // The button pointers are empty until this call, so it must come before they are positioned
  // below.
  loadButtons();

  webView = engine::WebView::create(
      ctx.runtime, ctx.services,
      {.page = ctx.folders.resourcePath(config::parentsPagePath(g.platform)), .width = 600, .height = 400});
  webView->name = "parentsWebView";
  webView->x = g.halfW;
  webView->y = g.halfH + 85;

  contactButton->x = g.halfW + 220;
  contactButton->y = g.halfH - 255;
  moreGamesButton->x = g.halfW - 220;
  moreGamesButton->y = g.halfH - 255;
  ratingButton->x = g.halfW;
  ratingButton->y = g.halfH - 255;
  closeButton->x = g.halfW + 360;
  closeButton->y = g.halfH - 270;

  // Inserted from back to front: the dimmed backdrop first, then the panel, then the controls that
  // lie on it.
  for (const engine::DisplayObjectPtr& object : std::initializer_list<engine::DisplayObjectPtr>{
           blackBg, bg, contactButton, moreGamesButton, ratingButton, closeButton, webView})
    view()->insert(object);
}

engine::GroupPtr parentsOverlay::makeButtonGroup(const std::string& name, const std::string& frame,
                                                 const std::string& label, std::function<void()> action) {
  AppContext& ctx = context_;
  auto group = engine::Group::create();
  group->name = name;
  group->anchorChildren = true;
  group->anchorX = 0.5f;
  // Anchored at the top centre, so the y that create gives the group is its top edge and the
  // buttons line up there whatever their heights.
  group->anchorY = 0;

  auto picture = engine::Sprite::create(ctx.state.parentSheet.sheet(), ctx.state.parentSheet.frame(frame));
  picture->name = name + "Picture";
  picture->xScale = picture->yScale = 0.8f;
  group->insert(picture);
  // Only the picture takes touches; the label below it does not.
  addTouch(picture, std::move(action));

  auto text = engine::text::Text::create(
      label, {.font = std::string(engine::text::kCartoonFont), .size = 24, .colour = kParentsLabelColour});
  text->name = name + "Label";
  // A picture height of 100 puts the label at 54, which is half the height plus a gap of 4.
  text->y = picture->height() / 2 + 4;
  group->insert(text);
  return group;
}

// Every action goes through ifLive, so the overlay must already be owned by a shared pointer when
// this runs.
void parentsOverlay::loadButtons() {
  AppContext& ctx = context_;
  contactButton = makeButtonGroup("contactButton", "mail", "Contact Us", ifLive(&parentsOverlay::onContactUs));
  moreGamesButton =
      makeButtonGroup("moreGamesButton", "moregames", "More Games", ifLive(&parentsOverlay::onMoreGames));
  ratingButton = makeButtonGroup("ratingButton", "rating", "Rate Game", ifLive(&parentsOverlay::onRateGame));

  const int closeFrame = ctx.state.parentSheet.frame("close");
  closeButton = engine::widgets::Button::create(ctx.runtime.input(),
                                                {.id = "closeButton",
                                                 .sheet = ctx.state.parentSheet.sheet(),
                                                 .defaultFrame = closeFrame,
                                                 .overFrame = closeFrame,
                                                 .onRelease = [close = ifLive(&parentsOverlay::onClose)](
                                                                  const TouchEvent&) {
                                                   close();
                                                   return true;
                                                 }});
}

// The listener holds the object weakly, so it does not keep it alive. The focus flag is on the
// heap so that all copies of the handler see the same value; it belongs to the object, not to a
// single finger.
void parentsOverlay::addTouch(const engine::DisplayObjectPtr& object, std::function<void()> action) {
  auto& input = context_.runtime.input();
  std::weak_ptr<engine::DisplayObject> weak = object;
  auto focused = std::make_shared<bool>(false);
  input.addTouchListener(object,
                         [&input, weak, focused, action = std::move(action)](const TouchEvent& event) {
                           auto self = weak.lock();
                           if (!self) return false;
                           if (event.phase == TouchPhase::began) {
                             input.setFocus(self, event.id);
                             *focused = true;
                             return true;
                           }
                           // A finger that went down elsewhere and then reaches this object is not
                           // taken, so its release runs nothing.
                           if (!*focused) return false;
                           if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
                             // Focus and flag are cleared before the action runs, since the action
                             // may start closing the overlay.
                             input.setFocus(nullptr, event.id);
                             *focused = false;
                             if (action) action();
                           }
                           return true;
                         });
}

void parentsOverlay::show(const engine::SceneEvent& event) {
  if (event.phase == ScenePhase::will) {
    state_ = overlayState::fadingIn;
    return;
  }
  state_ = overlayState::shown;
  // Attached only now, after the fade-in, so a second tap on the way in cannot close the overlay
  // through the backdrop.
  addTouch(blackBg, ifLive(&parentsOverlay::close));
  // The empty action makes the panel swallow touches; without it a press on the panel would reach
  // the backdrop beneath and close the overlay.
  addTouch(bg, [] {});
  // The handler outlives the overlay: a press after it has gone must not reach it.
  context_.setBackKeyAction(ifLive(&parentsOverlay::close));
}

void parentsOverlay::hide(const engine::SceneEvent& event) {
  if (event.phase == ScenePhase::will) {
    state_ = overlayState::fadingOut;
    // The page is taken away before the fade starts, not with the rest of the overlay at its end.
    if (webView) webView->remove();
    return;
  }
  // Set before the parent is told, so a call to close from within overlayEnded does nothing. A
  // parent that is no OverlayHost is passed over.
  state_ = overlayState::gone;
  if (auto host = std::dynamic_pointer_cast<OverlayHost>(event.parent)) host->overlayEnded();
}

// Holds the overlay weakly, so a stored action never prolongs its life, but locks it for the
// length of the call. The cast back is valid because the pointer came from this same object.
// Calling this in the constructor would give actions that do nothing, as no shared pointer owns
// the object yet.
std::function<void()> parentsOverlay::ifLive(void (parentsOverlay::*method)()) {
  return [weak = weak_from_this(), method] {
    if (auto self = weak.lock()) (static_cast<parentsOverlay&>(*self).*method)();
  };
}

// Only the close button plays the press sound; the backdrop and the back key go straight to close.
void parentsOverlay::onClose() {
  context_.playSound(context_.state.buttonPressSound);
  close();
}

void parentsOverlay::close() {
  // Starting a second hide during or after the fade-out is prevented here; a call during the
  // fade-in still goes through.
  if (state_ == overlayState::fadingOut || state_ == overlayState::gone) return;
  context_.runtime.scenes().hideOverlay({.effect = engine::SceneEffect::fade, .time = fadeMs});
}

std::string parentsOverlay::mailSubject() const {
  const auto& services = context_.services;
  return "Tinselhop on " + firstToUpper(context_.globals.platform) + " (" + services.appVersion() + " " +
         services.deviceModel() + ")";
}

void parentsOverlay::onMoreGames() {
  context_.playSound(context_.state.buttonPressSound);
  const std::string url = config::moreGamesUrl(context_.globals.platform);
  // With no address for the platform the press still sounds, but nothing opens.
  if (!url.empty()) context_.services.openUrl(url);
}

void parentsOverlay::onRateGame() {
  context_.playSound(context_.state.buttonPressSound);
  context_.services.showStoreRating(context_.globals.rateOptions);
}

// The subject is built at each press, from the version and model the services report then.
void parentsOverlay::onContactUs() {
  context_.playSound(context_.state.buttonPressSound);
  context_.services.showMailForm(config::supportAddress, mailSubject());
}

}  // namespace app
