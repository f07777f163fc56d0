/*
 * Checks the easing functions at known points. A table drives the first test, which finds each
 * curve by name and samples its start, middle and end; the second calls some functions directly,
 * away from the middle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/easing.hpp"

using namespace engine;

namespace {

struct Curve {
  const char* name;
  double mid;  // value at t = 0.5
};

// Every curve starts at 0 and ends at 1; the middle tells the families apart.
const Curve kCurves[] = {
    {"linear", 0.5},
    {"inQuad", 0.25},
    {"outQuad", 0.75},
    {"inOutQuad", 0.5},
    {"inCubic", 0.125},
    {"outCubic", 0.875},
    {"inOutCubic", 0.5},
    {"inQuart", 0.0625},
    {"outQuart", 0.9375},
    {"inOutQuart", 0.5},
    {"inQuint", 0.03125},
    {"outQuint", 0.96875},
    {"inOutQuint", 0.5},
    {"inSine", 1 - std::cos(M_PI / 4)},
    {"outSine", std::sin(M_PI / 4)},
    {"inOutSine", 0.5},
    {"inExpo", 0.03125},
    {"outExpo", 0.96875},
    {"inOutExpo", 0.5},
    {"inCirc", 1 - std::sqrt(0.75)},
    {"outCirc", std::sqrt(0.75)},
    {"inOutCirc", 0.5},
    {"inBack", -0.0876975},
    {"outBack", 1.0876975},
    {"inOutBack", 0.5},
    {"inElastic", -0.015625},
    {"outElastic", 1.015625},
    {"inOutElastic", 0.5},
    {"inBounce", 0.234375},
    {"outBounce", 0.765625},
    {"inOutBounce", 0.5},
};

TEST(Easing, EndpointsAndMiddleOfEveryCurve) {
  for (const Curve& c : kCurves) {
    Easing e = easing::byName(c.name);
    // Must stop the test here, as the next lines call through the pointer.
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_NEAR(e(0), 0, 1e-9) << c.name;
    EXPECT_NEAR(e(1), 1, 1e-9) << c.name;
    EXPECT_NEAR(e(0.5), c.mid, 1e-5) << c.name;
  }
  EXPECT_EQ(easing::byName("wobble"), nullptr);
}

TEST(Easing, QuarterPointsShowDirection) {
  // 0.25 squared is 0.0625, and the out form mirrors it: 1 - 0.75 squared = 0.4375. The inOut form
  // gives 2 * 0.0625 = 0.125, then 1 - 0.125 = 0.875 at the mirrored point.
  EXPECT_NEAR(easing::inQuad(0.25), 0.0625, 1e-12);
  EXPECT_NEAR(easing::outQuad(0.25), 0.4375, 1e-12);
  EXPECT_NEAR(easing::inOutQuad(0.25), 0.125, 1e-12);
  EXPECT_NEAR(easing::inOutQuad(0.75), 0.875, 1e-12);
  // Back overshoots below 0 going in, above 1 coming out.
  EXPECT_LT(easing::inBack(0.2), 0);
  // 0.8 mirrors the 0.2 used for inBack.
  EXPECT_GT(easing::outBack(0.8), 1);
}

}  // namespace
