/*
 * Feeds keys, sizes and frames into a fresh Runtime per test and checks which listeners run and
 * what the caller gets back. Key listeners append to a local vector that is compared at the end,
 * so the order of calls counts as well as their number. The error tests throw from listeners and
 * set a handler whose return value decides whether the exception goes on to the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

TEST(Keys, NewestListenerFirstUntilHandled) {
  Runtime rt;
  std::vector<std::string> seen;
  rt.input().addKeyListener([&](const KeyEvent& e) {
    seen.push_back("old:" + e.keyName + ":" + std::string(phaseName(e.phase)));
    return true;
  });
  // "back" stops here, while "s" gets false and goes on to the older listener, so "old:" is
  // missing for the first key.
  auto newer = rt.input().addKeyListener([&](const KeyEvent& e) {
    seen.push_back("new:" + e.keyName);
    return e.keyName == "back";
  });
  EXPECT_TRUE(rt.key("back", KeyPhase::up));
  EXPECT_TRUE(rt.key("s", KeyPhase::down));
  newer.remove();
  rt.key("back", KeyPhase::down);
  EXPECT_EQ(seen, (std::vector<std::string>{"new:back", "new:s", "old:s:down", "old:back:down"}));
}

TEST(Keys, ResizeChangesTheVisibleAreaAndTellsListeners) {
  Runtime rt;
  int told = 0;
  rt.input().addResizeListener([&](const ResizeEvent& e) {
    ++told;
    EXPECT_EQ(e.pixelWidth, 1024);
  });
  rt.resize(1024, 768);
  EXPECT_EQ(told, 1);
  EXPECT_FLOAT_EQ(rt.visibleArea().height, 720);
}

TEST(UnhandledErrors, ListenerErrorIsHandledAndTheRunGoesOn) {
  Runtime rt;
  std::vector<std::string> messages;
  rt.input().addKeyListener([](const KeyEvent&) -> bool { throw std::runtime_error("key broke"); });
  EXPECT_THROW(rt.key("x", KeyPhase::down), std::runtime_error);
  setUnhandledErrorHandler([&](const std::string& m) {
    messages.push_back("UNHANDLED ERROR: " + m);
    return true;
  });
  EXPECT_FALSE(rt.key("x", KeyPhase::down));  // swallowed: reported not handled
  int frames = 0;
  rt.frames().add([&](const FrameEvent&) {
    if (++frames == 1) throw std::runtime_error("frame broke");
  });
  // A time of 50 must yield three frames: the one that throws and two after it.
  rt.advance(50);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"UNHANDLED ERROR: key broke", "UNHANDLED ERROR: frame broke"}));
}

TEST(UnhandledErrors, HandlerDecliningLetsTheErrorPropagate) {
  Runtime rt;
  setUnhandledErrorHandler([](const std::string&) { return false; });
  rt.frames().add([](const FrameEvent&) { throw std::logic_error("no"); });
  EXPECT_THROW(rt.step(16), std::logic_error);
}

}  // namespace
