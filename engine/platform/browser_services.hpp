#pragma once
// The browser's OS services: links, the mail form and the store's rating page open in a new tab
// (through the page's `tinselLinks`), versions from the browser's own description of itself.
// Each action writes the same log line as on the desktop ("open url: …", "mail form: …",
// "store rating: …"). A page cannot end itself: an exit request leaves it the way the browser's
// back button would, and the app goes on if the browser stays.
// Browser build only; event thread only.

#include <string>

#include "engine/platform/os_services.hpp"

namespace engine {

struct BrowserServicesOptions {
  std::string appVersion{};  ///< the app's version string, from the build
};

class BrowserServices final : public OsServices {
 public:
  explicit BrowserServices(BrowserServicesOptions options);

  bool openUrl(std::string_view url) override;
  bool showMailForm(std::string_view address, std::string_view subject) override;
  bool showStoreRating(const RateOptions& options) override;
  std::string appVersion() const override { return options_.appVersion; }
  std::string deviceModel() const override { return deviceModel_; }
  std::string osVersion() const override { return osVersion_; }
  bool isSimulator() const override { return false; }
  void setSystemUiVisibility(std::string_view mode) override;
  void setStatusBarHidden(bool hidden) override;
  void requestExit() override;
  bool exitRequested() const override { return exitRequested_; }

 private:
  bool openLogged(std::string_view action, std::string_view url);

  BrowserServicesOptions options_;
  std::string deviceModel_{};
  std::string osVersion_{};
  bool exitRequested_ = false;
};

}  // namespace engine
