// The lyrics font: the glyph descriptor the text kit reads, and every line of every song laid out
// as the lyrics display lays it out (spacing -4, blanks 25, scale 1) within the 1600 units that
// the display's scaling (visible width / 1700) leaves on every screen.
#include <gtest/gtest.h>

#include <map>

#include "app/songdata/songLyrics.hpp"
#include "tests/assets/contract.hpp"

namespace {

const std::string kCharacters = "0123456789AaBCDEFGHIJKLMNOoPQRSTUuVWXYZ'*@():,$.!-%+?;#/_";

struct Font {
  nlohmann::json json;
  std::map<char, int> advance;
};

Font loadFont() {
  Font f{contract::readJson(contract::asset("font/SmokyGlass_Big_Blue.json")), {}};
  const std::string chars = f.json["characters"];
  for (std::size_t i = 0; i < chars.size() && i < f.json["frames"].size(); ++i)
    f.advance[chars[i]] = f.json["frames"][i]["width"];
  return f;
}

TEST(LyricsFont, GlyphsStandInTheAgreedOrderOnOneLineHeight) {
  const Font f = loadFont();
  EXPECT_EQ(f.json["characters"], kCharacters);
  const auto& frames = f.json["frames"];
  ASSERT_EQ(frames.size(), kCharacters.size());
  const int w = f.json["sheetContentWidth"], h = f.json["sheetContentHeight"];
  const int lineHeight = frames[0]["height"];
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& g = frames[i];
    SCOPED_TRACE(std::string(1, kCharacters[i]));
    EXPECT_EQ(g["height"], lineHeight);
    EXPECT_GT(g["width"].get<int>(), 0);
    EXPECT_LE(g["x"].get<int>() + g["width"].get<int>(), w);
    EXPECT_LE(g["y"].get<int>() + g["height"].get<int>(), h);
  }
  EXPECT_TRUE(contract::pictureSize("font/SmokyGlass_Big_Blue.png", w, h));
  // big letters: capitals about 60 units high need a line height well above that
  EXPECT_GE(lineHeight, 70);
}

TEST(LyricsFont, EveryLineOfEverySongFitsTheScreen) {
  const Font f = loadFont();
  for (int song = 1; song <= 4; ++song)
    for (const auto& line : app::songdata::songLyrics(song)) {
      int width = 0, glyphs = 0;
      for (char c : line.text) {
        const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        width += u == ' ' ? 25 : (f.advance.count(u) ? f.advance.at(u) : 25);
        ++glyphs;
      }
      if (glyphs > 1) width -= 4 * (glyphs - 1);
      EXPECT_LE(width, 1600) << "song " << song << ": \"" << line.text << "\"";
    }
}

}  // namespace
