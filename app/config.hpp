#pragma once
// Display configuration and build settings: fixed when the app is built, never read from a file.
// `platform` comes from the CMake cache variable TINSEL_PLATFORM ("google" unless the build says
// otherwise); the maker's store identifiers and addresses are this app's own.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/os_services.hpp"

namespace app::config {

/// Content area in landscape, content units (the upright 640 × 960 turned on its side).
inline constexpr float contentWidth = 960.0f;
inline constexpr float contentHeight = 640.0f;
/// Frames per second.
inline constexpr double framesPerSecond = 60.0;
/// Every display object is positioned by its centre unless the code says otherwise.
inline constexpr float defaultAnchorX = 0.5f, defaultAnchorY = 0.5f;

/// The store and device families a build can be made for.
inline constexpr std::array<std::string_view, 5> knownPlatforms{"google", "amazon", "apple", "nabi",
                                                                "samsung"};
/// True for one of knownPlatforms (spelt exactly so).
constexpr bool isKnownPlatform(std::string_view platform) {
  for (std::string_view known : knownPlatforms)
    if (known == platform) return true;
  return false;
}
/// The store or device family this build is made for: one of knownPlatforms.
inline constexpr std::string_view buildPlatform = TINSEL_PLATFORM;
// A misspelt family would build an app with the wrong back key, system bars, links and page.
static_assert(isKnownPlatform(buildPlatform),
              "TINSEL_PLATFORM must be one of google, amazon, apple, nabi, samsung");
/// The app's folder name under the documents, temporary and installed share folders.
inline constexpr std::string_view appFolder = "tinselhop";
/// A file every asset folder of this app holds (the menu's background): a folder without it is
/// not this app's.
inline constexpr std::string_view assetMarker = "menu/images/bg.jpg";
/// The window's title.
inline constexpr std::string_view appTitle = "Tinselhop";
/// The app's id on the desktop: its window's class, its desktop entry and icon name, its
/// AppStream id (dist/).
inline constexpr std::string_view appId = "com.snowdropstudio.tinselhop";
/// The window's icon, in the asset folder.
inline constexpr std::string_view windowIconPath = "icon.png";
/// The app's version string from the build.
inline constexpr std::string_view appVersion = TINSEL_VERSION;
/// The developer switch for taking store screenshots (hides the Parents button).
inline constexpr bool screenshotMode = false;

/// The maker: the name shown in stores and the brand used in store searches.
inline constexpr std::string_view makerName = "Snowdrop Studio";
inline constexpr std::string_view makerBrand = "Snowdrop";
/// The maker's developer identifier in the Google Play store.
inline constexpr std::string_view googleDeveloperId = "7361402281453920551";
/// The maker's artist identifier and artist path in Apple's App Store.
inline constexpr std::string_view appleArtistId = "1658204417";
inline constexpr std::string_view appleArtistPath = "snowdrop-studio";
/// This app's identifier in Apple's App Store.
inline constexpr std::string_view appleAppId = "1658204901";
/// This app's package name in the Android stores.
inline constexpr std::string_view androidPackage = "com.snowdropstudio.tinselhop";
/// The Android stores the app is sold in.
inline const std::vector<std::string> androidStores = {"google", "amazon"};
/// Where parents write to.
inline constexpr std::string_view supportAddress = "hello@snowdropstudio.com";

/// True for the families that handle the back key (every one but "apple").
bool handlesBackKey(std::string_view platform);
/// True for the Android family, whose system bars are hidden or dimmed ("google", "nabi", "samsung").
bool isAndroidFamily(std::string_view platform);
/// True where the menu shows its Parents button (not on "nabi" or "samsung").
bool showsParentsButton(std::string_view platform);

/// The store-rating options for `platform`: the Apple app id and the Android stores.
engine::RateOptions rateOptionsFor(std::string_view platform);

/// The store search phrase of the maker ("Snowdrop Snowdrop Studio").
std::string storeSearchPhrase();
/// The link of the maker's page in the store of `platform` ("google", "amazon", "apple"); empty
/// for a family without a store page.
std::string moreGamesUrl(std::string_view platform);
/// The local information page of the parents area for `platform`, relative to the resource folder.
std::string parentsPagePath(std::string_view platform);

}  // namespace app::config
