// Song 4's scene in the whole app: its layers and sizes, the song's start, the characters and
// their voice guards, touches during the page turns, the snapshot taken once, the home button in
// scene B, leaving from either setting back to the menu's counts, and every visit starting afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app_song4/song4Fixture.hpp"

namespace {

using song4_testing::countOf;
using song4_testing::Song4World;

// Checks the drawing order through child indexes: within a group a later child is drawn over an
// earlier one, so a smaller index means further back.
TEST(Song4Scene, LaysOutBothSettingsBottomToTopAndStartsTheSongAfter750ms) {
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  const auto& l = *scene->layout;
  const auto& view = scene->view();
  EXPECT_LT(view->indexOf(l.houseGroup.get()), view->indexOf(l.giftGroup.get()));
  EXPECT_LT(view->indexOf(l.giftGroup.get()), view->indexOf(l.iconGroup.get()));
  EXPECT_LT(view->indexOf(l.iconGroup.get()), view->indexOf(l.uiGroup.get()));
  // The button belongs to the top group and not to either setting, so fading a setting in or out
  // does not touch it.
  EXPECT_EQ(scene->homeButton->parent(), l.uiGroup);
  EXPECT_FLOAT_EQ(l.houseGroup->alpha, 0);
  // Scene A: rear picture, Santa, the sleigh's group, front picture, then the box and the hand.
  const auto& a = l.giftGroup;
  EXPECT_LT(a->indexOf(l.bgRear.get()), a->indexOf(l.listSanta->group.get()));
  EXPECT_LT(a->indexOf(l.listSanta->group.get()), a->indexOf(l.giftSleighGroup.get()));
  EXPECT_LT(a->indexOf(l.giftSleighGroup.get()), a->indexOf(l.bgFront.get()));
  EXPECT_LT(a->indexOf(l.bgFront.get()), a->indexOf(scene->giftBox.get()));
  EXPECT_LT(a->indexOf(scene->giftBox.get()), a->indexOf(scene->craneHand.get()));
  // Scene B: the back layer of houses behind the middle picture, the front layer before it.
  const auto& b = l.houseGroup;
  for (int back : {2, 4, 6})
    EXPECT_LT(b->indexOf(scene->houses[back - 1].get()), b->indexOf(l.housesMiddle.get())) << back;
  for (int front : {1, 3, 5}) {
    EXPECT_GT(b->indexOf(scene->houses[front - 1].get()), b->indexOf(l.housesMiddle.get())) << front;
    EXPECT_LT(b->indexOf(scene->houses[front - 1].get()), b->indexOf(l.housesFront.get())) << front;
  }
  // Being the last child keeps the back button above all the houses and pictures of scene B.
  EXPECT_EQ(b->indexOf(l.backButton.group.get()), b->numChildren() - 1);
  EXPECT_FLOAT_EQ(l.checkButton.group->alpha, 0);
  EXPECT_FLOAT_EQ(l.backButton.group->alpha, 0);
  EXPECT_FLOAT_EQ(l.bgRear->height(), 721.40625f);
  EXPECT_FLOAT_EQ(l.housesBack->y, w.h.context().globals.bottomY - 120);
  EXPECT_EQ(scene->gameStage, 1);
  EXPECT_TRUE(scene->touchEnabled);

  // The song waits 750 ms after show, the stop button 1750 ms more before it fades in.
  EXPECT_FALSE(w.h.isChannelPlaying(1));
  // The two samples enclose the start: silent after 700 ms, playing after 800 ms.
  w.h.advance(700);
  EXPECT_FALSE(w.h.isChannelPlaying(1));
  w.h.advance(100);
  EXPECT_TRUE(w.h.isChannelPlaying(1));
  // Counted from the same start, the stop button is still fully clear at 1700 ms and fully shown
  // at 2100 ms, so its whole fade lies between the two samples.
  w.h.advance(900);
  EXPECT_FLOAT_EQ(scene->playStopButtons.stop->alpha, 0);
  w.h.advance(400);
  EXPECT_FLOAT_EQ(scene->playStopButtons.stop->alpha, 1);
}

struct WideCase {
  int screenWidth;
  float bgWidth, checkScale;
};

TEST(Song4Scene, WideScreensStretchTheBackdropsGrowTheCheckButtonAndMovePenguinOne) {
  // The narrow screen keeps the least width of 1140, while the wide one uses its own 1440. The
  // check button's scale is that same width over 2048, so it grows with the backdrops.
  for (const auto& c : {WideCase{960, 1140, 1140 / 2048.0f}, WideCase{1440, 1440, 1440 / 2048.0f}}) {
    SCOPED_TRACE(c.screenWidth);
    Song4World w({.screenWidth = c.screenWidth});
    auto scene = w.enter();
    ASSERT_TRUE(scene);
    const auto& l = *scene->layout;
    const auto& g = w.h.context().globals;
    for (const auto& image : {l.bgRear, l.bgFront, l.housesBack, l.housesMiddle, l.housesFront})
      EXPECT_FLOAT_EQ(image->width(), c.bgWidth);
    EXPECT_FLOAT_EQ(l.checkButton.topImage->xScale, c.checkScale);
    // Only the width beyond 1140 moves penguin 1: at 1440 it goes 300 × 0.36 = 108 further out, to
    // 520 left of the middle. The max keeps the narrow screen from pulling it inwards.
    EXPECT_FLOAT_EQ(l.penguins[0]->group->x, g.halfW - 412 - std::max(0.0f, g.physicalWidth - 1140) * 0.36f);
    EXPECT_FLOAT_EQ(l.penguins[3]->group->x, g.halfW + 154);
  }
}

void press(Song4World& w, const engine::DisplayObjectPtr& object) { w.press(object); }

struct VoiceCase {
  const char* character;  // "santa" or "santaSleigh_1"
  bool channelsBusy;      // every channel taken: the voice cannot play
};

class Song4Voices : public ::testing::TestWithParam<VoiceCase> {};

// Runs the same steps for Santa and the sleigh, once with free channels and once with none. The
// "select" sound is played once for each accepted press, so its count tells whether a press was
// taken or ignored.
TEST_P(Song4Voices, OneVoiceAtATimeAndTheGuardOpensWhenTheVoiceEndsOrNeverPlayed) {
  const auto& c = GetParam();
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  w.h.advance(4500);  // Santa has walked in and reads
  const auto& l = *scene->layout;
  const bool santa = std::string(c.character) == "santa";
  const auto target = santa ? l.listSanta->group : l.sleigh1->group;
  // A reference, so that each later read sees the guard's present state.
  const auto& guard = santa ? scene->santaVoice : scene->sleigh1Voice;
  auto& mixer = w.h.mixer();
  // Declared outside the branch so that the sound outlives the channels' use of it.
  engine::AudioSource hum;
  if (c.channelsBusy) {
    // A tenth of a second of silence (4410 samples at 44100 a second), looped so that the channels
    // stay taken however long the test waits.
    hum = mixer.soundFromSamples("hum", std::vector<float>(4410, 0.0f), 1, 44100);
    for (int ch = 1; ch <= engine::Mixer::channelCount; ++ch) mixer.play(hum, {.channel = ch, .loops = engine::Mixer::forever});
  }
  // Entering the song may already have played this key, so the test counts from here and not from
  // zero.
  const int selectsBefore = countOf(w.h.context().sounds.playedKeys(), "select");
  press(w, target);
  if (c.channelsBusy) {
    // Nothing could play: the guard opens once Santa's hop has landed (the sleigh at once).
    w.h.advance(450);
    EXPECT_FALSE(guard.soundWait());
    // Frees the channels and presses once more, which shows that the failed voice did not leave
    // the guard shut.
    for (int ch = 1; ch <= engine::Mixer::channelCount; ++ch) mixer.stop(ch);
    w.h.advance(20);
    press(w, target);
    EXPECT_TRUE(guard.soundWait()) << "the character speaks again";
    // The remaining checks need a voice that really played.
    return;
  }
  EXPECT_TRUE(guard.soundWait());
  EXPECT_EQ(countOf(w.h.context().sounds.playedKeys(), "select"), selectsBefore + 1);
  w.h.advance(450);
  // The hop has landed by now, so it is the voice alone that turns this press away.
  press(w, target);  // while the voice plays: nothing
  EXPECT_EQ(countOf(w.h.context().sounds.playedKeys(), "select"), selectsBefore + 1);
  ASSERT_TRUE(w.h.advanceUntil([&] { return !guard.soundWait(); }, 12000));
  press(w, target);
  EXPECT_EQ(countOf(w.h.context().sounds.playedKeys(), "select"), selectsBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(Song4, Song4Voices,
                         ::testing::Values(VoiceCase{"santa", false}, VoiceCase{"santa", true},
                                           VoiceCase{"santaSleigh_1", false}, VoiceCase{"santaSleigh_1", true}),
                         [](const auto& info) {
                           // Index 5 tells the two apart: it is 'S' in "santaSleigh_1" and the
                           // closing zero of "santa", which is still within the string. Test names
                           // must be unique, so the channel state is added.
                           return std::string(info.param.character[5] == 'S' ? "Sleigh" : "Santa") +
                                  (info.param.channelsBusy ? "ChannelsBusy" : "VoicePlays");
                         });

// Tries a penguin and a house in the middle of the turn, then the same house after it. The second
// try shows that the press itself was good and that only the turn had blocked it.
TEST(Song4Scene, PressesDuringThePageTurnsDoNothing) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.buildGift();
  // The page starts to turn 6200 ms after the bow's press.
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->curlPage != nullptr; }, 8000));
  w.h.advance(300);
  EXPECT_FALSE(scene->touchEnabled);
  // A reference to the live list: the counts below include sounds played after this line.
  const auto& keys = w.h.context().sounds.playedKeys();
  // Squeaks are counted by prefix, since any key that starts so would mean that the penguin
  // answered.
  const int squeaks = static_cast<int>(std::count_if(keys.begin(), keys.end(), [](const std::string& k) {
    return k.starts_with("squeak");
  }));
  const int tests = countOf(keys, "test");
  press(w, scene->layout->penguins[3]->group);
  w.lightHouse(3);
  EXPECT_FALSE(scene->houses[2]->isLight);
  EXPECT_EQ(countOf(keys, "test"), tests);
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("squeak"); }),
            squeaks);
  // Once the page has turned they answer again.
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->touchEnabled; }, 2000));
  w.lightHouse(3);
  EXPECT_TRUE(scene->houses[2]->isLight);
  EXPECT_EQ(countOf(keys, "test"), tests + 1);
}

// Takes the engine's counts in the settled menu, leaves the song at a busy moment and expects the
// same counts again. Anything the scene left running would show up as a difference.
TEST(Song4Scene, TheHomeButtonIsOffInTheVillageButTheBackKeyLeavesAndLeavesNothingRunning) {
  Song4World w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.advance(3000);
  auto& rt = w.h.runtime();
  // Taken before the sign is tapped and 3000 ms into the menu, the same wait as after the return,
  // so that both counts describe a menu at rest.
  const int frames = rt.frames().count(), tweens = rt.tweens().runningCount(), timers = rt.timers().pendingCount();
  w.h.tap(w.h.find("sign4"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song4Scene"; }, 2500));
  ASSERT_TRUE(w.h.advanceUntil([&] { return !rt.scenes().isTransitioning(); }, 1000));
  auto scene = w.scene();
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->icons->isFullyShown(); }, 5000));
  w.h.advance(2700);
  w.buildAndFly();
  w.lightHouse(2);  // its light timer runs; the flight and the watch run
  EXPECT_FALSE(scene->homeButton->isEnabled());
  EXPECT_FLOAT_EQ(scene->homeButton->alpha, 0);
  // The tap goes to where the hidden button lies, so it shows that the button is really off and
  // not just transparent.
  w.h.tap(w.h.centreOf(scene->homeButton).x, w.h.centreOf(scene->homeButton).y);
  EXPECT_EQ(w.h.currentScene(), "song4Scene");
  std::weak_ptr<app::song4Scene> weak = scene;
  // The house is held on purpose, so that its state can be read once the scene is gone. That the
  // scene still expires also shows that a house does not keep it alive.
  auto house = scene->houses[1];
  // Our own pointer must go first, or the weak one could never expire.
  scene.reset();
  w.h.pressBack();
  // The scene's name alone is not enough: the slide must have ended too, before the clean-up is
  // judged.
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "menuScene" && !rt.scenes().isTransitioning(); },
                               2000));
  w.h.advance(3000);
  EXPECT_TRUE(weak.expired()) << "the scene is removed";
  EXPECT_FALSE(house->isLive);
  EXPECT_FALSE(house->lightTimerID.isPending());
  EXPECT_EQ(rt.frames().count(), frames);
  EXPECT_EQ(rt.tweens().runningCount(), tweens);
  EXPECT_EQ(rt.timers().pendingCount(), timers);
  EXPECT_TRUE(w.h.context().skeletons.skeletons().empty());
}

TEST(Song4Scene, AVisitWithADeliveryAndASecondGiftGivesBackEverythingItTook) {
  Song4World w;
  EXPECT_TRUE(app::testing::leavingReturnsTheMenusCounts(w, [&] {
    // Fetched inside the callback, so that this pointer is released when the callback returns and
    // does not hold the scene while the menu's counts are compared.
    auto scene = w.scene();
    ASSERT_TRUE(w.h.advanceUntil([&] { return scene->icons->isFullyShown(); }, 5000));
    w.h.advance(2700);
    w.buildAndFly();
    w.lightHouse(1);
    ASSERT_TRUE(w.h.advanceUntil([&] { return scene->layout->backButton.group->alpha >= 1; }, 20000));
    w.h.advance(8000);
    w.pressBack();
    // Back in the workshop with a new box coming down, Santa walking, a house still lit.
    ASSERT_TRUE(w.h.advanceUntil([&] { return scene->gameStage == 1 && scene->touchEnabled; }, 3000));
    w.h.advance(1000);
    w.press(scene->layout->listSanta->group);
  }));
}

// Gathers everything in both settings that takes touches, then compares before and after the back
// key.
TEST(Song4Scene, LeavingDetachesEveryHandlerBeforeTheSceneSlidesAway) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.buildAndFly();
  const auto& l = *scene->layout;
  auto& input = w.h.runtime().input();
  // Shared pointers keep the objects alive, so that they can still be asked about after leaving
  // has begun.
  std::vector<engine::DisplayObjectPtr> targets{l.checkButton.group, l.backButton.group, l.listSanta->group,
                                                l.sleigh1->group, l.sleigh2->group};
  for (const auto& p : l.penguins) targets.push_back(p->group);
  for (const auto& icon : scene->icons->iconSprites) targets.push_back(icon.sprite);
  for (const auto& house : scene->houses) targets.push_back(house->house);
  // Without this check first, a target that never had a listener would pass the test below for the
  // wrong reason.
  for (const auto& target : targets) ASSERT_TRUE(input.hasTouchListener(target.get())) << target->name;
  w.h.pressBack();
  // No time has been advanced since the back key, so the handlers must go at once and not at the
  // end of the slide.
  EXPECT_FALSE(scene->touchEnabled);
  for (const auto& target : targets) EXPECT_FALSE(input.hasTouchListener(target.get())) << target->name;
  // A house pressed while the scene slides away neither sounds nor lights.
  const int tests = countOf(w.h.context().sounds.playedKeys(), "test");
  w.h.tap(w.h.centreOf(scene->houses[0]->house).x, w.h.centreOf(scene->houses[0]->house).y);
  EXPECT_FALSE(scene->houses[0]->isLight);
  EXPECT_EQ(countOf(w.h.context().sounds.playedKeys(), "test"), tests);
}

// Leaves one visit with a delivery made and a house lit, then enters again in the same running
// app, where any state kept between visits would show.
TEST(Song4Scene, EveryVisitStartsAtStageOneWithNoDeliveriesAndNoHouseLit) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.buildAndFly();
  w.lightHouse(1);
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->deliveredCount == 1; }, 20000));
  // The delivery is counted before the gift has come down; the house's own count is read only
  // after this wait.
  w.h.advance(4500);
  EXPECT_EQ(scene->houses[0]->count, 1);
  // Lit just before leaving, so that the next visit has a lit house to forget.
  w.lightHouse(5);
  scene.reset();
  w.h.pressBack();
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "menuScene"; }, 2000));
  w.h.advance(3000);
  scene = w.enter();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->gameStage, 1);
  EXPECT_EQ(scene->deliveredCount, 0);
  EXPECT_EQ(scene->curlPage, nullptr);
  EXPECT_FLOAT_EQ(scene->layout->houseGroup->alpha, 0);
  EXPECT_FLOAT_EQ(scene->homeButton->alpha, 1);
  for (const auto& house : scene->houses) {
    EXPECT_FALSE(house->isLight);
    EXPECT_EQ(house->count, 0);
    EXPECT_EQ(house->giftLayer->numChildren(), 0);
  }
}

// Restarts 1000 ms in, while the first hand still has its request ahead. On the restart's clock
// the old request would fall at 2500 ms and the new one at 3500 ms.
TEST(Song4Scene, ARestartedGiftNeverHearsTheOldHandAskForIcons) {
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  w.h.advance(1000);
  // Keeps the old hand alive past the restart, so that its state and parent can be checked.
  auto oldHand = scene->craneHand;
  scene->restart();
  EXPECT_FALSE(oldHand->isLive);
  // The old hand would have asked at 3500 ms; the new one asks 3500 ms after the restart.
  w.h.advance(3000);
  // 3000 ms after the restart the old moment has passed and the new one has not, so any icons here
  // would come from the old hand.
  EXPECT_TRUE(scene->icons->iconSprites.empty());
  w.h.advance(600);
  // Twenty icons are the whole toy list of stage 1.
  EXPECT_EQ(scene->icons->iconSprites.size(), 20u);
  EXPECT_EQ(oldHand->parent(), nullptr);
  EXPECT_EQ(scene->layout->giftGroup->indexOf(scene->giftBox.get()) >= 0, true);
}

// Flies twice and expects the first picture of the workshop to serve again. Four things must stay
// the same: the number of snapshots, the page object, its picture and the file's write time.
TEST(Song4SceneLook, ASecondTripShowsTheSnapshotOfTheFirst) {
  Song4World w({.mode = engine::RuntimeMode::headless});
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.buildAndFly();
  const auto file = w.h.context().folders.temporary() / app::song4Scene::snapshotName;
  ASSERT_TRUE(scene->snapshotWritten());
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::last_write_time(file);
  const auto page = scene->curlPage;
  // Holding the page and its picture keeps their addresses from being reused, so equal pointers
  // later really mean the same objects.
  const auto picture = page->image();
  ASSERT_TRUE(picture);
  // Shown from the card: the take-off's frames do not wait for a read-back of the screen.
  EXPECT_TRUE(picture->isDrawnOnCard());
  ASSERT_TRUE(scene->giftImage && scene->giftImage->texture());
  EXPECT_TRUE(scene->giftImage->texture()->isDrawnOnCard());
  w.lightHouse(1);
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->layout->backButton.group->alpha >= 1; }, 20000));
  w.h.advance(10000);  // past the back button's fly-in
  w.pressBack();
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->gameStage == 1 && scene->touchEnabled; }, 3000));
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->icons->isFullyShown(); }, 5000));
  w.buildAndFly();
  EXPECT_EQ(scene->snapshotsTaken, 1);
  EXPECT_EQ(scene->curlPage, page);
  EXPECT_EQ(page->image(), picture);
  // Asked again before the write time is read, just as it was before the file was first looked
  // for.
  scene->snapshotWritten();
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

}  // namespace
