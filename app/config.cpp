/*
 * Answers per-platform questions by comparing exact, lower-case family names; a name that a
 * function doesn't list gets its last, general answer.
 */
#include "app/config.hpp"

#include <string>

namespace app::config {

bool handlesBackKey(std::string_view platform) {
  return platform != "apple";
}

// "amazon" is left out although it is one of androidStores: this is about system bars, not about
// where the app is sold.
bool isAndroidFamily(std::string_view platform) {
  return platform == "google" || platform == "nabi" || platform == "samsung";
}

bool showsParentsButton(std::string_view platform) {
  return platform != "nabi" && platform != "samsung";
}

engine::RateOptions rateOptionsFor(std::string_view platform) {
  return {.platform = std::string(platform),
          .appleAppId = std::string(appleAppId),
          .androidStores = androidStores,
          .androidPackage = std::string(androidPackage)};
}

std::string storeSearchPhrase() {
  return std::string(makerBrand) + " " + std::string(makerName);
}

std::string moreGamesUrl(std::string_view platform) {
  if (platform == "google")
    return "https://play.google.com/store/apps/dev?id=" + std::string(googleDeveloperId);
  // The phrase holds spaces, so it is encoded before it goes into the link.
  if (platform == "amazon") return "amzn://apps/android?s=" + engine::percentEncode(storeSearchPhrase());
  if (platform == "apple")
    return "itms-apps://itunes.apple.com/artist/" + std::string(appleArtistPath) + "/id" +
           std::string(appleArtistId);
  // "nabi" and "samsung" end here, so callers must expect an empty link.
  return {};
}

std::string parentsPagePath(std::string_view platform) {
  if (platform == "apple") return "html/apple.html";
  if (platform == "amazon") return "html/amazon.html";
  // Also the page for "nabi" and "samsung", which have none of their own.
  return "html/google.html";
}

}  // namespace app::config
