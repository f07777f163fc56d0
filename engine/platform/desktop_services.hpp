#pragma once
// The desktop's OS services: links through SDL_OpenURL, the mail form and the store's rating page
// as links, versions from uname and the DMI tables. Each action writes one log line
// ("open url: …", "mail form: …", "store rating: …", "system ui: …", "status bar: …",
// "exit requested"), which the end-to-end tests read.

#include <functional>
#include <string>

#include "engine/platform/os_services.hpp"

namespace engine {

/// How the desktop services behave.
struct DesktopServicesOptions {
  std::string appVersion{};         ///< the app's version string, from the build
  bool simulator = false;           ///< true to run as the desktop simulator (developer keys, no error hook)
  bool openLinksWithSystem = true;  ///< false to only log links (kiosk runs, tests under Xvfb)
  /// Called by requestExit (e.g. `[&] { runtime.requestQuit(); }`); when empty, requestExit
  /// posts SDL_QUIT, which ends any SDL event loop.
  std::function<void()> onExitRequest{};
};

/// OsServices of the desktop program. Works without SDL started, except that the SDL_QUIT of an
/// exit request without `onExitRequest` needs SDL's event subsystem.
class DesktopServices final : public OsServices {
 public:
  explicit DesktopServices(DesktopServicesOptions options);

  bool openUrl(std::string_view url) override;
  bool showMailForm(std::string_view address, std::string_view subject) override;
  bool showStoreRating(const RateOptions& options) override;
  std::string appVersion() const override { return options_.appVersion; }
  std::string deviceModel() const override { return deviceModel_; }
  std::string osVersion() const override { return osVersion_; }
  bool isSimulator() const override { return options_.simulator; }
  void setSystemUiVisibility(std::string_view mode) override;
  void setStatusBarHidden(bool hidden) override;
  void requestExit() override;
  bool exitRequested() const override { return exitRequested_; }

 private:
  bool openLogged(std::string_view action, std::string_view url);

  DesktopServicesOptions options_;
  std::string deviceModel_{};
  std::string osVersion_{};
  bool exitRequested_ = false;
};

/// The kernel release (uname -r), or "" when unknown.
std::string kernelRelease();
/// The machine's model from the DMI tables ("ThinkPad X1 Carbon"), else the processor
/// architecture ("x86_64").
std::string machineModel();

}  // namespace engine
