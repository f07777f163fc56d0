#pragma once
// OsServices for tests: records every action in order, opens nothing, and answers the queries
// with values the test sets.

#include <string>
#include <vector>

#include "engine/platform/os_services.hpp"

namespace engine {

/// The kinds of action the fake records.
enum class OsActionKind { openUrl, mailForm, storeRating, systemUi, statusBar, exit };

/// One recorded action. `detail` is the URL (the mailto link for a mail form, the store page
/// for a rating), the system-UI mode, "hidden"/"shown" for the status bar, "" for exit.
struct OsAction {
  OsActionKind kind;
  std::string detail{};
  bool operator==(const OsAction&) const = default;
};

/// What the fake reports about the device.
struct RecordingServicesSettings {
  std::string appVersion = "1.0.0";
  std::string deviceModel = "Test Device";
  std::string osVersion = "12";
  bool simulator = false;
  bool linksOpen = true;  ///< what openUrl, showMailForm and showStoreRating return
};

/// The recording fake. Not thread-safe (the event thread only, like the real ones).
class RecordingServices final : public OsServices {
 public:
  explicit RecordingServices(RecordingServicesSettings settings = {}) : settings(std::move(settings)) {}

  bool openUrl(std::string_view url) override;
  bool showMailForm(std::string_view address, std::string_view subject) override;
  bool showStoreRating(const RateOptions& options) override;
  std::string appVersion() const override { return settings.appVersion; }
  std::string deviceModel() const override { return settings.deviceModel; }
  std::string osVersion() const override { return settings.osVersion; }
  bool isSimulator() const override { return settings.simulator; }
  void setSystemUiVisibility(std::string_view mode) override;
  void setStatusBarHidden(bool hidden) override;
  void requestExit() override;
  bool exitRequested() const override { return exitRequested_; }

  /// Every action so far, oldest first.
  const std::vector<OsAction>& actions() const { return actions_; }
  /// The details of the actions of one kind, oldest first.
  std::vector<std::string> details(OsActionKind kind) const;
  /// Forgets the recorded actions (and the exit request).
  void clear();

  /// The answers the fake gives; tests may change them at any time.
  RecordingServicesSettings settings;

 private:
  std::vector<OsAction> actions_{};
  bool exitRequested_ = false;
};

}  // namespace engine
