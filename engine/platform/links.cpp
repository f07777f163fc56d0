/*
 * Builds the mailto and store rating addresses as plain strings, without opening anything. Both
 * rely on the same percent-encoding for the values they insert into a query, and an empty result
 * means that no rating page fits.
 */
#include <algorithm>
#include <array>

#include "engine/platform/os_services.hpp"

namespace engine {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The rating page of each Android store, by store name: the package name is appended.
struct StorePage {
  std::string_view store;
  std::string_view pageBeforePackage;
};
constexpr std::array kAndroidRatingPages{
    StorePage{"google", "https://play.google.com/store/apps/details?id="},
    StorePage{"amazon", "https://www.amazon.com/gp/mas/dl/android?p="},
};

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // The worst case is three characters for each byte, so the string does not grow inside the loop.
  encoded.reserve(text.size() * 3);
  for (const char ch : text) {
    // Without the unsigned type, bytes from 0x80 up could be negative and index outside kHex; 0xE9
    // gives digits 14 and 9, "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0xF];
    }
  }
  return encoded;
}

std::string mailtoUrl(std::string_view address, std::string_view subject) {
  std::string url = "mailto:" + std::string(address);
  if (!subject.empty()) url += "?subject=" + percentEncode(subject);
  return url;
}

std::string storeRatingUrl(const RateOptions& options) {
  if (options.platform == "apple") {
    if (options.appleAppId.empty()) return {};
    return "https://apps.apple.com/app/id" + percentEncode(options.appleAppId) + "?action=write-review";
  }
  if (options.androidPackage.empty() || options.androidStores.empty()) return {};
  const auto& stores = options.androidStores;
  // A platform missing from the list falls back to its first store: "google" with only "amazon"
  // listed gives the Amazon page.
  const std::string& store = std::find(stores.begin(), stores.end(), options.platform) != stores.end()
                                 ? options.platform
                                 : stores.front();
  for (const StorePage& page : kAndroidRatingPages) {
    if (page.store == store)
      return std::string(page.pageBeforePackage) + percentEncode(options.androidPackage);
  }
  // The chosen store has no entry in the table.
  return {};
}

}  // namespace engine
