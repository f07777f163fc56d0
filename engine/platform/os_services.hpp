#pragma once
// The operating system's services behind one interface, so that the app asks for a link, a mail
// form or the store's rating page the same way on every back end, and tests record the asks.
// Every call is made on the event thread.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the store-rating popup needs to find this app in a store.
struct RateOptions {
  std::string platform{};                    ///< the build's store or device family ("google", "apple", …)
  std::string appleAppId{};                  ///< the app's number in Apple's store
  std::vector<std::string> androidStores{};  ///< the Android stores the app is in ("google", "amazon")
  std::string androidPackage{};              ///< the app's package name in the Android stores
};

/// The two system-UI modes of Android devices.
inline constexpr std::string_view kImmersiveSticky = "immersiveSticky";  ///< bars hidden, back on a swipe
inline constexpr std::string_view kLowProfile = "lowProfile";            ///< bars dimmed

/// The OS services of one run.
class OsServices {
 public:
  virtual ~OsServices() = default;

  /// Asks the system to open `url` (a web page, a store page, a mailto link); true when the
  /// system accepted it. The result says nothing about what the user then did.
  virtual bool openUrl(std::string_view url) = 0;
  /// Shows the mail form addressed to `address` with `subject` (as the mailto link `mailtoUrl`).
  virtual bool showMailForm(std::string_view address, std::string_view subject) = 0;
  /// Shows the store's page for rating this app, in the store of `options.platform`.
  virtual bool showStoreRating(const RateOptions& options) = 0;

  /// The app's version string ("1.0.0").
  virtual std::string appVersion() const = 0;
  /// The device's model name as the system reports it.
  virtual std::string deviceModel() const = 0;
  /// The operating system's version string (the kernel release on Linux, "6.1.0-13-amd64").
  virtual std::string osVersion() const = 0;
  /// True when running as the desktop simulator rather than as a device.
  virtual bool isSimulator() const = 0;

  /// Sets the Android system-UI mode (`kImmersiveSticky`, `kLowProfile`); no effect elsewhere.
  virtual void setSystemUiVisibility(std::string_view mode) = 0;
  /// Hides or shows the status bar; no effect where there is none.
  virtual void setStatusBarHidden(bool hidden) = 0;

  /// Asks for the app to end; the runtime's loop ends after the current frame.
  virtual void requestExit() = 0;
  /// True once `requestExit` has been called.
  virtual bool exitRequested() const = 0;
};

/// `text` percent-encoded for a URL component: the unreserved characters A–Z a–z 0–9 - . _ ~
/// stay, every other byte of its UTF-8 becomes %XX (upper-case hex), so a space is "%20".
std::string percentEncode(std::string_view text);

/// The mailto link of a mail form: "mailto:" + address + "?subject=" + the encoded subject
/// (no query when the subject is empty).
std::string mailtoUrl(std::string_view address, std::string_view subject);

/// The web address of this app's rating page in the store of `options.platform`: Apple's store
/// for "apple", else the Android store named by the platform when the app is in it, else the
/// first of `androidStores`. Empty when no store fits (no identifier, no store).
std::string storeRatingUrl(const RateOptions& options);

}  // namespace engine
