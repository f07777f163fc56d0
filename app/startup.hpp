#pragma once
// Start-up: runs once per launch, before any scene exists. In order: hide the status bar; load
// the saved data, count the launch and save at once (on a thread of its own); make the back-key handler and set the build
// settings; compute the screen frame; start the back-key handler (not on "apple"); in the
// simulator install the screenshot keys "s" (the screen as PNG, with the display tree beside it
// as JSON) and "j" (the scene as JPEG); on a device install the unhandled-error
// handler ("UNHANDLED ERROR: " + message, and the app goes on); set the default anchor; adjust
// the Android system bars and enter the loading scene exactly once (enterFirstScene).
// Event thread only.

#include <future>
#include <optional>
#include <string_view>

#include "app/libs/dataSave.hpp"

#include "engine/core/subscription.hpp"
#include "engine/time/timers.hpp"

namespace app {

class AppContext;

/// The log line prefix of errors no code caught.
inline constexpr const char* kUnhandledErrorPrefix = "UNHANDLED ERROR: ";

class StartUp {
 public:
  /// ms that case 1 waits for the system bars to go before entering anyway.
  static constexpr double immersiveWaitMs = 2000;
  /// ms after the last resize of a burst before immersive sticky is set again.
  static constexpr double reapplyDelayMs = 1000;

  /// Starts `context` (which outlives this object).
  explicit StartUp(AppContext& context) : context_(context) {}
  ~StartUp();
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  /// Runs the start-up steps; the loading scene is entered now or, on an Android 4/5 device,
  /// at the first resize or after 2000 ms.
  void run();
  /// True once the loading scene has been asked for.
  bool firstSceneEntered() const { return entered_; }
  /// The launch is counted and saved on a thread of its own, and the record is the context's
  /// (`state.dataSave`) from the step after that; this waits for it and takes it now (tests and
  /// the headless harness). Nothing when it has been taken.
  void finishSavedData();

  /// The first character of an OS version read as a number, or nothing when it is not a digit.
  static std::optional<int> majorDigit(std::string_view osVersion);

 private:
  void countLaunchOnItsOwn();
  void enterFirstScene();
  void reapplyImmersive();
  void installScreenshotKeys();

  AppContext& context_;
  bool entered_ = false;
  bool immersiveWaitPending_ = false;
  engine::TimerHandle immersiveWaitTimer_;
  engine::TimerHandle reapplyTimer_;
  engine::Subscription resizeListener_;
  engine::Subscription screenshotKeys_;
  std::future<SaveRecord> counting_;  // the launch being counted and saved
  engine::Subscription countedPump_;  // takes the record once it is in
};

}  // namespace app
