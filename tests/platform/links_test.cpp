/*
 * Checks the two functions that build links as plain text, one for a mail with a subject and one
 * for a store's rating page. Each test runs a table of inputs against whole expected urls, and a
 * failing row is named by its subject or platform.
 */
#include <gtest/gtest.h>

#include "engine/platform/os_services.hpp"

namespace engine {
namespace {

struct MailCase {
  const char* subject;
  const char* url;
};

TEST(MailtoUrl, EncodesTheSubjectAsUtf8PercentEscapes) {
  // Each UTF-8 byte outside the unreserved set gets its own escape: Ä becomes two, the snowman
  // three. An empty subject leaves out the query altogether.
  const MailCase cases[] = {
      {"Tinselhop on Google (1.0.0 Pixel 7)",
       "mailto:help@example.org?subject=Tinselhop%20on%20Google%20%281.0.0%20Pixel%207%29"},
      {"[Bug] Äpfel & Schnee ☃",
       "mailto:help@example.org?subject=%5BBug%5D%20%C3%84pfel%20%26%20Schnee%20%E2%98%83"},
      {"a?b=c#d/e+f%g", "mailto:help@example.org?subject=a%3Fb%3Dc%23d%2Fe%2Bf%25g"},
      {"keep-._~AZaz09", "mailto:help@example.org?subject=keep-._~AZaz09"},
      {"", "mailto:help@example.org"},
  };
  for (const MailCase& c : cases) {
    EXPECT_EQ(mailtoUrl("help@example.org", c.subject), c.url) << c.subject;
  }
}

TEST(StoreRatingUrl, PicksTheStoreOfTheBuild) {
  const std::vector<std::string> stores{"google", "amazon"};
  struct Case {
    RateOptions options;
    std::string url;
  };
  // Apple's link needs only the id, though "apple" is not in the list; the others need a listed
  // store and a package name. Whatever is lacking, the result is an empty string.
  const Case cases[] = {
      {{"google", "123", stores, "org.example.app"},
       "https://play.google.com/store/apps/details?id=org.example.app"},
      {{"amazon", "123", stores, "org.example.app"},
       "https://www.amazon.com/gp/mas/dl/android?p=org.example.app"},
      {{"apple", "123456", stores, "org.example.app"},
       "https://apps.apple.com/app/id123456?action=write-review"},
      // An Android family build whose own store is not listed falls back to the first listed.
      {{"samsung", "123", stores, "org.example.app"},
       "https://play.google.com/store/apps/details?id=org.example.app"},
      {{"apple", "", stores, "org.example.app"}, ""},
      {{"google", "123", {}, "org.example.app"}, ""},
      {{"google", "123", stores, ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storeRatingUrl(c.options), c.url) << c.options.platform;
  }
}

}  // namespace
}  // namespace engine
