/*
 * Carries out OS requests by calling small JavaScript functions that look for hooks on the page's
 * window object. Links, mail forms and rating pages become URLs that pass through openLogged,
 * which logs first and then asks the page to open them. Where the page has no link hook, the
 * result is false.
 */
#include "engine/platform/browser_services.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/log.hpp"

// clang-format off
EM_JS(int, tinsel_open_link, (const char* url), {
  return window.tinselLinks ? (window.tinselLinks.open(UTF8ToString(url)) ? 1 : 0) : 0;
});
EM_JS(void, tinsel_leave_page, (), {
  if (window.tinselLeave) window.tinselLeave();
});
// Returns a block from the module's own heap, which the caller must free. The extra byte is for
// the closing zero, which lengthBytesUTF8 does not count.
EM_JS(char*, tinsel_user_agent, (), {
  const text = navigator.userAgent || "";
  const size = lengthBytesUTF8(text) + 1;
  const memory = _malloc(size);
  stringToUTF8(text, memory, size);
  return memory;
});
// clang-format on

namespace engine {
namespace {


// Owns the block from here: copies the text, then frees it; null gives an empty string.
std::string takeString(char* memory) {
  std::string text = memory ? memory : "";
  std::free(memory);
  return text;
}

}  // namespace

BrowserServices::BrowserServices(BrowserServicesOptions options)
    : options_(std::move(options)), deviceModel_(takeString(tinsel_user_agent())), osVersion_("browser") {}

bool BrowserServices::openLogged(std::string_view action, std::string_view url) {
  log(std::string(action) + ": " + std::string(url));
  return tinsel_open_link(std::string(url).c_str()) != 0;
}

bool BrowserServices::openUrl(std::string_view url) { return openLogged("open url", url); }

bool BrowserServices::showMailForm(std::string_view address, std::string_view subject) {
  return openLogged("mail form", mailtoUrl(address, subject));
}

bool BrowserServices::showStoreRating(const RateOptions& options) {
  const std::string url = storeRatingUrl(options);
  if (url.empty()) {
    log("store rating: no store page for platform \"" + options.platform + "\"");
    return false;
  }
  return openLogged("store rating", url);
}

// The page hides the browser's bars itself (fullscreen on the first tap).
void BrowserServices::setSystemUiVisibility(std::string_view mode) { log("system ui: " + std::string(mode)); }
void BrowserServices::setStatusBarHidden(bool hidden) {
  log(std::string("status bar: ") + (hidden ? "hidden" : "shown"));
}

// Logs only the first request but calls the page each time, since the browser may have stayed.
void BrowserServices::requestExit() {
  if (!exitRequested_) log("exit requested");
  exitRequested_ = true;
  tinsel_leave_page();
}

}  // namespace engine
