/*
 * Builds the snowfall on the first call and returns that same object afterwards, so the screen
 * edges copied then stay in use for later visits.
 */
#include "app/snow/snowService.hpp"

#include <memory>

#include "app/context.hpp"
#include "app/snow/snowClass.hpp"

namespace app {

snowClass& loadSnowClass(AppContext& context) {
  if (!context.snow) {
    const auto& g = context.globals;
    context.snow = std::make_shared<snowClass>(
        snowServices{context.runtime.timers(), context.runtime.tweens(), context.runtime.random()},
        snowEdges{.leftX = g.leftX, .rightX = g.rightX, .topY = g.topY, .bottomY = g.bottomY});
  }
  return *context.snow;
}

}  // namespace app
