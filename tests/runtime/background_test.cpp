// Work off the event thread: jobs on the workers, their results delivered on the thread that
// drains, in the step order of the runtime; textures sent to the renderer ahead of their draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/background.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

TEST(BackgroundJobs, WorkRunsOffThreadAndIsDeliveredInOrderOnlyWhenDrained) {
  BackgroundJobs jobs(1);  // one worker: the jobs finish in the order posted
  const auto eventThread = std::this_thread::get_id();
  std::vector<int> delivered;
  std::vector<bool> offThread;
  for (int i = 0; i < 5; ++i)
    jobs.post([i, eventThread, &offThread, &delivered]() -> Delivery {
      offThread.push_back(std::this_thread::get_id() != eventThread);
      const int square = i * i;
      return [square, eventThread, &delivered] {
        EXPECT_EQ(std::this_thread::get_id(), eventThread);
        delivered.push_back(square);
      };
    });
  EXPECT_EQ(jobs.outstanding(), 5);
  jobs.waitIdle();
  EXPECT_TRUE(delivered.empty()) << "nothing reaches the caller before it drains";
  EXPECT_EQ(jobs.outstanding(), 5);
  EXPECT_EQ(jobs.deliver(), 5);
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 4, 9, 16}));
  EXPECT_EQ(offThread, std::vector<bool>(5, true));
  EXPECT_EQ(jobs.outstanding(), 0);
  EXPECT_EQ(jobs.deliver(), 0);
}

TEST(BackgroundJobs, ResultsNeverDrainedAreFreedWithTheWorkersAndAFailingJobIsCountedOff) {
  auto result = std::make_shared<int>(7);
  std::weak_ptr<int> watch = result;
  bool delivered = false;
  {
    BackgroundJobs jobs(2);
    jobs.post([r = std::move(result), &delivered]() -> Delivery { return [r, &delivered] { delivered = true; }; });
    jobs.waitIdle();
    EXPECT_FALSE(watch.expired()) << "a finished result waits for its delivery";

    LogCapture log;
    jobs.post([]() -> Delivery { throw std::runtime_error("broken file"); });
    jobs.waitIdle();
    EXPECT_EQ(jobs.outstanding(), 2);
    EXPECT_TRUE(log.contains("background job failed: broken file"));
    // Taken down without draining: nothing is delivered, everything made is freed.
  }
  EXPECT_FALSE(delivered);
  EXPECT_TRUE(watch.expired());
}

// What a library keeps per thread is given back by the thread itself: each worker runs the
// farewell once, as it ends, after its jobs.
TEST(BackgroundJobs, EachWorkerRunsTheFarewellOnceAsItEnds) {
  std::mutex mutex;
  std::multiset<std::thread::id> farewells;
  std::thread::id jobThread;
  {
    BackgroundJobs jobs(3, [&] {
      std::lock_guard lock(mutex);
      farewells.insert(std::this_thread::get_id());
    });
    jobs.post([&]() -> Delivery {
      jobThread = std::this_thread::get_id();
      return {};
    });
    jobs.waitIdle();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(farewells.empty()) << "not while the workers still wait for jobs";
  }
  EXPECT_EQ(farewells.size(), 3u);
  EXPECT_EQ(std::set<std::thread::id>(farewells.begin(), farewells.end()).size(), 3u);
  EXPECT_EQ(farewells.count(jobThread), 1u);
  EXPECT_EQ(farewells.count(std::this_thread::get_id()), 0u);
}

// SDL keeps an error message per thread (a failed picture load sets one on a worker) and frees it
// only when that thread gives its storage back: the runtime's workers do as they end. Shown with a
// value of our own in the same per-thread storage.
TEST(BackgroundJobs, TheRuntimesWorkersGiveBackWhatSdlKeepsForThem) {
  static std::atomic<int> freed{0};
  freed = 0;
  const SDL_TLSID id = SDL_TLSCreate();
  {
    Runtime rt;
    rt.background().post([id]() -> Delivery {
      SDL_SetError("a picture that is not there");
      SDL_TLSSet(id, &freed, [](void*) { ++freed; });
      return {};
    });
    rt.background().waitIdle();
    EXPECT_EQ(freed, 0);
  }
  EXPECT_EQ(freed, 1);
}

TEST(BackgroundJobs, TheRuntimeDeliversInItsStepBeforeTimers) {
  Runtime rt;
  std::vector<std::string> order;
  rt.timers().performWithDelay(10, [&] { order.push_back("timer"); });
  rt.background().post([&order]() -> Delivery { return [&order] { order.push_back("delivery"); }; });
  rt.background().waitIdle();
  rt.step(16);
  EXPECT_EQ(order, (std::vector<std::string>{"delivery", "timer"}));
}

TEST(TextureUploads, QueuedTexturesAreSentAheadWithinTheStepsBudget) {
  {
    // No renderer: every texture counts as sent and nothing is queued.
    Runtime logic;
    auto t = makeTexture(Picture::blank(4, 4));
    logic.queueUpload(t);
    EXPECT_TRUE(logic.isUploaded(*t));
  }
  // A budget of 0 ms sends one texture a step, however small.
  Runtime rt({.mode = RuntimeMode::headless, .windowWidth = 64, .windowHeight = 64, .uploadBudgetMs = 0});
  if (!rt.renderer()) GTEST_SKIP() << "no headless renderer on this machine";
  std::vector<TexturePtr> textures;
  for (int i = 0; i < 4; ++i) textures.push_back(makeTexture(Picture::blank(8, 8)));
  for (const auto& t : textures) rt.queueUpload(t);
  {
    auto dropped = makeTexture(Picture::blank(8, 8));
    rt.queueUpload(dropped);  // let go before its turn: skipped
  }
  EXPECT_FALSE(rt.isUploaded(*textures[0]));
  rt.step(16);
  EXPECT_TRUE(rt.isUploaded(*textures[0]));
  EXPECT_FALSE(rt.isUploaded(*textures[1]));
  rt.step(16);
  EXPECT_TRUE(rt.isUploaded(*textures[1]));
  EXPECT_FALSE(rt.isUploaded(*textures[2]));
  rt.finishUploads();
  for (const auto& t : textures) EXPECT_TRUE(rt.isUploaded(*t));
}

}  // namespace
