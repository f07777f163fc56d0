// The snowfall on the logic runtime with the studio's snow sheet: odds and intervals, what each
// draw decides, size-dependent falls, endless sways and clean-up.
#include "app/snow/snowClass.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

// A 16:9 screen in content units, as a phone shows the 960 × 640 area.
constexpr app::snowEdges edges{.leftX = -88.9f, .rightX = 1048.9f, .topY = 0, .bottomY = 640};

// The snowfall works on the runtime's timers, tweens and random numbers, so the runtime is
// declared first: it is built before the snowfall and destroyed after it.
struct SnowWorld : ::testing::Test {
  engine::Runtime runtime{{.mode = engine::RuntimeMode::logic, .assetRoot = TINSEL_ASSET_DIR}};
  app::snowClass snow{{runtime.timers(), runtime.tweens(), runtime.random()}, edges};
  engine::GroupPtr front = engine::Group::create(), rear = engine::Group::create();

  int objects() const { return front->numChildren() + rear->numChildren(); }
  // Gives null for a child that is not a snow object.
  static std::shared_ptr<app::snowObject> snowAt(const engine::GroupPtr& layer, int i) {
    return std::dynamic_pointer_cast<app::snowObject>(layer->child(i));
  }
};

// Draws scripted in order; each records the range it was asked for.
struct ScriptedDraws {
  // Replaces chance with a fixed script. The code under test must therefore draw in exactly the
  // scripted order; an added or moved draw shifts every answer after it.
  std::deque<int> answers;
  std::vector<std::pair<int, int>> asked;
  engine::Random::Source source() {
    // The source keeps a pointer to this script, so the script must stay alive and in place for as
    // long as the runtime draws from it.
    return [this](int lo, int hi) {
      asked.emplace_back(lo, hi);
      // Once the script runs out, the lowest allowed value is returned. Later sways in the drawing
      // tests rely on this: they get an offset of -200 and a time of 3000 ms. Scripted answers are
      // not checked against the range.
      int value = answers.empty() ? lo : answers.front();
      if (!answers.empty()) answers.pop_front();
      return value;
    };
  }
};

// `odds` is the n in "one flake in n objects", and an interval is the wait before each object, the
// first included.
struct OddsCase {
  const char* name;
  app::snowOptions options;
  int odds;
  double intervalMs;
};

class SnowOdds : public SnowWorld, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(SnowOdds, OddsAndIntervalFollowTheOptionsAndTheFirstObjectComesOneIntervalLater) {
  const auto& c = GetParam();
  snow.startSnowing(front, rear, c.options);
  EXPECT_EQ(snow.flakeOdds(), c.odds);
  EXPECT_DOUBLE_EQ(snow.intervalMs(), c.intervalMs);
  // Stops 1 ms short of the interval and then steps the last one, so with 100 ms there is nothing
  // at 99 and one object at 100.
  runtime.step(c.intervalMs - 1);
  EXPECT_EQ(objects(), 0);
  runtime.step(1);
  EXPECT_EQ(objects(), 1);
  runtime.step(c.intervalMs);
  EXPECT_EQ(objects(), 2) << "one object per interval, without end";
}

// In the rows that set the first option, the odds are 101 less its value: 90 gives 11, 100 gives 1
// (every object a flake) and 1 gives 100. Without options the odds are 25, and an interval left
// empty is 100 ms.
INSTANTIATE_TEST_SUITE_P(Snow, SnowOdds,
                         ::testing::Values(OddsCase{"Defaults", {}, 25, 100},
                                           OddsCase{"SongsOneAndThree", {90, 200}, 11, 200},
                                           OddsCase{"OnlyFlakes", {100, {}}, 1, 100},
                                           OddsCase{"RarestFlakes", {1, 50}, 100, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// One object made from scripted draws, in the order the snowfall draws them.
struct DrawCase {
  const char* name;
  std::vector<int> draws;  // layer, flake?, frame pick, factor, x, speed, sway offset, sway time
  bool inFront;
  const char* frame;
  float scale;
  double fallMs;
};

class SnowDraws : public SnowWorld, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SnowDraws, EachDrawDecidesLayerPictureSizePlaceAndFallTime) {
  const auto& c = GetParam();
  ScriptedDraws script{{c.draws.begin(), c.draws.end()}, {}};
  runtime.random().setSource(script.source());
  // The first option of 90 makes the flake draw run from 1 to 11, which the expected ranges below
  // depend on.
  snow.startSnowing(front, rear, {90, 1e9});  // no timed spawns: one object alone
  auto object = snow.spawnOne();
  ASSERT_TRUE(object && object->isLive);

  // The layer draw runs from 1 to 3: a 1 goes to the front, a 2 or 3 to the rear, so about a third
  // of the snow falls in front.
  const auto& layer = c.inFront ? front : rear;
  ASSERT_EQ(layer->numChildren(), 1);
  EXPECT_EQ((c.inFront ? rear : front)->numChildren(), 0);
  EXPECT_EQ(object->parent(), layer);
  auto descriptor = engine::loadSheetDescriptor("snow/snow.json");
  ASSERT_TRUE(descriptor);
  // The case names its picture; the sheet turns that into the frame number the sprite uses.
  EXPECT_EQ(object->sprite->frame(), descriptor->getFrameIndex(c.frame).value());
  EXPECT_FLOAT_EQ(object->sprite->xScale, c.scale);
  EXPECT_FLOAT_EQ(object->sprite->yScale, c.scale);
  EXPECT_FLOAT_EQ(object->sprite->x, static_cast<float>(c.draws[4]));
  EXPECT_FLOAT_EQ(object->sprite->y, -20.0f);

  // A flake is the draw of 1, whatever the odds. It decides the next two ranges: 19 flake pictures
  // at 50 to 75 percent, or 2 dots at 25 to 50 percent.
  const bool flake = c.draws[1] == 1;
  // The range for x is the screen's edges with their fractions cut off: -88.9 to 1048.9 becomes
  // -88 to 1048.
  const std::vector<std::pair<int, int>> ranges{{1, 3},
                                                {1, 11},
                                                flake ? std::pair{1, 19} : std::pair{1, 2},
                                                flake ? std::pair{50, 75} : std::pair{25, 50},
                                                {-88, 1048},
                                                {75, 125},
                                                {-200, 200},
                                                {3000, 4500}};
  // More draws than these eight are allowed, fewer are not; the assertion also keeps the loop from
  // reading past the end.
  ASSERT_GE(script.asked.size(), ranges.size());
  for (size_t i = 0; i < ranges.size(); ++i) EXPECT_EQ(script.asked[i], ranges[i]) << "draw " << i;

  // The sprite goes from 20 above the top to 20 below the bottom, -20 to 660, so even speed puts
  // it at 320 after half the time.
  runtime.advance(c.fallMs / 2);
  EXPECT_NEAR(object->sprite->y, (-20.0f + 660.0f) / 2, 0.01)
      << "half way at half time: even speed to 20 below";
  // Checks 20 ms on either side of the end, so the outcome does not hang on the exact frame in
  // which the fall finishes.
  runtime.advance(c.fallMs / 2 - 20);
  EXPECT_TRUE(object->isLive) << "still falling";
  EXPECT_GT(object->sprite->y, 600.0f);
  runtime.advance(40);
  EXPECT_FALSE(object->isLive) << "gone at the bottom";
  EXPECT_EQ(objects(), 0) << "its group left the layer";
}

// The fall time works out as 20000 ms times the scale times the speed draw in percent: 20000 *
// 0.25 * 0.75 = 3750 and 20000 * 0.75 * 1.25 = 18750. So larger objects take longer, and a higher
// speed draw also means a slower fall.
INSTANTIATE_TEST_SUITE_P(
    Snow, SnowDraws,
    ::testing::Values(
        DrawCase{"SmallDotFallsFast", {1, 2, 1, 25, -88, 75, 0, 3000}, true, "snow1", 0.25f, 3750},
        DrawCase{"LargeDotBehind", {3, 11, 2, 50, 500, 100, 0, 3000}, false, "snow2", 0.5f, 10000},
        DrawCase{"SmallFlake", {2, 1, 1, 50, 0, 100, 0, 3000}, false, "snowflake1", 0.5f, 10000},
        DrawCase{
            "LargeFlakeFallsSlowly", {1, 1, 19, 75, 1048, 125, 0, 3000}, true, "snowflake19", 0.75f, 18750}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnowWorld, SwaysRepeatFromWhereTheSpriteIsUntilTheObjectIsDestroyed) {
  // layer front, dot, snow1, factor 0.5 (slow fall), x 100, speed 125, then sways +150 / 3000 ms,
  // -60 / 4500 ms.
  ScriptedDraws script{{1, 2, 1, 50, 100, 125, 150, 3000, -60, 4500}, {}};
  // With these draws the fall lasts 20000 * 0.5 * 1.25 = 12500 ms, so the object is still falling
  // after the roughly 7500 ms in which both sways are measured.
  runtime.random().setSource(script.source());
  snow.startSnowing(front, rear, {90, 1e9});
  auto object = snow.spawnOne();
  runtime.advance(750);
  // A quarter of the way in time, easing has covered just an eighth of the distance: 100 + 18.75 =
  // 118.75, where even speed would give 137.5.
  EXPECT_NEAR(object->sprite->x, 100.0f + 150 * 0.125f, 0.5f) << "slow at first: eased in";
  runtime.advance(750);
  EXPECT_NEAR(object->sprite->x, 175.0f, 0.5f) << "half way, eased in and out";
  // The extra millisecond carries the runtime past the end of the first sway, so that the second
  // one is already running when it is checked.
  runtime.advance(1500 + 1);
  EXPECT_NEAR(object->sprite->x, 250.0f, 0.5f);
  EXPECT_TRUE(object->transID2.isRunning()) << "the next sway started at once";
  runtime.advance(4500);
  // The second sway starts from where the first ended and not from the spawn point: 250 - 60 =
  // 190.
  EXPECT_NEAR(object->sprite->x, 190.0f, 0.5f);

  object->destroy();
  EXPECT_FALSE(object->transID.isRunning());
  EXPECT_FALSE(object->transID2.isRunning());
  object->destroy();  // a second destroy does nothing
  // The test's single object owned both the fall and the sway, so a count of zero on the whole
  // runtime shows that neither was left behind.
  EXPECT_EQ(runtime.tweens().runningCount(), 0);
}

TEST_F(SnowWorld, CleanUpEmptiesBothLayersStopsSpawningAndIsSafeToRepeat) {
  snow.cleanUp();  // nothing runs: nothing happens
  EXPECT_FALSE(snow.isSnowing());

  snow.startSnowing(front, rear, {90, 200});
  runtime.advance(4000);
  // One object every 200 ms makes 4000 / 200 = 20.
  EXPECT_EQ(objects(), 20);
  EXPECT_GT(front->numChildren(), 0);
  EXPECT_GT(rear->numChildren(), 0);
  // Holding the objects here lets their state be read after the layers have let them go.
  std::vector<std::shared_ptr<app::snowObject>> all;
  for (const auto& layer : {front, rear})
    for (int i = 0; i < layer->numChildren(); ++i) all.push_back(snowAt(layer, i));

  snow.cleanUp();
  EXPECT_EQ(objects(), 0);
  EXPECT_FALSE(snow.isSnowing());
  for (const auto& object : all) EXPECT_FALSE(object->isLive);
  EXPECT_EQ(runtime.tweens().runningCount(), 0) << "no sway goes on after clean-up";
  runtime.advance(1000);
  EXPECT_EQ(objects(), 0) << "no new object is spawned";
  snow.cleanUp();

  // Clean-up ends one snowfall, not the use of the snow object: it can be started again with the
  // same layers.
  snow.startSnowing(front, rear, {90, 200});
  runtime.advance(200);
  EXPECT_EQ(objects(), 1) << "a later snowfall starts normally";
}

TEST_F(SnowWorld, LateFallEndAndCleanUpInTheSameMomentRemoveTheObjectOnce) {
  snow.startSnowing(front, rear, {90, 1e9});
  auto object = snow.spawnOne();
  runtime.tweens().cancelAll();  // leaving a scene cancels every tween first ...
  // Cancelling the fall does not count as reaching the bottom, so the object stays in its layer
  // and is left for `cleanUp` to remove.
  EXPECT_EQ(objects(), 1);
  snow.cleanUp();  // ... then cleans up the snow
  EXPECT_FALSE(object->isLive);
  EXPECT_EQ(objects(), 0);
}

TEST_F(SnowWorld, SeededSnowHasAboutOneFlakeInElevenAndAThirdInFront) {
  // A fixed seed makes the counts the same on every run, so the tolerances below do not lead to
  // chance failures.
  runtime.random().seed(2024);
  snow.startSnowing(front, rear, {90, 1e9});
  auto descriptor = engine::loadSheetDescriptor("snow/snow.json");
  // Any frame from "snowflake1" onwards counts as a flake, which relies on the dots coming before
  // the flakes in the sheet.
  const int firstFlake = descriptor->getFrameIndex("snowflake1").value();
  int flakes = 0, inFront = 0;
  constexpr int total = 3300;
  for (int i = 0; i < total; ++i) {
    auto object = snow.spawnOne();
    flakes += object->sprite->frame() >= firstFlake;
    inFront += object->parent() == front;
  }
  // Expected are 3300 / 11 = 300 flakes and 3300 / 3 = 1100 objects in front. The margins of 60
  // and 90 are a little over three standard deviations each.
  EXPECT_NEAR(flakes, total / 11, 60);
  EXPECT_NEAR(inFront, total / 3, 90);
}

TEST(SnowWithoutSheet, AMissingSheetLogsOnceAndLetsNothingVisibleFall) {
  engine::Runtime runtime{{.mode = engine::RuntimeMode::logic, .assetRoot = TINSEL_ASSET_DIR}};
  // Must exist before the snowfall is built, because the missing sheet is already reported in the
  // constructor.
  engine::LogCapture log;
  app::snowClass snow{{runtime.timers(), runtime.tweens(), runtime.random()}, edges, "snow/missing.png"};
  EXPECT_FALSE(log.lines().empty());
  auto front = engine::Group::create(), rear = engine::Group::create();
  snow.startSnowing(front, rear);
  runtime.advance(1000);
  // At the default interval of 100 ms, a second brings ten objects. They join the layers even
  // without a picture, so clean-up has the same work to do as with a sheet.
  EXPECT_EQ(front->numChildren() + rear->numChildren(), 10) << "the timing still runs";
  snow.cleanUp();
  EXPECT_EQ(front->numChildren() + rear->numChildren(), 0);
}

}  // namespace
