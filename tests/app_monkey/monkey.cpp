#include "tests/app_monkey/monkey.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sstream>

#include "app/scenes/menuScene.hpp"
#include "app/scenes/parentsOverlay.hpp"
#include "app/testing/songWorld.hpp"
#include "engine/display/group.hpp"

namespace app::testing {
namespace {

constexpr const char* kUnhandled = "UNHANDLED ERROR";
constexpr int kFingers = 4;

// The actions of the running visit, kept as text so that a crash can still print them.
std::string crashTrail;

void printTrailAndDie(int signalNumber) {
  const char header[] = "\nmonkey: crashed; the run so far:\n";
  [[maybe_unused]] auto a = ::write(2, header, sizeof header - 1);
  [[maybe_unused]] auto b = ::write(2, crashTrail.data(), crashTrail.size());
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options)
      : options_(options), world_(1, HarnessOptions{.randomSeed = options.seed}), h_(world_.h), rng_(options.seed) {}

  MonkeyResult run() {
    auto previousAbort = std::signal(SIGABRT, printTrailAndDie);
    auto previousSegv = std::signal(SIGSEGV, printTrailAndDie);
    note("start " + options_.scene + " seed " + std::to_string(options_.seed));
    if (options_.setUp) options_.setUp(h_);
    if (!h_.advanceToMenu()) fail("the menu never came");
    h_.advance(menuSettleMs);
    menu_ = countsOf(h_);
    const bool menuRun = options_.scene == songSceneFrame::menuSceneName;
    const int song = menuRun ? 0 : songOf(options_.scene);
    if (!menuRun && song == 0) fail("no such scene: " + options_.scene);
    while (result_.ok && h_.runtime().elapsedMs() < options_.simulatedMs) {
      if (menuRun)
        menuAction();
      else
        visit(song);
    }
    result_.simulatedMs = h_.runtime().elapsedMs();
    std::signal(SIGABRT, previousAbort);
    std::signal(SIGSEGV, previousSegv);
    crashTrail.clear();
    return result_;
  }

 private:
  // --- bookkeeping -------------------------------------------------------------------------
  void note(const std::string& action) {
    std::ostringstream line;
    line << "  " << static_cast<long>(h_.runtime().elapsedMs()) << " ms  " << action << "\n";
    trail_.push_back(line.str());
    crashTrail += line.str();
    ++result_.actions;
  }
  void fail(const std::string& what) {
    if (!result_.ok) return;
    result_.ok = false;
    std::ostringstream report;
    report << "monkey: " << options_.scene << " seed " << options_.seed << ", visit " << result_.visits << ", at "
           << static_cast<long>(h_.runtime().elapsedMs()) << " ms: " << what << "\n"
           << "replay: TINSEL_MONKEY_SCENE=" << options_.scene << " TINSEL_MONKEY_SEED=" << options_.seed
           << " TINSEL_MONKEY_MS=" << static_cast<long>(options_.simulatedMs)
           << " build/tests/app_monkey/test_app_monkey --gtest_filter='MonkeySoak.*'\n"
           << "actions since the last visit began:\n";
    for (const auto& line : trail_) report << line;
    result_.report = report.str();
  }
  // Checks after every action: nothing unhandled was logged, the app did not ask to end.
  void check() {
    const int unhandled = h_.log().count(kUnhandled);
    if (unhandled > unhandledSeen_) {
      for (const auto& line : h_.log().lines())
        if (line.find(kUnhandled) != std::string::npos) lastUnhandled_ = line;
      unhandledSeen_ = unhandled;
      fail("logged \"" + lastUnhandled_ + "\"");
    }
    if (h_.services().exitRequested()) fail("the app asked to end");
    if (::testing::Test::HasFailure() && !gtestFailureSeen_) {
      gtestFailureSeen_ = true;
      fail("a check of the song world failed (see above)");
    }
  }
  static int songOf(const std::string& scene) {
    for (int sign = 1; sign <= 4; ++sign)
      if (menuScene::songSceneName(sign - 1) == scene) return sign;
    return 0;
  }

  // --- randomness --------------------------------------------------------------------------
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  bool chance(double p) { return between(0, 1) < p; }
  // Picks an index by weight.
  int weighted(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = pick(total);
    int i = 0;
    for (int w : weights) {
      if (r < w) return i;
      r -= w;
      ++i;
    }
    return i - 1;
  }
  static std::string at(engine::Point p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }

  // --- where to touch ----------------------------------------------------------------------
  static bool inside(const engine::DisplayObjectPtr& object, engine::Point p) {
    if (!object || !AppHarness::isShown(object)) return false;
    const auto b = object->contentBounds();
    return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
  }
  bool avoided(engine::Point p) const {
    return std::any_of(avoid_.begin(), avoid_.end(), [&](const auto& o) { return inside(o, p); });
  }
  engine::Point anywhere() {
    const auto& g = h_.context().globals;
    for (int tries = 0; tries < 20; ++tries) {
      engine::Point p{static_cast<float>(between(g.leftX + 2, g.rightX - 2)),
                      static_cast<float>(between(g.topY + 2, g.bottomY - 2))};
      if (!avoided(p)) return p;
    }
    return {g.halfW, g.halfH};
  }
  // The shown objects that take touches (the avoided ones left out).
  std::vector<engine::DisplayObjectPtr> touchables() const {
    std::vector<engine::DisplayObjectPtr> found;
    auto& input = h_.runtime().input();
    std::function<void(const engine::DisplayObjectPtr&)> walk = [&](const engine::DisplayObjectPtr& object) {
      if (!object->isVisible) return;
      if (input.hasTouchListener(object.get()) && AppHarness::isShown(object) &&
          std::find(avoid_.begin(), avoid_.end(), object) == avoid_.end())
        found.push_back(object);
      if (auto group = std::dynamic_pointer_cast<engine::Group>(object))
        for (const auto& child : group->children()) walk(child);
    };
    walk(h_.runtime().stage());
    return found;
  }
  // Mostly a control, sometimes anywhere; never an avoided object.
  engine::Point somewhere() {
    auto targets = touchables();
    if (!targets.empty() && chance(0.7)) {
      const auto& g = h_.context().globals;
      auto b = targets[pick(static_cast<int>(targets.size()))]->contentBounds();
      const double x0 = std::max<double>(b.xMin, g.leftX), x1 = std::min<double>(b.xMax, g.rightX);
      const double y0 = std::max<double>(b.yMin, g.topY), y1 = std::min<double>(b.yMax, g.bottomY);
      if (x0 < x1 && y0 < y1) {
        engine::Point p{static_cast<float>(between(x0, x1)), static_cast<float>(between(y0, y1))};
        if (!avoided(p)) return p;
      }
    }
    return anywhere();
  }

  // --- the touches -------------------------------------------------------------------------
  void tap() {
    auto p = somewhere();
    note("tap " + at(p));
    h_.tap(p.x, p.y);
  }
  void drag(double minMs) {
    auto from = somewhere();
    auto to = chance(0.5) ? anywhere() : somewhere();
    const double ms = between(minMs, 1500);
    const int steps = 2 + pick(15);
    note("drag " + at(from) + " to " + at(to) + " in " + std::to_string(static_cast<int>(ms)) + " ms");
    h_.drag(from, to, ms, steps);
  }
  void hold(double minMs) {
    auto p = somewhere();
    const double ms = between(minMs, 3000);
    note("hold " + at(p) + " for " + std::to_string(static_cast<int>(ms)) + " ms");
    h_.hold(p.x, p.y, ms);
  }
  // Two to four fingers down, moved about, lifted (or cancelled) in a random order.
  void fingers(double minMs) {
    const int count = 2 + pick(kFingers - 1);
    std::vector<engine::Point> points;
    std::ostringstream what;
    what << count << " fingers";
    for (int id = 0; id < count; ++id) {
      points.push_back(somewhere());
      what << " " << at(points.back());
    }
    note(what.str());
    for (int id = 0; id < count; ++id) {
      h_.touchDown(points[id].x, points[id].y, id);
      if (chance(0.5)) h_.advance(h_.runtime().frameMs());
    }
    const int moves = pick(8);
    for (int m = 0; m < moves; ++m) {
      const int id = pick(count);
      points[id].x += static_cast<float>(between(-60, 60));
      points[id].y += static_cast<float>(between(-60, 60));
      if (avoided(points[id])) continue;
      h_.advance(h_.runtime().frameMs());
      h_.touchMove(points[id].x, points[id].y, id);
    }
    h_.advance(std::max(minMs, between(0, 600)));
    std::vector<int> order(count);
    for (int id = 0; id < count; ++id) order[id] = id;
    std::shuffle(order.begin(), order.end(), rng_);
    for (int id : order) {
      if (chance(0.15))
        h_.touchCancel(points[id].x, points[id].y, id);
      else
        h_.touchUp(points[id].x, points[id].y, id);
      if (chance(0.5)) h_.advance(h_.runtime().frameMs());
    }
  }
  void rapidTaps() {
    auto p = somewhere();
    const int count = 3 + pick(5);
    note(std::to_string(count) + " quick taps " + at(p));
    for (int i = 0; i < count; ++i) {
      h_.tap(p.x, p.y);
      h_.advance(between(16, 120));
    }
  }
  void idle(double maxMs) {
    const double ms = between(50, maxMs);
    note("wait " + std::to_string(static_cast<int>(ms)) + " ms");
    h_.advance(ms);
  }

  // --- a song visit ------------------------------------------------------------------------
  void playStop(const std::shared_ptr<songSceneFrame>& scene) {
    auto& pair = scene->playStopButtons;
    auto button = AppHarness::isShown(pair.stop) ? pair.stop : pair.play;
    if (!AppHarness::isShown(button)) return idle(300);
    note(button == pair.stop ? "stop" : "play");
    h_.tap(button);
  }
  void songAction(const std::shared_ptr<songSceneFrame>& scene) {
    switch (weighted({30, 20, 10, 10, 8, 15, 7})) {
      case 0: return tap();
      case 1: return drag(50);
      case 2: return hold(300);
      case 3: return fingers(0);
      case 4: return playStop(scene);
      case 5: return idle(4000);
      default: return rapidTaps();
    }
  }
  // Leaves the song one of several ways; true once the menu is back and the song gone.
  bool leaveSong(int song) {
    auto scene = world_.scene();
    if (!scene || !scene->homeButton) {
      fail("the song is gone before leaving");
      return false;
    }
    // The back key leaves a song that takes it; one that keeps the menu's action (the hint, a
    // second press ends the app) is left through home after the first press.
    std::optional<engine::Point> heldFinger;
    auto liftHeldFinger = [&] {
      if (!heldFinger) return;
      note("finger up " + at(*heldFinger));
      h_.touchUp(heldFinger->x, heldFinger->y);
      heldFinger.reset();
    };
    auto pressBackOnce = [&] {
      h_.pressBack();
      if (scene->isLeaving()) return true;
      note("  (this song keeps the menu's back key: home instead)");
      h_.advance(menuScene::backTwiceMs + 50);
      liftHeldFinger();  // with one finger followed, the home button hears no other
      h_.tap(scene->homeButton);
      return false;
    };
    if (chance(0.25)) {  // a finger on a control stays down through the back key and lifts in the menu
      heldFinger = somewhere();
      note("finger down " + at(*heldFinger) + " through the leave");
      h_.touchDown(heldFinger->x, heldFinger->y);
      h_.advance(between(0, 300));
      note("back");
      pressBackOnce();
    } else {
      // Where the home button is hidden (song 4's village) the back key is the way out.
      const bool homeShown = AppHarness::isShown(scene->homeButton);
      switch (homeShown ? pick(4) : 1) {
        case 0:
          note("home");
          h_.tap(scene->homeButton);
          break;
        case 1:
          note("back");
          pressBackOnce();
          break;
        case 2:
          note("back, back");
          if (pressBackOnce()) {
            h_.advance(between(16, 200));
            h_.pressBack();
          }
          break;
        default:
          note("home, then back during the slide");
          h_.tap(scene->homeButton);
          h_.advance(between(16, 400));
          h_.pressBack();
          break;
      }
    }
    scene.reset();
    const bool back = h_.advanceUntil(
        [&] {
          return h_.currentScene() == songSceneFrame::menuSceneName && !h_.runtime().scenes().isTransitioning() &&
                 !world_.scene();
        },
        3000);
    liftHeldFinger();
    check();
    if (!back) fail("leaving song " + std::to_string(song) + " did not reach the menu");
    return back;
  }
  void visit(int song, double longestMs = 90'000) {
    trail_.clear();
    crashTrail.clear();
    ++result_.visits;
    world_.chooseSong(song);
    note("visit " + std::to_string(result_.visits) + ": enter song " + std::to_string(song));
    const double visitMs = between(4000, longestMs);
    auto counts = leavingReturnsTheMenusCounts(
        world_,
        [&] {
          auto scene = world_.scene();
          if (!scene) return;
          avoid_ = {scene->homeButton};
          const double end = h_.runtime().elapsedMs() + visitMs;
          while (result_.ok && h_.runtime().elapsedMs() < end && h_.runtime().elapsedMs() < options_.simulatedMs) {
            songAction(scene);
            check();
            if (world_.scene() != scene || scene->isLeaving()) fail("the song left without home or back");
          }
          avoid_.clear();
        },
        [&] { return result_.ok && leaveSong(song); });
    check();
    if (!counts && result_.ok) {
      // A late timer or a leak? Another half minute in the menu tells them apart.
      h_.advance(30'000);
      std::ostringstream later;
      later << counts.message() << "; 30 s later: " << countsOf(h_);
      fail(later.str());
    }
  }

  // --- the menu and the parents area ----------------------------------------------------------
  std::vector<engine::DisplayObjectPtr> signs() const {
    std::vector<engine::DisplayObjectPtr> found;
    for (int sign = 1; sign <= 4; ++sign)
      if (auto s = h_.find("sign" + std::to_string(sign))) found.push_back(s);
    return found;
  }
  void menuAction() {
    trail_.clear();
    crashTrail.clear();
    if (!h_.overlayName().empty()) return overlayAction();
    // A quick touch on a sign opens its song; only the sign-tap action may do that.
    avoid_ = signs();
    switch (weighted({20, 15, 10, 8, 6, 12, 8, 6})) {
      case 0: {  // swing a sign: slower than a tap
        auto all = signs();
        if (all.empty()) return idle(500);
        auto from = AppHarness::centreOf(all[pick(static_cast<int>(all.size()))]);
        auto to = engine::Point{from.x + static_cast<float>(between(-300, 300)), from.y + static_cast<float>(between(-150, 150))};
        const double ms = between(300, 1500);
        note("swing " + at(from) + " to " + at(to) + " in " + std::to_string(static_cast<int>(ms)) + " ms");
        h_.drag(from, to, ms, 2 + pick(12));
        break;
      }
      case 1: tap(); break;
      case 2: drag(300); break;
      case 3: fingers(300); break;
      case 4: hold(300); break;
      case 5: idle(3000); break;
      case 6: parentsHold(); break;
      default: {
        note("back");
        h_.pressBack();
        // A second press within 750 ms would end the app, which is right, but ends the run too.
        h_.advance(menuScene::backTwiceMs + 50);
        break;
      }
    }
    avoid_.clear();
    check();
    if (result_.ok && h_.overlayName().empty() && chance(0.06)) signTap();
  }
  // Holds the Parents button: long enough to open the parents area, or let go early.
  void parentsHold() {
    auto button = h_.find("parentsButton");
    if (!AppHarness::isShown(button)) return idle(500);
    const bool open = chance(0.6);
    const double ms = open ? between(1600, 2500) : between(100, 1400);
    note(std::string("hold the Parents button ") + std::to_string(static_cast<int>(ms)) + " ms");
    auto p = AppHarness::centreOf(button);
    h_.hold(p.x, p.y, ms);
    h_.advance(500);
  }
  void overlayAction() {
    switch (weighted({30, 15, 15, 10, 10})) {
      case 0: tap(); break;
      case 1: drag(50); break;
      case 2: idle(1500); break;
      case 3: fingers(0); break;
      default: {
        // While the area fades in the back key is still the menu's: a second press within 750 ms
        // would end the app, which is right, but ends the run too.
        auto overlay = std::dynamic_pointer_cast<parentsOverlay>(h_.runtime().scenes().overlay());
        const bool menusKey = overlay && overlay->state() == parentsOverlay::overlayState::fadingIn;
        note(menusKey ? "back (the area still fading in: the menu's)" : "back");
        h_.pressBack();
        if (menusKey) h_.advance(menuScene::backTwiceMs + 50);
        break;
      }
    }
    check();
    if (h_.overlayName().empty() && result_.ok) {  // closed: the menu's counts are back once it settles
      note("the parents area closed");
      h_.advance(menuSettleMs);
      const auto after = countsOf(h_);
      if (after != menu_) {
        std::ostringstream what;
        what << "after the parents area closed: " << after << "; the menu had " << menu_;
        fail(what.str());
      }
    }
  }
  // A sign tap: its song is entered, played a little and left, and checked like any visit.
  void signTap() {
    auto built = h_.builtSongs();
    if (built.empty()) return;
    // A Parents hold that filled the dots opens the area a quarter of a second after the chime,
    // even when the finger has already lifted: the signs are under it then.
    h_.advance(300);
    if (!h_.overlayName().empty()) return;
    const int song = built[pick(static_cast<int>(built.size()))];
    visit(song, 20'000);
  }

  MonkeyOptions options_;
  SongWorld world_;
  AppHarness& h_;
  std::mt19937_64 rng_;
  MonkeyResult result_;
  std::vector<std::string> trail_;
  std::vector<engine::DisplayObjectPtr> avoid_;
  runningCounts menu_;
  int unhandledSeen_ = 0;
  std::string lastUnhandled_;
  bool gtestFailureSeen_ = ::testing::Test::HasFailure();
};

}  // namespace

std::vector<std::string> monkeyScenes() {
  std::vector<std::string> scenes{songSceneFrame::menuSceneName};
  AppHarness h;
  for (int song : h.builtSongs()) scenes.push_back(menuScene::songSceneName(song - 1));
  return scenes;
}

MonkeyResult runMonkey(const MonkeyOptions& options) {
  Monkey monkey(options);
  return monkey.run();
}

}  // namespace app::testing
