// Song 2's characters in the whole app: the schedule from the moment the scene is on screen, the
// snowman's rise, rest and sinking and its performances, the rabbit's leap and touches, the santas'
// depths, hop and voice guard.
#include <gtest/gtest.h>

#include <set>

#include "tests/app_song2/song2Fixture.hpp"

namespace {

using app::song2::characterKind;
using app::song2::characterPtr;
using song2_testing::Song2World;

// Scripts the app's random choices: each call takes the next value of `values` (clamped into
// range), then the lowest value of every range.
void script(Song2World& w, std::vector<int> values) {
  auto queue = std::make_shared<std::vector<int>>(std::move(values));
  w.h.runtime().random().setSource([queue](int lo, int hi) {
    if (queue->empty()) return lo;
    const int v = queue->front();
    queue->erase(queue->begin());
    return std::clamp(v, lo, hi);
  });
}

TEST(Song2Characters, TheScheduleBringsRabbitsSantasAndSnowmenAtTheirTicks) {
  Song2World w;
  auto scene = w.enter();
  // Kinds appearing, by second since the scene came on screen.
  std::vector<std::pair<int, characterKind>> seen;
  // Held, not just their addresses: a character gone is freed, and the next may take its address.
  std::set<characterPtr> known;
  for (int ms = 0; ms <= 40000; ms += 500) {
    for (const auto& c : scene->characters->live())
      if (known.insert(c).second) seen.emplace_back(ms / 1000, c->kind);
    w.h.advance(500);
  }
  const std::vector<std::pair<int, characterKind>> expected{
      {3, characterKind::rabbit},  {6, characterKind::santa},  {9, characterKind::snowman},
      {12, characterKind::rabbit}, {21, characterKind::rabbit}, {21, characterKind::snowman},
      {24, characterKind::santa},  {30, characterKind::rabbit}, {33, characterKind::snowman},
      {39, characterKind::rabbit}};  // the cycle's twelfth tick, at 36 s, brings nobody
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(scene->characters->characterTick, 1) << "the second cycle has begun";
}

TEST(Song2Characters, ASnowmanRisesAtItsSpotRestsEightSecondsSinksAndGoes) {
  Song2World w;
  auto scene = w.enter();
  w.stopSchedule();
  script(w, {2, 2, 5});  // middle, not mirrored, the fifth middle spot
  const auto& g = w.h.context().globals;
  auto snowman = scene->characters->newSnowman();
  ASSERT_TRUE(snowman);
  auto group = snowman->group();
  EXPECT_EQ(group->parent(), scene->landscape->layer(app::song2::characterLayer::mid));
  EXPECT_FLOAT_EQ(group->xScale, 1);
  const float rest = g.bottomY - 229;
  EXPECT_FLOAT_EQ(group->x, g.halfW + 159);
  EXPECT_FLOAT_EQ(group->y, rest + 150 * 0.5f) << "below its spot";
  w.h.advance(1500 + 20);
  EXPECT_NEAR(group->y, rest, 0.01);
  w.h.advance(7950);
  EXPECT_NEAR(group->y, rest, 0.01) << "resting";
  w.h.advance(300);
  EXPECT_GT(group->y, rest + 10) << "sinking";
  w.h.advance(300);
  EXPECT_FALSE(snowman->isLive) << "gone after 10 s";
  EXPECT_FALSE(group->isInTree(nullptr));
  EXPECT_TRUE(w.h.context().skeletons.skeletons().empty());
}

TEST(Song2Characters, ASnowmanPerformsOnceAtATimeAndAgainWhenItsPerformanceIsOver) {
  // With its voice, and with no channel free for its voice: either way the next touch works
  // once the performance is over.
  for (const bool channelsFree : {true, false}) {
    SCOPED_TRACE(channelsFree ? "voice heard" : "no free channel");
    Song2World w;
    auto scene = w.enter();
    script(w, {1, 2, 12, 3});  // near, not mirrored, spot 12; performance 3
    auto snowman = scene->characters->newSnowman();
    w.h.advance(1600);
    if (!channelsFree) w.fillChannels();
    w.h.tap(snowman->group());
    EXPECT_TRUE(snowman->animating);
    EXPECT_EQ(snowman->skeleton->state->current(0)->animation().name, "3");
    if (channelsFree) {
      EXPECT_TRUE(w.playing("pop.mp3"));
      EXPECT_TRUE(w.playing("snowman3.mp3"));
    }
    script(w, {1});
    w.h.advance(100);
    w.h.tap(snowman->group());
    EXPECT_EQ(snowman->skeleton->state->current(0)->animation().name, "3") << "a touch while performing does nothing";
    ASSERT_TRUE(w.h.advanceUntil([&] { return !snowman->animating; }, 6000)) << "the performance ends";
    w.h.tap(snowman->group());
    EXPECT_TRUE(snowman->animating);
    EXPECT_EQ(snowman->skeleton->state->current(0)->animation().name, "1") << "chosen afresh";
  }
}

TEST(Song2Characters, ARabbitLeapsInTwoHalvesAndAnswersEveryTouch) {
  Song2World w;
  auto scene = w.enter();
  w.stopSchedule();
  script(w, {1, 1, 800, 40});  // rightward, near, 800 ms a half, shifted by 40
  const auto& g = w.h.context().globals;
  auto rabbit = scene->characters->newRabbit();
  ASSERT_TRUE(rabbit);
  auto group = rabbit->group();
  EXPECT_EQ(group->parent(), scene->landscape->layer(app::song2::characterLayer::front));
  EXPECT_FLOAT_EQ(group->x, g.halfW - 470);
  EXPECT_FLOAT_EQ(group->y, g.bottomY - 28);
  w.h.advance(400);
  EXPECT_NEAR(group->x, g.halfW - 470 + (408.0f / 2), 10) << "linear across";
  EXPECT_LT(group->y, g.bottomY - 28 - (236 - 28) / 2.0f) << "rising fast, easing out";
  int answers = 0;
  for (int touch = 0; touch < 3; ++touch) {
    w.h.tap(group);
    answers += w.playing("pop.mp3") ? 1 : 0;
    w.h.advance(150);
  }
  EXPECT_EQ(answers, 3);
  w.h.advance(1600 - 400 - 450 - 800 + 810);
  EXPECT_NEAR(group->x, g.halfW + 246 + 40, 10);
  w.h.advance(820);
  EXPECT_FALSE(rabbit->isLive) << "gone at the end of its leap";
}

TEST(Song2Characters, SantasPassAtThreeDepths) {
  struct Case {
    int kind;
    app::song2::characterLayer layer;
    const char* animation;
    float scale;
  } cases[] = {{1, app::song2::characterLayer::frontSanta, "animationNoGift", 0.55f},
               {2, app::song2::characterLayer::midSanta, "animationNoGift", 0.45f},
               {3, app::song2::characterLayer::rear, "animation", 0.35f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Song2World w;
    auto scene = w.enter();
    const auto& k = app::song2::santaKinds[static_cast<size_t>(c.kind - 1)];
    script(w, {c.kind, k.heightMax, k.crossMin, 2});  // from the right
    const auto& g = w.h.context().globals;
    auto santa = scene->characters->newSanta();
    ASSERT_TRUE(santa);
    auto group = santa->group();
    EXPECT_EQ(group->parent(), scene->landscape->layer(c.layer));
    EXPECT_EQ(santa->skeleton->state->current(0)->animation().name, c.animation);
    EXPECT_FLOAT_EQ(group->xScale, -1) << "mirrored, coming from the right";
    EXPECT_FLOAT_EQ(group->x, g.rightX + 25);
    EXPECT_FLOAT_EQ(group->y, g.bottomY - k.heightMax);
    w.h.advance(k.crossMin / 2.0);
    EXPECT_NEAR(group->x, (g.rightX + 25 + g.leftX - 600) / 2, 15);
    w.h.advance(k.crossMin / 2.0 + 40);
    EXPECT_FALSE(santa->isLive);
  }
}

TEST(Song2Characters, ASantaAnswersOnceWithinItsGuardThenAgain) {
  Song2World w;
  auto scene = w.enter();
  w.stopSchedule();
  script(w, {1, 85, 8000, 1});
  auto santa = scene->characters->newSanta();
  auto group = santa->group();
  w.h.advance(1000);
  const float y = group->y;
  auto santaVoices = [&] {
    int n = 0;
    for (const auto& f : w.playingFiles()) n += f.starts_with("santa-") ? 1 : 0;
    return n;
  };
  w.h.tap(group);
  EXPECT_EQ(santaVoices(), 1);
  EXPECT_TRUE(w.playing("pop.mp3"));
  w.h.advance(250);
  EXPECT_NEAR(group->y, y - 50, 1) << "at the top of its hop";
  w.h.tap(group);
  w.h.advance(600);
  EXPECT_FLOAT_EQ(group->y, y) << "one hop";
  EXPECT_FALSE(santa->trans);
  EXPECT_TRUE(santa->playingSound);
  w.h.advance(700);
  EXPECT_FALSE(santa->playingSound) << "the guard clears after 1500 ms";
  w.h.tap(group);
  w.h.advance(200);
  EXPECT_LT(group->y, y - 10) << "another hop";
}

}  // namespace
