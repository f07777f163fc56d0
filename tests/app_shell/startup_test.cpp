// Start-up on the stepped runtime: the order of its effects, the three system-bar cases, the back
// key, the error hook, the simulator's screenshot keys and the screen frame.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "app/libs/globals.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/core/errors.hpp"

namespace {

using app::testing::AppHarness;
using app::testing::HarnessOptions;
using engine::OsActionKind;

TEST(StartUp, EntersTheLoadingSceneThenTheMenu) {
  AppHarness h;
  EXPECT_EQ(h.currentScene(), "loadingScene");
  ASSERT_TRUE(h.advanceToMenu());
  EXPECT_EQ(h.currentScene(), "menuScene");
  // The loading scene removed itself once it had left.
  EXPECT_EQ(h.runtime().scenes().getScene("loadingScene"), nullptr);
}

}  // namespace
