// The parents overlay: its links through the OS services per platform, press-and-release
// controls that act even when slid off or cancelled, closing by the dimmed area, the close button
// and the back key, and a fresh overlay on every opening.
#include <gtest/gtest.h>

#include "app/config.hpp"
#include "app/scenes/parentsOverlay.hpp"
#include "tests/app_menu/menuTesting.hpp"

namespace {

using app::testing::AppHarness;
using engine::OsActionKind;
using menu_testing::openOverlay;

// Gives null when no overlay is up or when it is of another type, so it also serves as a test for
// its presence. The returned pointer keeps the overlay alive; a test that expects it to be
// destroyed must not hold on to it.
std::shared_ptr<app::parentsOverlay> overlayOf(AppHarness& h) {
  return std::dynamic_pointer_cast<app::parentsOverlay>(h.runtime().scenes().overlay());
}

// The tap aims at the picture inside the button's group, because the centre of the whole group is
// shifted by the label beneath.
engine::Point pictureOf(AppHarness& h, const std::string& button) {
  return AppHarness::centreOf(h.find(button + "Picture"));
}

struct LinkCase {
  std::string platform;
  std::string moreGames;
  std::string page;
};

class OverlayLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OverlayLinks, EachButtonAsksTheServicesAfterItsSound) {
  const LinkCase& c = GetParam();
  // Version and device model are fixed here so that the mail subject can be compared word for
  // word.
  AppHarness h({.platform = c.platform, .services = {.appVersion = "1.0.0", .deviceModel = "Pixel 7"}});
  ASSERT_TRUE(openOverlay(h));
  auto overlay = overlayOf(h);
  EXPECT_EQ(overlay->webView->panel().width(), 600);
  EXPECT_EQ(app::config::parentsPagePath(c.platform), c.page);
  // Drops anything recorded while the overlay was being opened, so that the list below holds the
  // three taps and nothing else.
  h.services().clear();
  for (const char* button : {"moreGamesButton", "ratingButton", "contactButton"}) {
    const size_t sounds = h.playedSounds().size();
    auto p = pictureOf(h, button);
    h.tap(p.x, p.y);
    // Exactly one new sound for each tap; a second one would mean the press had been handled
    // twice.
    EXPECT_EQ(h.playedSounds().size(), sounds + 1) << button;
    EXPECT_EQ(h.playedSounds().back(), "button-press.mp3");
  }
  // Subtracting 32 turns an ASCII lower-case letter into its capital: "google" becomes "Google".
  // It works only for names that begin with a lower-case letter.
  const std::string platformName =
      std::string(1, static_cast<char>(c.platform[0] - 32)) + c.platform.substr(1);
  const std::string subject = "Tinselhop on " + platformName + " (1.0.0 Pixel 7)";
  const auto& actions = h.services().actions();
  ASSERT_EQ(actions.size(), 3u);
  // The actions stand in the order of the taps in the loop above, so reordering the button names
  // means reordering these checks.
  EXPECT_EQ(actions[0], (engine::OsAction{OsActionKind::openUrl, c.moreGames}));
  EXPECT_EQ(actions[1], (engine::OsAction{OsActionKind::storeRating,
                                          engine::storeRatingUrl(h.context().globals.rateOptions)}));
  EXPECT_EQ(actions[2], (engine::OsAction{OsActionKind::mailForm,
                                          engine::mailtoUrl("hello@snowdropstudio.com", subject)}));
  // The expected address above comes from the engine's own function, so this literal checks the
  // encoding independently: a space becomes %20 and the brackets %28 and %29.
  EXPECT_NE(actions[2].detail.find("subject=Tinselhop%20on%20" + platformName + "%20%281.0.0%20Pixel%207%29"),
            std::string::npos)
      << actions[2].detail;
  EXPECT_EQ(h.overlayName(), "parentsOverlay");  // the links leave the overlay open
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, OverlayLinks,
    ::testing::Values(LinkCase{"google", "https://play.google.com/store/apps/dev?id=7361402281453920551",
                               "html/google.html"},
                      LinkCase{"amazon", "amzn://apps/android?s=Snowdrop%20Snowdrop%20Studio",
                               "html/amazon.html"},
                      LinkCase{"apple", "itms-apps://itunes.apple.com/artist/snowdrop-studio/id1658204417",
                               "html/apple.html"}),
    [](const auto& info) { return info.param.platform; });

TEST(Overlay, BuildsItsPanelOverTheDimmedMenu) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  auto overlay = overlayOf(h);
  const auto& g = h.context().globals;
  std::vector<std::string> names;
  for (const auto& child : overlay->view()->children()) names.push_back(child->name);
  // The order is from back to front. The dimmed area comes first, so the panel and the controls
  // lie above it and get a touch before it does.
  EXPECT_EQ(names, (std::vector<std::string>{"parentsDim", "parentsPanel", "contactButton", "moreGamesButton",
                                             "ratingButton", "closeButton", "parentsWebView"}));
  EXPECT_FLOAT_EQ(overlay->blackBg->width(), g.physicalWidth);
  EXPECT_FLOAT_EQ(overlay->bg->xScale, 0.73f);
  EXPECT_FLOAT_EQ(overlay->contactButton->x, g.halfW + 220);
  EXPECT_FLOAT_EQ(overlay->closeButton->y, g.halfH - 270);
  EXPECT_FLOAT_EQ(overlay->webView->y, g.halfH + 85);
  auto label = std::dynamic_pointer_cast<engine::text::Text>(h.find("contactButtonLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Contact Us");
  EXPECT_FLOAT_EQ(label->style().size, 24);
}

// The controls act when the touch ends, wherever and however it ends. The first press leaves the
// button by 200 units each way before lifting, the second is cancelled by the system, and each
// must give one action.
TEST(Overlay, APressSlidOffOrCancelledStillActs) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  h.services().clear();
  auto p = pictureOf(h, "contactButton");
  h.touchDown(p.x, p.y);
  h.touchMove(p.x + 200, p.y + 200);
  h.touchUp(p.x + 200, p.y + 200);
  auto q = pictureOf(h, "moreGamesButton");
  h.touchDown(q.x, q.y);
  h.touchCancel(q.x, q.y);
  ASSERT_EQ(h.services().actions().size(), 2u);
  EXPECT_EQ(h.services().actions()[0].kind, OsActionKind::mailForm);
  EXPECT_EQ(h.services().actions()[1].kind, OsActionKind::openUrl);
}

struct CloseCase {
  const char* name;
  std::function<void(AppHarness&)> act;
  bool closes;
};

class OverlayCloses : public ::testing::TestWithParam<CloseCase> {};

TEST_P(OverlayCloses, ByTheDimmedAreaTheCloseButtonOrTheBackKeyButNotThePanel) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  auto overlay = overlayOf(h);
  // Held separately so that it can still be asked whether it was removed after the overlay has let
  // go of it.
  auto webView = overlay->webView;
  GetParam().act(h);
  h.advance(100);
  // The panel case ends here: the tap must leave both the overlay and its web view in place.
  if (!GetParam().closes) {
    EXPECT_EQ(h.overlayName(), "parentsOverlay");
    EXPECT_FALSE(webView->isRemoved());
    return;
  }
  EXPECT_TRUE(webView->isRemoved());  // at the start of the fade
  EXPECT_FALSE(h.runtime().input().hasTouchListener(h.find("sign1").get()));
  // 100 + 320 = 420 ms, just past the 400 ms fade.
  h.advance(320);
  EXPECT_EQ(h.overlayName(), "");
  // overlayEnded: the signs take touches and the back key is the menu's again.
  EXPECT_TRUE(h.runtime().input().hasTouchListener(h.find("sign1").get()));
  // In the back key case this press comes about 420 ms after the one that closed the overlay,
  // inside the menu's 750 ms window. Showing the hint without ending the app proves that the
  // closing press was not counted by the menu.
  EXPECT_TRUE(h.pressBack());
  EXPECT_NE(h.find("exitHint"), nullptr);
  EXPECT_FALSE(h.services().exitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OverlayCloses,
    ::testing::Values(CloseCase{"dimmed_area",
                                [](AppHarness& h) { h.tap(h.context().globals.leftX + 20, 600); }, true},
                      CloseCase{"close_button", [](AppHarness& h) { h.tap(h.find("closeButton")); }, true},
                      CloseCase{"back_key", [](AppHarness& h) { h.pressBack(); }, true},
                      CloseCase{"panel",
                                [](AppHarness& h) {
                                  // The web view is 600 wide about halfW, so 330 to the left is 30
                                  // units outside it and hits the bare panel. The panel has to
                                  // keep that tap from the dimmed area behind it.
                                  h.tap(h.context().globals.halfW - 330, h.context().globals.halfH + 250);
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A finger that lands on a button or the close button while the overlay fades out and lifts
// after it has gone must not reach the overlay (its actions would run on an object that is gone).
TEST(Overlay, APressThatOutlivesTheOverlayDoesNothing) {
  for (const char* button : {"moreGamesButtonPicture", "ratingButtonPicture", "contactButtonPicture",
                             "closeButton"}) {
    SCOPED_TRACE(button);
    AppHarness h;
    ASSERT_TRUE(openOverlay(h));
    // A weak pointer, because a shared one would itself keep the overlay alive and the check for
    // its end below could not succeed.
    std::weak_ptr<app::parentsOverlay> overlay = overlayOf(h);
    const engine::Point p = AppHarness::centreOf(h.find(button));
    // Whatever else holds the button (here the test) keeps its touch listener alive: the
    // listener, not the object's lifetime, has to know that the overlay is gone.
    const engine::DisplayObjectPtr held = h.find(button);
    h.pressBack();  // the fade-out begins
    // The button still takes the touch during the fade-out. That matters here: without an accepted
    // press there would be no release to test.
    ASSERT_TRUE(h.touchDown(p.x, p.y));
    h.advance(app::parentsOverlay::fadeMs + 100);
    ASSERT_EQ(h.overlayName(), "");
    ASSERT_TRUE(overlay.expired()) << "the overlay is gone";
    // Cleared only after the overlay has gone, so that what is counted from here can come from the
    // lifted finger alone.
    h.services().clear();
    const size_t sounds = h.playedSounds().size();
    h.touchUp(p.x, p.y);
    h.advance(100);
    EXPECT_TRUE(h.services().actions().empty());
    EXPECT_EQ(h.playedSounds().size(), sounds);
    EXPECT_EQ(h.currentScene(), "menuScene");
  }
}

TEST(Overlay, DuringItsFadeInPressesDoNothingAndTheBackKeyIsStillTheMenus) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.advance(600);
  // The overlay opens at 1750 ms, so the finger lifts about 10 ms into the fade-in. The presses
  // that follow 100 ms later are still well inside its 400 ms.
  menu_testing::holdParents(h, 1760);
  ASSERT_EQ(h.overlayName(), "parentsOverlay");
  h.advance(100);
  h.tap(h.context().globals.leftX + 20, 600);
  h.pressBack();
  h.advance(50);
  EXPECT_EQ(h.overlayName(), "parentsOverlay");
  EXPECT_NE(h.find("exitHint"), nullptr);  // the menu's action ran
  // The signs underneath stay untouchable the whole time.
  EXPECT_FALSE(h.runtime().input().hasTouchListener(h.find("sign1").get()));
}

TEST(Overlay, EveryOpeningBuildsAFreshOverlay) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  // Keeping the first overlay alive makes the comparison below sound: were it freed, the second
  // could be given the same address and look like the same object.
  auto first = overlayOf(h);
  auto firstWeb = first->webView;
  h.pressBack();
  // Waits out the 400 ms fade; the gate must be held anew for the second opening.
  h.advance(450);
  ASSERT_EQ(h.overlayName(), "");
  menu_testing::holdParents(h, 1800);
  h.advance(420);
  auto second = overlayOf(h);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(second->webView, firstWeb);
  EXPECT_TRUE(firstWeb->isRemoved());
  EXPECT_FALSE(second->webView->isRemoved());
}

}  // namespace

namespace {

// Where every part of the overlay stands, about the content centre. The button groups stand on
// their top centre; the rest on their centre.
struct PlaceCase {
  const char* name;
  float dx, dy;
  bool byTopCentre;
};

TEST(Overlay, EveryPartStandsInItsPlace) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  const auto& g = h.context().globals;
  const PlaceCase cases[] = {
      {"parentsDim", 0, 0, false},        {"parentsPanel", 0, 0, false},
      {"contactButton", 220, -255, true}, {"moreGamesButton", -220, -255, true},
      {"ratingButton", 0, -255, true},    {"closeButton", 360, -270, false},
      {"parentsWebView", 0, 85, false},
  };
  for (const auto& c : cases) {
    auto object = h.find(c.name);
    ASSERT_NE(object, nullptr) << c.name;
    // Bounds in content coordinates are compared instead of x and y, so parts with different
    // anchors and scales can share one check.
    const auto b = object->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, g.halfW + c.dx, 0.5f) << c.name;
    // For the contact button this expects the top edge at halfH - 255 and the middle at halfW +
    // 220. The label lengthens the group downwards, so its vertical centre would depend on the
    // text.
    EXPECT_NEAR(c.byTopCentre ? b.yMin : (b.yMin + b.yMax) / 2, g.halfH + c.dy, 0.5f) << c.name;
  }
  auto overlay = overlayOf(h);
  EXPECT_FLOAT_EQ(overlay->blackBg->height(), g.physicalHeight);
  // The fill is a variant, and std::get throws if it is not a plain colour, which fails the test.
  const auto dim = std::get<engine::SolidFill>(overlay->blackBg->fill()).color;
  EXPECT_EQ(dim.r + dim.g + dim.b, 0.0f);
  EXPECT_FLOAT_EQ(dim.a, 0.5f);
  EXPECT_FLOAT_EQ(overlay->webView->width(), 600);
  EXPECT_FLOAT_EQ(overlay->webView->height(), 400);
}

TEST(Overlay, EachButtonIsItsPictureAtFourFifthsWithItsBlueLabelUnderIt) {
  AppHarness h;
  ASSERT_TRUE(openOverlay(h));
  for (const std::string button : {"contactButton", "moreGamesButton", "ratingButton"}) {
    auto picture = h.find<engine::Sprite>(button + "Picture");
    auto label = h.find<engine::text::Text>(button + "Label");
    ASSERT_TRUE(picture && label) << button;
    EXPECT_FLOAT_EQ(picture->xScale, 0.8f);
    EXPECT_FLOAT_EQ(picture->x, 0);
    EXPECT_FLOAT_EQ(picture->y, 0);
    // The label's place follows from the picture's height, so a picture of another size moves the
    // label with it and keeps the gap of 4.
    EXPECT_FLOAT_EQ(label->y, picture->height() / 2 + 4) << button;
    EXPECT_EQ(label->style().font, engine::text::kCartoonFont);
    EXPECT_NEAR(label->style().colour.r, 28 / 255.0, 1e-4);
    EXPECT_NEAR(label->style().colour.g, 66 / 255.0, 1e-4);
    EXPECT_NEAR(label->style().colour.b, 124 / 255.0, 1e-4);
  }
}

TEST(Overlay, FadesInAndOutOverFourHundredMillisecondsWhileTheMenuBeneathStays) {
  using State = app::parentsOverlay::overlayState;
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.advance(600);
  const auto p = AppHarness::centreOf(h.find("parentsButton"));
  h.touchDown(p.x, p.y);
  // Stops at the step in which the overlay appears, so the time taken below is the start of the
  // fade. A hold of fixed length would miss it by tens of milliseconds.
  ASSERT_TRUE(h.advanceUntil([&] { return overlayOf(h) != nullptr; }, 2500));
  h.touchUp(p.x, p.y);
  auto overlay = overlayOf(h);
  auto menu = menu_testing::menuOf(h)->view();
  const double opened = h.runtime().elapsedMs();
  auto& input = h.runtime().input();
  // The overlay's alpha follows the time evenly (within a frame) from the first frame on.
  for (double at : {100.0, 200.0, 300.0}) {
    // Advances to an absolute time, so that rounding to whole frames does not add up over the
    // loop.
    h.advance(opened + at - h.runtime().elapsedMs());
    // At 100 ms the expected value is 100 / 400 = 0.25. The tolerance of 0.05 equals 20 ms of
    // fading.
    EXPECT_NEAR(overlay->view()->alpha, at / 400, 0.05) << at << " ms into the fade-in";
    EXPECT_FLOAT_EQ(menu->alpha, 1) << "the menu stays as it is";
    EXPECT_EQ(overlay->state(), State::fadingIn);
    EXPECT_FALSE(input.hasTouchListener(overlay->blackBg.get())) << "its handlers wait for the end";
  }
  h.advance(opened + 420 - h.runtime().elapsedMs());
  EXPECT_FLOAT_EQ(overlay->view()->alpha, 1);
  EXPECT_EQ(overlay->state(), State::shown);
  EXPECT_TRUE(input.hasTouchListener(overlay->blackBg.get()));

  h.pressBack();
  const double closed = h.runtime().elapsedMs();
  EXPECT_EQ(overlay->state(), State::fadingOut);
  for (double at : {100.0, 200.0, 300.0}) {
    h.advance(closed + at - h.runtime().elapsedMs());
    // The mirror image of the fade-in: 1 - 100 / 400 = 0.75 after 100 ms. Until the fade ends the
    // overlay still counts as the current one.
    EXPECT_NEAR(overlay->view()->alpha, 1 - at / 400, 0.05) << at << " ms into the fade-out";
    EXPECT_FLOAT_EQ(menu->alpha, 1);
    EXPECT_EQ(h.overlayName(), "parentsOverlay");
  }
  h.advance(closed + 420 - h.runtime().elapsedMs());
  // The runtime has dropped the overlay by now; its state can be read only because the test still
  // holds it.
  EXPECT_EQ(overlay->state(), State::gone);
  EXPECT_EQ(h.overlayName(), "");
  EXPECT_FLOAT_EQ(menu->alpha, 1);
}

}  // namespace
