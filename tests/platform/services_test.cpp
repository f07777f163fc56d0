/*
 * Drives two implementations of the same system services: one that records each action for tests
 * to read back, and one for the desktop that logs its actions. The recording tests compare the
 * full list of actions in call order, while the desktop tests read captured log lines and SDL's
 * event queue. The same rating options serve both, so both must arrive at the same store link.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "engine/core/log.hpp"
#include "engine/platform/desktop_services.hpp"
#include "engine/platform/recording_services.hpp"

namespace engine {
namespace {

// "google" is listed, so the link is built from the package name; the id "123" does not appear in
// it.
const RateOptions kRate{"google", "123", {"google", "amazon"}, "org.example.app"};

TEST(RecordingServices, RecordsEveryActionInOrder) {
  RecordingServices services(
      {.appVersion = "2.1", .deviceModel = "Pixel 7", .osVersion = "9", .simulator = true});
  EXPECT_EQ(services.appVersion(), "2.1");
  EXPECT_EQ(services.deviceModel(), "Pixel 7");
  EXPECT_EQ(services.osVersion(), "9");
  EXPECT_TRUE(services.isSimulator());

  services.setStatusBarHidden(true);
  services.setSystemUiVisibility(kLowProfile);
  EXPECT_TRUE(services.openUrl("https://example.org/dev?id=1"));
  EXPECT_TRUE(services.showMailForm("help@example.org", "Hi there"));
  EXPECT_TRUE(services.showStoreRating(kRate));
  EXPECT_FALSE(services.exitRequested());
  services.requestExit();
  EXPECT_TRUE(services.exitRequested());

  // The whole list is compared, so an extra, missing or reordered action fails. Mail and rating
  // are recorded as the finished link, not as the arguments passed in.
  const std::vector<OsAction> expected{
      {OsActionKind::statusBar, "hidden"},
      {OsActionKind::systemUi, "lowProfile"},
      {OsActionKind::openUrl, "https://example.org/dev?id=1"},
      {OsActionKind::mailForm, "mailto:help@example.org?subject=Hi%20there"},
      {OsActionKind::storeRating, "https://play.google.com/store/apps/details?id=org.example.app"},
      {OsActionKind::exit, ""},
  };
  EXPECT_EQ(services.actions(), expected);
  EXPECT_EQ(services.details(OsActionKind::openUrl),
            std::vector<std::string>{"https://example.org/dev?id=1"});

  services.settings.linksOpen = false;
  EXPECT_FALSE(services.openUrl("x:y")) << "a test can make links fail";
  // Clearing empties the list and also takes back the exit request.
  services.clear();
  EXPECT_TRUE(services.actions().empty());
  EXPECT_FALSE(services.exitRequested());
}

TEST(DesktopServices, LogsOneLinePerAction) {
  // With the system opener off nothing is launched from the test, and the mail and link calls
  // return false.
  DesktopServices services({.appVersion = "1.0.0", .openLinksWithSystem = false});
  LogCapture log;
  EXPECT_FALSE(services.showMailForm("help@example.org", "Tinselhop on Google (1.0.0 PC)"));
  EXPECT_FALSE(services.openUrl("https://example.org/"));
  services.showStoreRating(kRate);
  // Without an id there is no link to log, so a line naming the platform takes its place.
  services.showStoreRating({.platform = "apple"});
  services.setSystemUiVisibility(kImmersiveSticky);
  services.setStatusBarHidden(true);
  const std::vector<std::string> lines = log.lines();
  // Stops here on a wrong count, as the lines are indexed below. Most are compared by their
  // beginning only, which leaves the rest of the line free.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[0].starts_with(
      "open url: mailto:help@example.org?subject=Tinselhop%20on%20Google%20%281.0.0%20PC%29"))
      << lines[0];
  EXPECT_TRUE(lines[1].starts_with("open url: https://example.org/")) << lines[1];
  EXPECT_TRUE(
      lines[2].starts_with("store rating: https://play.google.com/store/apps/details?id=org.example.app"));
  EXPECT_EQ(lines[3], "store rating: no store page for platform \"apple\"");
  EXPECT_TRUE(lines[4].starts_with("system ui: immersiveSticky"));
  EXPECT_TRUE(lines[5].starts_with("status bar: hidden"));
}

TEST(DesktopServices, ReportsTheMachine) {
  DesktopServices services({.appVersion = "1.2.3", .simulator = true});
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  // The desktop's version is the kernel release that uname reports, while the app version comes
  // from the options.
  EXPECT_EQ(services.osVersion(), names.release);
  EXPECT_EQ(services.appVersion(), "1.2.3");
  EXPECT_TRUE(services.isSimulator());
  EXPECT_FALSE(services.deviceModel().empty());
}

TEST(DesktopServices, ExitRequestReachesTheEventLoopOnce) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Events left from SDL's start are dropped, so the first one polled below can only be a later
  // one.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  DesktopServices services({});
  LogCapture log;
  services.requestExit();
  services.requestExit();
  EXPECT_TRUE(services.exitRequested());
  // Two requests leave one log line: the second is not reported again.
  EXPECT_EQ(log.count("exit requested"), 1);
  SDL_Event event;
  ASSERT_EQ(SDL_PollEvent(&event), 1);
  EXPECT_EQ(event.type, SDL_QUIT);
  SDL_Quit();

  // Declared before the services that hold a reference to it. This part runs after SDL_Quit, so
  // the request must get through by the callback alone.
  int calls = 0;
  DesktopServices hooked({.onExitRequest = [&] { ++calls; }});
  hooked.requestExit();
  EXPECT_EQ(calls, 1) << "the runtime's own quit request is used when given";
}

}  // namespace
}  // namespace engine
