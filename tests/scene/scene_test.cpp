/*
 * Checks how scenes and overlays are switched, mostly by comparing a journal of phase calls with
 * the expected sequence. The fixture registers four names whose scenes all write into its one
 * journal, so the entries of different scenes interleave in call order. A switch runs its will
 * phases, and create where needed, inside the gotoScene or showOverlay call; with a timed effect
 * the did phases wait until advance has covered that time. Clearing the journal midway limits a
 * comparison to what follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A scene that writes every phase it gets into a shared journal.
class LoggingScene : public Scene {
 public:
  explicit LoggingScene(Journal& journal) : journal_(journal) {}
  void create(const SceneEvent& e) override {
    note("create", e);
    // The box carries the scene's name, so findByName can tell whether that scene's content is on
    // the stage.
    auto r = Rect::create(50, 50);
    r->name = sceneName() + "-box";
    view()->insert(r);
  }
  void show(const SceneEvent& e) override { note("show." + std::string(phaseName(e.phase)), e); }
  void hide(const SceneEvent& e) override {
    note("hide." + std::string(phaseName(e.phase)), e);
    // Runs inside the scene's own hide call, so the manager has to cope with a removal asked for
    // in the middle of a transition.
    if (removeOnHidden && e.phase == ScenePhase::did) manager().removeScene(sceneName());
  }
  void destroy(const SceneEvent&) override { note("destroy"); }
  bool removeOnHidden = false;

 private:
  // An overlay's phases get the suffix "(parent menu)". destroy passes no event, so its entry is
  // bare even for an overlay.
  void note(const std::string& what, const SceneEvent& e = {}) {
    std::string entry = sceneName() + ":" + what;
    if (e.parent) entry += "(parent " + e.parent->sceneName() + ")";
    journal_.push_back(entry);
  }
  Journal& journal_;
};

struct SceneFixture : ::testing::Test {
  Runtime rt;
  Journal journal;
  void SetUp() override {
    for (const char* name : {"a", "b", "menu", "popup"})
      rt.scenes().registerScene(name, [this] { return std::make_shared<LoggingScene>(journal); });
  }
};

TEST_F(SceneFixture, GotoRunsThePhasesInOrderAndCreatesOnce) {
  rt.scenes().gotoScene("a");
  EXPECT_EQ(journal, (Journal{"a:create", "a:show.will", "a:show.did"}));
  journal.clear();
  rt.scenes().gotoScene("b", {.effect = SceneEffect::slideLeft, .time = 500});
  EXPECT_EQ(journal, (Journal{"a:hide.will", "b:create", "b:show.will"}));
  // One millisecond short of the slide's 500 nothing new may arrive; the next one brings both did
  // phases.
  rt.advance(499);
  EXPECT_EQ(journal.size(), 3u);
  rt.advance(1);
  EXPECT_EQ(journal, (Journal{"a:hide.will", "b:create", "b:show.will", "a:hide.did", "b:show.did"}));
  journal.clear();
  rt.scenes().gotoScene("a");  // still loaded: no second create
  EXPECT_EQ(journal, (Journal{"b:hide.will", "a:show.will", "b:hide.did", "a:show.did"}));
  EXPECT_EQ(rt.scenes().currentSceneName(), "a");
}

TEST_F(SceneFixture, RemoveDestroysAndTheNextVisitCreatesAnew) {
  rt.scenes().gotoScene("a");
  rt.scenes().gotoScene("b");
  journal.clear();
  rt.scenes().removeScene("b");  // on screen: refused
  EXPECT_TRUE(journal.empty());
  rt.scenes().removeScene("a");
  EXPECT_EQ(journal, Journal{"a:destroy"});
  EXPECT_EQ(rt.scenes().getScene("a"), nullptr);
  journal.clear();
  rt.scenes().gotoScene("a");
  EXPECT_EQ(journal, (Journal{"b:hide.will", "a:create", "a:show.will", "b:hide.did", "a:show.did"}));
}

TEST_F(SceneFixture, SceneRemovingItselfOnceHiddenIsDestroyedAfterTheSlide) {
  rt.scenes().gotoScene("a");
  // getScene hands out the base type, and the flag exists only on LoggingScene.
  std::dynamic_pointer_cast<LoggingScene>(rt.scenes().getScene("a"))->removeOnHidden = true;
  journal.clear();
  rt.scenes().gotoScene("b", {.effect = SceneEffect::slideRight, .time = 500});
  rt.advance(500);
  EXPECT_EQ(journal,
            (Journal{"a:hide.will", "b:create", "b:show.will", "a:hide.did", "a:destroy", "b:show.did"}));
  EXPECT_EQ(rt.findByName("a-box"), nullptr);
}

TEST_F(SceneFixture, SlideMovesBothViewsByTheVisibleWidth) {
  rt.scenes().gotoScene("a");
  rt.scenes().gotoScene("b", {.effect = SceneEffect::slideLeft, .time = 500});
  float width = rt.visibleArea().width;
  auto a = rt.scenes().getScene("a")->view(), b = rt.scenes().getScene("b")->view();
  // The new view is already placed one width to the right before any step, so it cannot flash at
  // its final place.
  EXPECT_FLOAT_EQ(b->x, width);
  rt.advance(250);
  EXPECT_LT(b->x, width);
  EXPECT_GT(b->x, 0);
  // Both views move together with their edges touching: the old one is always exactly one width
  // behind.
  EXPECT_FLOAT_EQ(a->x, b->x - width);
  rt.advance(250);
  EXPECT_FLOAT_EQ(b->x, 0);
  EXPECT_EQ(a->parent(), nullptr);  // the hidden scene's view has left the stage
}

TEST_F(SceneFixture, CancellingAllTweensNeverStallsATransition) {
  rt.scenes().gotoScene("a");
  rt.scenes().gotoScene("b", {.effect = SceneEffect::fade, .time = 400});
  rt.advance(100);
  // Cancels a quarter of the way through. The fade must still end at 400 with full alpha, so a
  // transition may not depend on tweens that other code can cancel.
  rt.tweens().cancelAll();
  rt.advance(300);
  EXPECT_FALSE(rt.scenes().isTransitioning());
  EXPECT_EQ(journal.back(), "b:show.did");
  EXPECT_FLOAT_EQ(rt.scenes().getScene("b")->view()->alpha, 1);
}

TEST_F(SceneFixture, ModalOverlayReachesItsParentTakesTouchesAndIsRemovedWhenHidden) {
  rt.scenes().gotoScene("menu");
  int menuTouches = 0;
  auto box = rt.findByName("menu-box");
  box->x = 100;
  box->y = 100;
  // Counts every phase and returns true each time, as the count is above zero once raised.
  rt.input().addTouchListener(box, [&](const TouchEvent&) { return ++menuTouches > 0; });
  journal.clear();

  rt.scenes().showOverlay("popup", {.isModal = true, .effect = SceneEffect::fade, .time = 400});
  EXPECT_EQ(journal, (Journal{"popup:create(parent menu)", "popup:show.will(parent menu)"}));
  rt.tap(100, 100);
  EXPECT_EQ(menuTouches, 0);  // taken by the modal overlay, even while it fades in
  rt.advance(400);
  EXPECT_EQ(journal.back(), "popup:show.did(parent menu)");

  rt.scenes().hideOverlay({.effect = SceneEffect::fade, .time = 400});
  rt.advance(400);
  EXPECT_EQ(journal, (Journal{"popup:create(parent menu)", "popup:show.will(parent menu)",
                              "popup:show.did(parent menu)", "popup:hide.will(parent menu)",
                              "popup:hide.did(parent menu)", "popup:destroy"}));
  EXPECT_EQ(rt.scenes().overlay(), nullptr);
  rt.tap(100, 100);
  EXPECT_EQ(menuTouches, 2);  // began and ended reach the menu again
  EXPECT_EQ(rt.scenes().currentSceneName(), "menu");
}

TEST_F(SceneFixture, AnOverlaysFadeMovesTheOverlayAloneEvenlyOverTheWholeTime) {
  rt.scenes().gotoScene("menu");
  auto menu = rt.scenes().getScene("menu")->view();
  rt.scenes().showOverlay("popup", {.isModal = true, .effect = SceneEffect::fade, .time = 400});
  auto popup = rt.scenes().overlay()->view();
  EXPECT_FLOAT_EQ(popup->alpha, 0);
  for (int quarter = 1; quarter <= 3; ++quarter) {
    rt.advance(100);
    // The tolerance is just over one frame of the fade: 16.67 / 400 = 0.042.
    EXPECT_NEAR(popup->alpha, quarter / 4.0, 0.045) << quarter;
    EXPECT_FLOAT_EQ(menu->alpha, 1);
  }
  rt.advance(100);
  EXPECT_FLOAT_EQ(popup->alpha, 1);
  rt.scenes().hideOverlay({.effect = SceneEffect::fade, .time = 400});
  for (int quarter = 1; quarter <= 3; ++quarter) {
    rt.advance(100);
    EXPECT_NEAR(popup->alpha, 1 - quarter / 4.0, 0.045) << quarter;
    EXPECT_FLOAT_EQ(menu->alpha, 1);
  }
  rt.advance(100);
  EXPECT_EQ(rt.scenes().overlay(), nullptr);
  // Between scenes the fade is still out first, then in.
  rt.scenes().gotoScene("a", {.effect = SceneEffect::fade, .time = 400});
  rt.advance(100);
  // Each half of the fade has 200 of the 400 ms, so after 100 the old scene is at 0.5 and the new
  // one has not begun. One frame is now 16.67 / 200 = 0.083, hence the wider tolerance.
  EXPECT_NEAR(menu->alpha, 0.5, 0.09);
  EXPECT_FLOAT_EQ(rt.scenes().getScene("a")->view()->alpha, 0);
}

TEST_F(SceneFixture, GotoWhileAnOverlayShowsHidesItFirst) {
  rt.scenes().gotoScene("menu");
  rt.scenes().showOverlay("popup");
  journal.clear();
  rt.scenes().gotoScene("a");
  // The overlay is hidden and destroyed completely before its parent hears hide.will, so it never
  // outlives the scene it refers to.
  EXPECT_EQ(journal, (Journal{"popup:hide.will(parent menu)", "popup:hide.did(parent menu)", "popup:destroy",
                              "menu:hide.will", "a:create", "a:show.will", "menu:hide.did", "a:show.did"}));
}

TEST_F(SceneFixture, SharedStateAndUnknownNames) {
  rt.scenes().state().set("runCount", 3);
  EXPECT_EQ(*rt.scenes().state().get<int>("runCount"), 3);
  // The value is stored as an int and not converted: asking for another type gives null, just like
  // a missing name.
  EXPECT_EQ(rt.scenes().state().get<std::string>("runCount"), nullptr);
  EXPECT_EQ(rt.scenes().state().get<int>("missing"), nullptr);
  // Has to exist before the call whose message it is to catch.
  LogCapture capture;
  rt.scenes().gotoScene("nowhere");
  EXPECT_TRUE(capture.contains("nowhere"));
  EXPECT_EQ(rt.scenes().currentSceneName(), "");
}

TEST_F(SceneFixture, ParamsReachThePhases) {
  struct ParamScene : Scene {
    int seen = 0;
    void show(const SceneEvent& e) override {
      // any_cast needs the exact stored type, here the int made from the literal 4; another type
      // would throw.
      if (auto it = e.params->find("level"); it != e.params->end()) seen = std::any_cast<int>(it->second);
    }
  };
  auto scene = std::make_shared<ParamScene>();
  // Returns the one shared instance instead of a new scene, so the test can read seen afterwards.
  rt.scenes().registerScene("p", [scene] { return scene; });
  rt.scenes().gotoScene("p", {.params = {{"level", std::any(4)}}});
  EXPECT_EQ(scene->seen, 4);
}

}  // namespace
