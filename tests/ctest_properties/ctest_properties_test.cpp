// ctest --show-only=json-v1 lists every test of this build with its properties. Every case that
// gtest_discover_tests registered (its command carries --gtest_filter=) must run headless (the
// dummy sound driver, SDL's offscreen video) and carry its executable's name as its label, which
// is what `ctest -L '^test_audio$'` selects by.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string runAndRead(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

std::vector<std::string> propertyValues(const json& test, const std::string& name) {
  for (const json& p : test.value("properties", json::array())) {
    if (p.value("name", "") != name) continue;
    const json& v = p["value"];
    if (v.is_array()) return v.get<std::vector<std::string>>();
    return {v.get<std::string>()};
  }
  return {};
}

bool contains(const std::vector<std::string>& values, const std::string& wanted) {
  for (const std::string& v : values)
    if (v == wanted) return true;
  return false;
}

bool isDiscoveredCase(const json& test) {
  for (const json& arg : test.value("command", json::array()))
    if (arg.get<std::string>().rfind("--gtest_filter=", 0) == 0) return true;
  return false;
}

TEST(CtestProperties, EveryDiscoveredCaseRunsHeadlessUnderItsSuitesLabel) {
  const std::string listing = runAndRead(std::string("'") + TINSEL_CTEST_COMMAND + "' --test-dir '" +
                                         TINSEL_BINARY_DIR + "' --show-only=json-v1 2>/dev/null");
  const json doc = json::parse(listing, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(doc.is_object()) << "ctest's listing is not JSON:\n" << listing.substr(0, 500);

  std::map<std::string, int> casesBySuite;
  for (const json& test : doc.value("tests", json::array())) {
    if (!isDiscoveredCase(test)) continue;
    const std::string name = test.value("name", "");
    const std::string suite = std::filesystem::path(test["command"][0].get<std::string>()).filename();
    ++casesBySuite[suite];
    EXPECT_TRUE(contains(propertyValues(test, "ENVIRONMENT"), "SDL_AUDIODRIVER=dummy")) << name;
    EXPECT_TRUE(contains(propertyValues(test, "ENVIRONMENT_MODIFICATION"), "SDL_VIDEODRIVER=set:offscreen"))
        << name;
    EXPECT_EQ(propertyValues(test, "LABELS"), std::vector<std::string>{suite}) << name;
  }
  // This very suite is one of them, and so are the others of the tree.
  EXPECT_GT(casesBySuite["test_ctest_properties"], 0);
  EXPECT_GT(casesBySuite.size(), 10u);
}

}  // namespace
