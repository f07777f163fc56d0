/*
 * Drives timers through a runtime whose clock moves only when a test calls step or advance, so due
 * times can be checked to the millisecond. Callbacks write into local variables, and the handles
 * returned at creation tell whether a timer is still pending and can cancel it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

TEST(Timers, FireInDueOrderWithCreationOrderForTies) {
  Runtime rt;
  std::vector<std::string> order;
  rt.timers().performWithDelay(300, [&] { order.push_back("c300"); });
  rt.timers().performWithDelay(100, [&] { order.push_back("a100"); });
  rt.timers().performWithDelay(100, [&] { order.push_back("b100"); });
  rt.timers().performWithDelay(200, [&] { order.push_back("d200"); });
  rt.step(1000);  // one long step still fires them in time order
  EXPECT_EQ(order, (std::vector<std::string>{"a100", "b100", "d200", "c300"}));
}

TEST(Timers, FireExactlyAtTheirDelay) {
  Runtime rt;
  int fired = 0;
  auto h = rt.timers().performWithDelay(250, [&] { ++fired; });
  // One millisecond short of the delay must not fire; the next one reaches 250 and must.
  rt.advance(249);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(h.isPending());
  rt.advance(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.isPending());
}

TEST(Timers, IterationsAndForever) {
  Runtime rt;
  std::vector<int> counts;
  // The event's count starts at 1, not 0.
  auto three = rt.timers().performWithDelay(100, [&](const TimerEvent& e) { counts.push_back(e.count); },
                                            {.iterations = 3});
  int forever = 0;
  // Zero iterations means no end: 1000 / 50 = 20 firings, the one due exactly at 1000 included.
  auto endless = rt.timers().performWithDelay(50, [&] { ++forever; }, {.iterations = 0});
  rt.advance(1000);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(three.isPending());
  EXPECT_EQ(forever, 20);
  EXPECT_TRUE(endless.isPending());
  endless.cancel();
  rt.advance(1000);
  EXPECT_EQ(forever, 20);
}

TEST(Timers, CancelFromInsideItsOwnCallback) {
  Runtime rt;
  int fired = 0;
  // Declared ahead of the timer because the callback captures it by reference; it is assigned
  // before the clock moves, so the callback finds a valid handle.
  TimerHandle self;
  self = rt.timers().performWithDelay(10,
                                      [&] {
                                        if (++fired == 2) self.cancel();
                                      },
                                      {.iterations = 0});
  rt.advance(500);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(self.isPending());
}

TEST(Timers, TimerMadeInACallbackWaitsForALaterStep) {
  Runtime rt;
  std::vector<double> times;
  rt.timers().performWithDelay(100, [&] {
    times.push_back(rt.elapsedMs());
    // Due at once, yet held back until the next step, so a callback that keeps starting zero-delay
    // timers can't trap a single step in a loop. It fires at 100 + 16 = 116.
    rt.timers().performWithDelay(0, [&] { times.push_back(rt.elapsedMs()); });
  });
  rt.step(100);
  EXPECT_EQ(times.size(), 1u);
  rt.step(16);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_DOUBLE_EQ(times[1], 116);
}

TEST(Timers, OwnerGoneStopsTheTimer) {
  Runtime rt;
  int fired = 0;
  auto owner = std::make_shared<int>(1);
  auto h = rt.timers().performWithDelay(100, [&] { ++fired; }, {.owner = owner});
  owner.reset();
  // Already false before the clock moves: the timer doesn't keep its owner alive and notices the
  // loss without a step.
  EXPECT_FALSE(h.isPending());
  rt.advance(200);
  EXPECT_EQ(fired, 0);
}

TEST(Timers, ErrorsGoToTheHandlerOrPropagate) {
  Runtime rt;
  int after = 0;
  rt.timers().performWithDelay(10, [] { throw std::runtime_error("boom"); });
  rt.timers().performWithDelay(20, [&] { ++after; });
  // With no handler set, the exception leaves advance. At 17 ms the second timer isn't due yet; it
  // must survive the throw and fire later.
  EXPECT_THROW(rt.advance(17), std::runtime_error);

  std::vector<std::string> messages;
  setUnhandledErrorHandler([&](const std::string& m) {
    messages.push_back(m);
    // True reports the error as handled, so it isn't thrown on.
    return true;
  });
  rt.timers().performWithDelay(10, [] { throw std::runtime_error("again"); });
  rt.advance(100);  // handled: the run goes on and the later timer fires
  EXPECT_EQ(messages, std::vector<std::string>{"again"});
  EXPECT_EQ(after, 1);
}

}  // namespace
