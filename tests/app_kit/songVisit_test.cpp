// One visit, one owner: what a visit registered ends with it, late registrations end at once,
// and the shared players it used are emptied.
#include "app/kit/songVisit.hpp"

#include <gtest/gtest.h>

#include "app/testing/appHarness.hpp"

namespace {

TEST(SongVisit, EndingRemovesItsListenersTimersPhysicsAndSounds) {
  app::testing::AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  auto& rt = h.runtime();
  auto& ctx = h.context();
  // The menu may hold listeners and timers of its own, so the counts are taken before the visit
  // and compared with later ones, never with zero.
  const int frames = rt.frames().count(), touches = rt.input().touchListenerCount();
  const int timers = rt.timers().pendingCount();

  auto visit = std::make_unique<app::songVisit>(ctx);
  auto target = rt.stage()->add(engine::Rect::create(50, 50));
  int ticks = 0, fired = 0;
  visit->addFrameListener([&](const engine::FrameEvent&) { ++ticks; });
  visit->addTapControl(target, {});
  visit->addTouchListener(target, [](const engine::TouchEvent&) { return true; });
  auto timer = visit->performWithDelay(1000, [&] { ++fired; });
  engine::physics::Physics* world = &visit->physics();
  EXPECT_EQ(&visit->physics(), world) << "one world per visit";
  // The sounds are loaded through the context and not through the visit, yet end() has to empty
  // them too.
  ctx.sounds.init("song3/sfx", {"select.mp3"});
  ASSERT_EQ(ctx.sounds.sfx().size(), 1u);
  EXPECT_EQ(rt.frames().count(), frames + 2) << "our listener and the physics step";
  EXPECT_EQ(rt.input().touchListenerCount(), touches + 2);
  h.advance(100);
  EXPECT_GT(ticks, 0);

  // The target stays on the stage, so its touch listeners go because the visit ends and not
  // because their object was removed.
  visit->end();
  EXPECT_TRUE(visit->hasEnded());
  EXPECT_EQ(rt.frames().count(), frames);
  EXPECT_EQ(rt.input().touchListenerCount(), touches);
  EXPECT_FALSE(timer.isPending());
  EXPECT_EQ(rt.timers().pendingCount(), timers);
  EXPECT_TRUE(ctx.sounds.sfx().empty()) << "the sound set is emptied";
  const int ticked = ticks;
  // 100 + 1200 = 1300 ms, past the 1000 ms at which the timer was due.
  h.advance(1200);
  EXPECT_EQ(ticks, ticked);
  EXPECT_EQ(fired, 0);

  // A late callback registering after the end leaves nothing behind.
  auto late = visit->addFrameListener([&](const engine::FrameEvent&) { ++ticks; });
  // Registering after the end still returns a handle, but a dead one, so a late caller needs no
  // special case.
  auto lateTimer = visit->performWithDelay(10, [&] { ++fired; });
  EXPECT_FALSE(late.isActive());
  EXPECT_FALSE(lateTimer.isPending());
  visit->end();  // safe to repeat
  // Destroying a visit that has already ended must not remove anything twice, so the listener
  // count stays at its starting value.
  visit.reset();
  EXPECT_EQ(rt.frames().count(), frames);
}

}  // namespace
