/*
 * Appends one entry per action call to a single list, so a test can check what was asked for and
 * in which order. The link calls record first and then answer from the settings, so a refused link
 * is listed too.
 */
#include "engine/platform/recording_services.hpp"

namespace engine {

bool RecordingServices::openUrl(std::string_view url) {
  actions_.push_back({OsActionKind::openUrl, std::string(url)});
  return settings.linksOpen;
}

bool RecordingServices::showMailForm(std::string_view address, std::string_view subject) {
  actions_.push_back({OsActionKind::mailForm, mailtoUrl(address, subject)});
  return settings.linksOpen;
}

bool RecordingServices::showStoreRating(const RateOptions& options) {
  const std::string url = storeRatingUrl(options);
  actions_.push_back({OsActionKind::storeRating, url});
  // Without a store URL the answer is false even when links open; the attempt is already recorded,
  // with an empty detail.
  return settings.linksOpen && !url.empty();
}

void RecordingServices::setSystemUiVisibility(std::string_view mode) {
  actions_.push_back({OsActionKind::systemUi, std::string(mode)});
}

void RecordingServices::setStatusBarHidden(bool hidden) {
  actions_.push_back({OsActionKind::statusBar, hidden ? "hidden" : "shown"});
}

void RecordingServices::requestExit() {
  actions_.push_back({OsActionKind::exit, ""});
  exitRequested_ = true;
}

std::vector<std::string> RecordingServices::details(OsActionKind kind) const {
  std::vector<std::string> found;
  for (const OsAction& action : actions_) {
    if (action.kind == kind) found.push_back(action.detail);
  }
  return found;
}

void RecordingServices::clear() {
  actions_.clear();
  exitRequested_ = false;
}

}  // namespace engine
