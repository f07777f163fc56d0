// The song scene frame in the whole app: song 3 entered from the menu, and a probe scene with the
// departures of songs 1 and 4 (no back-key action; a delayed start and a later stop button).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/songSceneFrame.hpp"
#include "app/snow/snowClass.hpp"
#include "app/snow/snowService.hpp"
#include "tests/app_song3/song3Fixture.hpp"

namespace {

using song3_testing::Song3World;

// The effects and song of song 3 in a frame of its own, with the departures under test.
class probeScene : public app::songSceneFrame {
 public:
  /// `extra` builds more of the scene (rigs, snow) after the sounds, before the controls.
  probeScene(app::AppContext& context, app::songFrameSettings settings,
             std::function<void(probeScene&)> extra = {})
      : songSceneFrame(context, settings), extra_(std::move(extra)) {}
  app::AppContext& app() { return context; }

 protected:
  // Runs once for each new scene object. `extra_` sits between the sounds and the controls, so a
  // test can add rigs or snow to a scene that is otherwise complete. The test for an empty
  // function is needed because calling an unset std::function throws, and most probes pass none.
  void createScene() override {
    loadSound();
    loadMusic();
    auto ui = view()->add(engine::Group::create());
    if (extra_) extra_(*this);
    loadLyrics(ui);
    loadControls(ui);
  }

 private:
  std::function<void(probeScene&)> extra_;
};

app::songFrameSettings probeSettings() {
  return {.sfxFolder = "song3/sfx",
          .sfxFiles = {"select.mp3"},
          .musicFolder = "song3/music",
          .lyrics = app::songdata::song3Lyrics};
}

// Adds to the song 3 fixture a way into a probe scene and two readings of the app's state. A test
// builds a new world for each scenario, so mixer, timers and scenes start clean.
struct FrameWorld : Song3World {
  using Song3World::Song3World;
  /// Opens a probe scene from the menu with the given departures.
  std::shared_ptr<probeScene> enterProbe(app::songFrameSettings settings,
                                         std::function<void(probeScene&)> extra = {}) {
    auto* ctx = &h.context();
    // The factory copies `settings` and `extra`, because the scene manager may call it after
    // enterProbe has returned. The scene is registered before gotoScene asks for it by name.
    ctx->registerScene(
        "probeScene", [ctx, settings, extra] { return std::make_shared<probeScene>(*ctx, settings, extra); });
    EXPECT_TRUE(h.advanceToMenu());
    h.runtime().scenes().gotoScene("probeScene", {.effect = engine::SceneEffect::slideLeft, .time = 500});
    // The advance equals the slide's 500 ms, so callers get a scene that has fully arrived, and
    // their own delays count from that moment. The cast gives null if the scene is missing or of
    // another type, so callers check the pointer before using it.
    h.advance(500);
    return std::dynamic_pointer_cast<probeScene>(h.runtime().scenes().getScene("probeScene"));
  }
  std::set<int> playingChannels() {
    std::set<int> playing;
    // Mixer channels count from 1, so the loop includes channelCount itself.
    for (int c = 1; c <= engine::Mixer::channelCount; ++c)
      if (h.isChannelPlaying(c)) playing.insert(c);
    return playing;
  }
  std::string lyricsLine() {
    // A missing text object reads as "". The blank opening entry reads as " ", so a test can tell
    // words that were taken down from words that have just begun.
    auto& text = h.context().lyrics.musicText;
    return text ? text->text() : "";
  }
};

// Both delays count from the end of the slide-in, not from each other. With 750 and 1750 the fade
// begins 1000 ms after the song does, the same gap as with 0 and 1000.
struct StopButtonCase {
  const char* name;
  double startDelayMs, stopFadeDelayMs;
};

class StopButtonDeadFirst : public ::testing::TestWithParam<StopButtonCase> {};

TEST_P(StopButtonDeadFirst, TheStopButtonCannotBePressedUntilItsFadeHasBegun) {
  const auto& c = GetParam();
  FrameWorld w;
  auto settings = probeSettings();
  settings.songStartDelayMs = c.startDelayMs;
  settings.stopFadeDelayMs = c.stopFadeDelayMs;
  auto scene = w.enterProbe(settings);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(scene->playStopButtons.play->isVisible);
  EXPECT_EQ(w.h.isChannelPlaying(1), c.startDelayMs == 0) << "a delayed song waits for its timer";
  w.h.advance(c.startDelayMs + 20);
  EXPECT_TRUE(w.h.isChannelPlaying(1));

  // Stops 40 ms short of the fade. For SongFour the clock reads 770 after the first advance, then
  // 770 + 940 = 1710 against a fade at 1750. For the other case it is 20 + 940 = 960 against 1000.
  w.h.advance(c.stopFadeDelayMs - c.startDelayMs - 60);
  w.h.tap(scene->playStopButtons.stop);
  EXPECT_TRUE(w.h.isChannelPlaying(1)) << "a tap before the fade does nothing";
  EXPECT_TRUE(scene->playStopButtons.stop->isVisible);

  // The 40 ms reach the start of the fade and the 125 ms reach its middle: 1710 + 165 = 1875 for
  // SongFour. The next 125 ms end it at 2000, where the button is opaque and takes the tap.
  w.h.advance(40 + 125);
  EXPECT_NEAR(scene->playStopButtons.stop->alpha, 0.5f, 0.01) << "half way through a 250 ms fade";
  w.h.advance(125);
  EXPECT_FLOAT_EQ(scene->playStopButtons.stop->alpha, 1.0f);
  w.h.tap(scene->playStopButtons.stop);
  EXPECT_FALSE(w.h.isChannelPlaying(1)) << "stops at once";
  EXPECT_FALSE(scene->playStopButtons.stop->isVisible);
  EXPECT_TRUE(scene->playStopButtons.play->isVisible);
  EXPECT_EQ(w.lyricsLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Frame, StopButtonDeadFirst,
                         ::testing::Values(StopButtonCase{"SongsOneToThree", 0, 1000},
                                           StopButtonCase{"SongFour", 750, 1750}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stop must drop the place in the song as well as the sound. Play after stop is therefore checked
// against the first entries of the lyrics, not against the line that was showing.
TEST(Frame, StopThenPlayStartsTheSongAndItsWordsFromTheBeginning) {
  FrameWorld w;
  auto scene = w.enter();
  // The opening entry lasts 3600 ms and the second 4300 ms, so the third, index 2, appears at 7900
  // ms. The extra 100 ms put the check safely past the change.
  w.h.advance(3600 + 4300 + 100);  // the third line shows
  EXPECT_EQ(w.lyricsLine(), app::upperCaseLine(app::songdata::song3Lyrics[2].text));
  w.h.advance(1000);
  w.h.tap(scene->playStopButtons.stop);
  EXPECT_EQ(w.lyricsLine(), "");
  // A lyrics timer left over from before the stop would write a line during this wait.
  w.h.advance(5000);
  EXPECT_EQ(w.lyricsLine(), "") << "no later line shows after stop";
  EXPECT_FALSE(w.h.isChannelPlaying(1));

  w.h.tap(scene->playStopButtons.play);
  EXPECT_TRUE(w.h.isChannelPlaying(1));
  EXPECT_TRUE(scene->playStopButtons.stop->isVisible);
  EXPECT_FALSE(scene->playStopButtons.play->isVisible);
  EXPECT_EQ(w.lyricsLine(), " ") << "the blank opening entry first";
  w.h.advance(3600 + 50);
  EXPECT_EQ(w.lyricsLine(), app::upperCaseLine(app::songdata::song3Lyrics[1].text));
}

TEST(Frame, TheSongEndingByItselfBringsPlayBackAndClearsTheWords) {
  FrameWorld w;
  auto scene = w.enter();
  // The wait ends as soon as play becomes visible, with 200000 ms as the limit. The check on
  // elapsed time then rules out a song that broke off early, which would also bring the button
  // back.
  EXPECT_TRUE(w.h.advanceUntil([&] { return scene->playStopButtons.play->isVisible; }, 200000))
      << "the song ends";
  EXPECT_GT(w.h.runtime().elapsedMs(), 160000);
  EXPECT_FALSE(scene->playStopButtons.stop->isVisible);
  EXPECT_EQ(w.lyricsLine(), "");
  EXPECT_FALSE(w.h.isChannelPlaying(1));
  w.h.tap(scene->playStopButtons.play);
  EXPECT_TRUE(w.h.isChannelPlaying(1)) << "and plays again";
}

TEST(Frame, LeavingWhileTheSongPlaysSilencesEverythingBeforeTheSceneSoundAndSlidesRight) {
  FrameWorld w;
  auto scene = w.enter();
  w.h.advance(2000);
  // An effect is started so that two channels are busy. With the song alone, the silence checked
  // below would not show that effects are stopped too.
  w.h.context().sounds.play("select");
  ASSERT_GE(w.playingChannels().size(), 2u);
  const auto trailBefore = w.h.playedSounds().size();

  w.h.tap(scene->homeButton);
  // The tap makes two sounds in a fixed order: the press plays button-press.mp3 and the release,
  // which leaves, plays start.mp3. The scene sound has to come after the silencing, or it would be
  // cut off with the rest.
  const auto trail = w.h.playedSounds();
  ASSERT_GE(trail.size(), trailBefore + 2);
  EXPECT_EQ(trail[trailBefore], "button-press.mp3");
  EXPECT_EQ(trail.back(), "start.mp3");
  auto playing = w.playingChannels();
  // Erasing a channel that is not in the set does nothing, so this line also holds when the menu's
  // music has not started yet.
  playing.erase(11);  // the menu's music, which the menu starts as it comes in
  EXPECT_EQ(playing.size(), 1u) << "only the scene sound plays";
  // No time has passed since the tap, so these checks show that the release itself does the whole
  // clean-up and does not leave it to the end of the slide.
  EXPECT_EQ(w.h.context().music.music().size(), 0u);
  EXPECT_EQ(w.h.context().sounds.sfx().size(), 0u);
  EXPECT_EQ(w.h.context().mixer.reservedChannels(), 0);
  EXPECT_EQ(w.h.runtime().tweens().runningCount(), 0) << "every tween was cancelled";
  EXPECT_FALSE(w.h.context().lyrics.musicText) << "the words are cleaned up";
  EXPECT_TRUE(w.h.context().lyrics.timers.empty());

  const auto menuView = w.h.runtime().scenes().getScene("menuScene")->view();
  w.h.advance(250);
  EXPECT_LT(menuView->x, -1.0f) << "the menu slides in from the left";
  EXPECT_TRUE(w.h.runtime().scenes().isTransitioning());
  // 250 + 260 = 510 ms after the tap the slide is over. The old scene has to stay until then
  // because it is still on screen.
  w.h.advance(260);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_FALSE(w.h.runtime().scenes().getScene("song3Scene")) << "removed once hidden";
}

TEST(Frame, EachVisitBuildsAFreshScene) {
  FrameWorld w;
  auto first = w.enter();
  first->decorations->newOrnament(3, 480, 300)->place();
  ASSERT_EQ(first->layout->grpOrnaments->numChildren(), 1);
  // A weak pointer watches the scene without keeping it alive. The test's own `first` must be
  // reset as well, or the scene could not expire however well the app lets go of it.
  std::weak_ptr<app::song3Scene> weakFirst = first;
  w.h.tap(first->homeButton);
  first.reset();
  w.h.advance(600);
  EXPECT_TRUE(weakFirst.expired()) << "nothing of the first visit is kept";

  auto second = w.enter();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->layout->grpOrnaments->numChildren(), 0);
  EXPECT_TRUE(w.h.isChannelPlaying(1));
  EXPECT_EQ(w.h.context().sounds.sfx().size(), 4u);
}

TEST(Frame, TheBackKeyIsAHomeReleaseAndASecondPressWhileLeavingDoesNothing) {
  FrameWorld w;
  auto scene = w.enter();
  w.h.advance(1500);
  const auto trailBefore = w.h.playedSounds().size();
  EXPECT_TRUE(w.h.pressBack());
  EXPECT_TRUE(scene->isLeaving());
  // One sound more, not two: the back key goes straight to the release, so there is no press and
  // no button-press.mp3.
  EXPECT_EQ(w.h.playedSounds().size(), trailBefore + 1);
  EXPECT_EQ(w.h.playedSounds().back(), "start.mp3");
  EXPECT_EQ(w.h.context().sounds.sfx().size(), 0u);

  // 200 ms is inside the slide, when the old scene still exists and can receive input. Both ways
  // of leaving are tried again there, and the unchanged sound count shows that isLeaving blocks
  // them.
  w.h.advance(200);
  w.h.pressBack();  // during the slide
  w.h.tap(scene->homeButton);
  EXPECT_EQ(w.h.playedSounds().size(), trailBefore + 1) << "no second leave, no second scene sound";
  w.h.advance(400);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_FALSE(w.h.log().contains("UNHANDLED"));
}

TEST(Frame, WithoutItsOwnBackKeyActionTheMenusStaysInForce) {
  FrameWorld w;
  auto settings = probeSettings();
  settings.setsBackKeyAction = false;  // song 1
  auto scene = w.enterProbe(settings);
  ASSERT_TRUE(scene);
  w.h.pressBack();
  EXPECT_FALSE(scene->isLeaving());
  EXPECT_EQ(w.h.currentScene(), "probeScene");
  // The menu scene keeps its view while another scene is current, so its back-key action can still
  // put the hint there. The hint proves that the key was answered by the menu and not simply
  // ignored.
  const auto menuView = w.h.runtime().scenes().getScene("menuScene")->view();
  EXPECT_TRUE(menuView->findByName("exitHint")) << "the menu's action answers";
}

TEST(Frame, LeavingASceneWithRigsAndSnowRemovesEverySkeletonAndFlake) {
  // A snowman in a snowy landscape, as song 1 builds it.
  FrameWorld w;
  auto settings = probeSettings();
  settings.setsBackKeyAction = false;
  // The test holds these groups itself, so their children can still be counted after the scene
  // that showed them has been removed.
  engine::GroupPtr rigs, front, rear;
  auto scene = w.enterProbe(settings, [&](probeScene& s) {
    auto& ctx = s.app();
    rear = s.view()->add(engine::Group::create());
    rigs = s.view()->add(engine::Group::create());
    front = s.view()->add(engine::Group::create());
    s.visit().rigs().loadSkeletonFromAtlas({.skeletonJson = "song1/frosty/frosty.json",
                                         .atlasFile = "song1/frosty/frosty.atlas",
                                         .atlasImagePath = "song1/frosty/",
                                         .displayGroup = rigs,
                                         .animationName = "idle1",
                                         .loop = true,
                                         .autoplay = true});
    // With 200 ms between snow objects, the 1000 ms below leave room for about five. A flake may
    // land in either group, so the counts are added together.
    s.visit().snow().startSnowing(front, rear, {.snowflakeProbability = 90, .timeMsBetweenSnowObjects = 200});
  });
  ASSERT_TRUE(scene);
  auto& ctx = w.h.context();
  w.h.advance(1000);
  ASSERT_EQ(ctx.skeletons.skeletons().size(), 1u);
  ASSERT_TRUE(ctx.skeletons.isDriving());
  ASSERT_EQ(rigs->numChildren(), 1);
  ASSERT_GT(front->numChildren() + rear->numChildren(), 0);

  w.h.tap(scene->homeButton);
  // The skeletons and the snow belong to services in the context, which outlive the scene. They
  // have to be emptied on leaving, since removing the view would not stop their per-frame work.
  EXPECT_TRUE(ctx.skeletons.skeletons().empty());
  EXPECT_FALSE(ctx.skeletons.isDriving()) << "the per-frame driver stops";
  EXPECT_EQ(rigs->numChildren(), 0);
  EXPECT_FALSE(ctx.snow->isSnowing());
  EXPECT_EQ(front->numChildren() + rear->numChildren(), 0);
  // Three snow intervals pass here, so a snow timer that survived would have added a flake.
  w.h.advance(600);
  EXPECT_EQ(front->numChildren() + rear->numChildren(), 0) << "no flake comes after leaving";
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_FALSE(w.h.runtime().scenes().getScene("probeScene"));
}

TEST(Frame, MultitouchIsOnFromTheSlideInUntilLeavingOnlyForTheSongThatAsks) {
  for (const bool asks : {true, false}) {
    SCOPED_TRACE(asks ? "song 2" : "the other songs");
    FrameWorld w;
    auto settings = probeSettings();
    settings.multitouch = asks;
    auto* ctx = &w.h.context();
    // The scene is registered here and not through enterProbe, which runs the whole 500 ms slide.
    // This test has to look at 250 ms, half way in.
    ctx->registerScene("probeScene",
                       [ctx, settings] { return std::make_shared<probeScene>(*ctx, settings); });
    ASSERT_TRUE(w.h.advanceToMenu());
    auto& input = w.h.runtime().input();
    ASSERT_FALSE(input.isMultitouch());
    w.h.runtime().scenes().gotoScene("probeScene", {.effect = engine::SceneEffect::slideLeft, .time = 500});
    w.h.advance(250);
    EXPECT_EQ(input.isMultitouch(), asks) << "already while sliding in";
    w.h.advance(300);
    EXPECT_EQ(input.isMultitouch(), asks);
    auto scene = std::dynamic_pointer_cast<probeScene>(w.h.runtime().scenes().getScene("probeScene"));
    w.h.tap(scene->homeButton);
    // Read before any time passes, so multitouch must go off with the release and not when the
    // slide ends.
    EXPECT_FALSE(input.isMultitouch()) << "off as the scene starts to leave";
    w.h.advance(600);
    EXPECT_FALSE(input.isMultitouch()) << "the menu follows one finger";
  }
}

TEST(Frame, LeavingBeforeADelayedStartCancelsIt) {
  FrameWorld w;
  auto settings = probeSettings();
  settings.songStartDelayMs = 750;
  auto scene = w.enterProbe(settings);
  w.h.advance(300);
  // The delayed start is the visit's one timer at 300 ms, so front() is that timer. The handle is
  // copied because leaving empties the list, and the copy can still be asked whether it is
  // pending.
  ASSERT_EQ(scene->visit().timers().size(), 1u);
  auto start = scene->visit().timers().front();
  EXPECT_TRUE(start.isPending());
  w.h.tap(scene->homeButton);
  EXPECT_FALSE(start.isPending()) << "the song never starts";
  EXPECT_TRUE(scene->visit().timers().empty());
  // Brings the clock to 1300 ms, well past the 750 ms at which the song was due.
  w.h.advance(1000);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
}

TEST(Frame, HomeDuringTheSlideInLeavesWithoutStartingTheSong) {
  FrameWorld w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign3"));
  // The scene's name becomes current when the slide starts, not when it ends. The 200 ms that
  // follow are therefore still part of the slide, as isTransitioning confirms.
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song3Scene"; }, 2000));
  w.h.advance(200);
  auto scene = w.scene();
  ASSERT_TRUE(w.h.runtime().scenes().isTransitioning());
  w.h.tap(scene->homeButton);
  EXPECT_FLOAT_EQ(scene->playStopButtons.stop->alpha, 0.0f) << "no song start, no stop button";
  EXPECT_FALSE(scene->decorations->decorationsEnabled);
  w.h.advance(600);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_EQ(w.h.context().music.music().size(), 0u);
  EXPECT_FALSE(w.h.runtime().scenes().getScene("song3Scene"));
  EXPECT_FALSE(w.h.log().contains("UNHANDLED"));
}

// `button` returns the object to touch and may first bring the scene into the state where it can
// be used. `acted` tells whether the button's action has happened, and must be false before the
// release.
struct ReleaseCase {
  const char* name;
  std::function<engine::DisplayObjectPtr(app::songSceneFrame&)> button;
  std::function<bool(FrameWorld&, app::songSceneFrame&)> acted;
};

TEST(Frame, PlayStopAndHomeActOnTheReleaseNotThePress) {
  const std::vector<ReleaseCase> cases{
      {"Stop", [](app::songSceneFrame& s) { return s.playStopButtons.stop; },
       [](FrameWorld& w, app::songSceneFrame&) { return !w.h.isChannelPlaying(1); }},
      {"Play",
       [](app::songSceneFrame& s) {
         // Play is hidden while the song runs, so the song is stopped first. Calling the handler
         // with an ended touch does this without a real touch that could disturb the one under
         // test.
         engine::TouchEvent release;
         release.phase = engine::TouchPhase::ended;
         s.onStopButton(release);
         return s.playStopButtons.play;
       },
       [](FrameWorld& w, app::songSceneFrame&) { return w.h.isChannelPlaying(1); }},
      {"Home", [](app::songSceneFrame& s) { return s.homeButton; },
       [](FrameWorld&, app::songSceneFrame& s) { return s.isLeaving(); }},
  };
  for (const auto& c : cases) {
    FrameWorld w;
    auto scene = w.enter();
    w.h.advance(1300);  // the stop button has faded in
    // `button` is called once and its centre kept, because the Play case stops the song each time
    // it is asked. Press and release then fall on the same point.
    const auto at = w.h.centreOf(c.button(*scene));
    w.h.touchDown(at.x, at.y);
    w.h.advance(100);
    EXPECT_FALSE(c.acted(w, *scene)) << c.name << ": nothing on the press";
    w.h.touchUp(at.x, at.y);
    EXPECT_TRUE(c.acted(w, *scene)) << c.name << ": acts on the release";
  }
}

TEST(Frame, TheWordsAreScaledByTheScreensWidthOverSeventeenHundred) {
  // The same line's height on two screens: the display scales by physicalWidth / 1700.
  std::ifstream glyphs(std::string(TINSEL_ASSET_DIR) + "/font/SmokyGlass_Big_Blue.json");
  // The expected height comes from the font's own data, so new glyph artwork does not break the
  // test.
  const float lineHeight = nlohmann::json::parse(glyphs)["frames"][0]["height"].get<float>();
  std::vector<float> heights;
  for (int width : {1136, 1437}) {
    FrameWorld w({.screenWidth = width});
    w.enter();
    // The second entry is measured because the first is blank. It shows from 3600 ms.
    w.h.advance(3600 + 100);
    const auto& words = w.h.context().lyrics.musicText;
    ASSERT_TRUE(words);
    ASSERT_EQ(words->text(), app::upperCaseLine(app::songdata::song3Lyrics[1].text));
    heights.push_back(words->contentBounds().height());
    EXPECT_NEAR(heights.back(), lineHeight * w.h.context().globals.physicalWidth / 1700, 0.01) << width;
  }
  // Glyph height cancels out of this ratio: 1437 / 1136 is about 1.265.
  EXPECT_NEAR(heights[1] / heights[0], 1437.0f / 1136.0f, 0.005);
}

}  // namespace

namespace {

// A song that forgot its home button and play/stop pair.
class noControlsScene : public app::songSceneFrame {
 public:
  using songSceneFrame::songSceneFrame;

 protected:
  // Leaves out loadControls, so the home, play and stop buttons are never made.
  void createScene() override {
    loadSound();
    loadMusic();
  }
};

TEST(Frame, ASongWithoutLoadControlsSaysSoOnceAndStillRuns) {
  FrameWorld w;
  engine::LogCapture log;
  auto* ctx = &w.h.context();
  ctx->registerScene("noControlsScene",
                     [ctx] { return std::make_shared<noControlsScene>(*ctx, probeSettings()); });
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.runtime().scenes().gotoScene("noControlsScene", {.effect = engine::SceneEffect::slideLeft, .time = 500});
  w.h.advance(600);
  auto scene = std::dynamic_pointer_cast<noControlsScene>(w.h.runtime().scenes().getScene("noControlsScene"));
  ASSERT_TRUE(scene);
  EXPECT_TRUE(w.h.isChannelPlaying(1)) << "the song starts all the same";
  engine::TouchEvent release;
  release.phase = engine::TouchPhase::ended;
  // Each of these three calls would use a missing button. They must pass without a crash, and the
  // hint to call loadControls still appears once in total, not once per call.
  scene->onStopButton(release);
  scene->onPlayButton(release);
  scene->stopSong();
  EXPECT_EQ(log.count("call loadControls(topGroup) in createScene"), 1);
  EXPECT_TRUE(log.contains("noControlsScene: the stop button's fade-in needs the home button"));
}

}  // namespace
