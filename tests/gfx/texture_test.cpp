#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// A scratch asset tree with a picture and its "@2x" twin, one per test.
struct AssetFixture : ::testing::Test {
  testsupport::ScratchFolder scratch{"texture"};
  const std::filesystem::path root = scratch.path();
  void SetUp() override {
    std::filesystem::create_directories(root / "images");
    Picture plain = Picture::blank(20, 10), twice = Picture::blank(40, 20);
    plain.rgba[0] = 11;
    twice.rgba[0] = 22;
    ASSERT_TRUE(savePng(plain, root / "images/icon.png"));
    ASSERT_TRUE(savePng(twice, root / "images/icon@2x.png"));
    ASSERT_TRUE(savePng(plain, root / "images/only.png"));
    setAssetRoot(root);
  }
  void TearDown() override { setContentScale(1); }
};

TEST_F(AssetFixture, DenseScreensTakeTheTwinAtTheSameContentSize) {
  struct Case {
    double scale;
    int pixelWidth;
  };
  for (Case c : {Case{1.0, 20}, Case{1.49, 20}, Case{1.5, 40}, Case{2.0, 40}}) {
    setContentScale(c.scale);
    auto t = loadTexture("images/icon.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelWidth(), c.pixelWidth) << c.scale;
    EXPECT_FLOAT_EQ(t->contentWidth(), 20) << c.scale;
    EXPECT_FLOAT_EQ(t->contentHeight(), 10) << c.scale;
  }
  setContentScale(2);
  EXPECT_EQ(loadTexture("images/only.png")->pixelWidth(), 20);  // no twin: the plain file
}

TEST_F(AssetFixture, CacheSharesOneTextureWhileItIsHeld) {
  auto a = loadTexture("images/only.png");
  auto b = loadTexture("images/only.png");
  EXPECT_EQ(a.get(), b.get());
  auto id = a->id();
  a.reset();
  b.reset();
  EXPECT_NE(loadTexture("images/only.png")->id(), id);  // released with its last user
}

TEST_F(AssetFixture, MissingPictureLogsAndGivesAnEmptyImage) {
  LogCapture capture;
  auto image = Image::create("images/nothing.png");
  EXPECT_EQ(image->texture(), nullptr);
  EXPECT_FLOAT_EQ(image->width(), 0);
  EXPECT_TRUE(capture.contains("images/nothing.png"));
  EXPECT_EQ(loadSpriteSheet("images/nothing.png"), nullptr);
}

TEST_F(AssetFixture, APictureDecodedAheadBecomesTheTextureLaterLoadsFind) {
  // Decoded for a dense screen: the twin's pixels at the plain file's content size.
  setContentScale(2);
  DecodedPicture decoded = decodePicture("images/icon.png", 2);
  EXPECT_EQ(decoded.pixels.width, 40);
  EXPECT_EQ(findTexture("images/icon.png"), nullptr);
  auto made = loadTexture(std::move(decoded));
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->contentWidth(), 20);
  EXPECT_EQ(made->path(), "images/icon.png");
  EXPECT_EQ(findTexture("images/icon.png").get(), made.get());
  EXPECT_EQ(loadTexture("images/icon.png").get(), made.get());
  // A second decode of a file already cached gives way to the cached texture.
  EXPECT_EQ(loadTexture(decodePicture("images/icon.png", 2)).get(), made.get());

  // A missing file decodes to nothing and logs only where the loader takes it, as a load does.
  LogCapture capture;
  DecodedPicture missing = decodePicture("images/nothing.png", 1);
  EXPECT_TRUE(missing.pixels.isEmpty());
  EXPECT_EQ(capture.count("images/nothing.png"), 0);
  EXPECT_EQ(loadTexture(std::move(missing)), nullptr);
  EXPECT_EQ(capture.count("missing picture: images/nothing.png"), 1);
}

// A picture that is there but cut short (a PNG, a JPEG) or not a picture is called broken, not
// missing: the log line has to send whoever reads it to the right fault.
TEST_F(AssetFixture, ABrokenPictureIsNotLoggedAsMissing) {
  std::string png;
  {
    std::ifstream in(root / "images/icon.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string jpegStart = "\xFF\xD8\xFF\xE0\x00\x10JFIF";
  std::ofstream(root / "images/cut.png", std::ios::binary) << png.substr(0, png.size() / 2);
  std::ofstream(root / "images/cut.jpg", std::ios::binary) << jpegStart;
  std::ofstream(root / "images/text.png", std::ios::binary) << "not a picture at all";
  for (const char* name : {"images/cut.png", "images/cut.jpg", "images/text.png"}) {
    LogCapture capture;
    EXPECT_EQ(loadTexture(name), nullptr) << name;
    EXPECT_EQ(capture.count("missing"), 0) << name;
    EXPECT_EQ(capture.count(std::string("broken picture: ") + name), 1) << name;
  }
}

TEST_F(AssetFixture, ImageTakesThePictureSizeOrTheOneAsked) {
  EXPECT_FLOAT_EQ(Image::create("images/icon.png")->width(), 20);
  auto stretched = Image::create("images/icon.png", 100, 50);
  EXPECT_FLOAT_EQ(stretched->width(), 100);
  EXPECT_FLOAT_EQ(stretched->height(), 50);
}

// Every kind of file comes out as straight RGBA, whatever the decoder made of it: alpha kept as it
// is (not blended), opaque formats opaque, a palette's colour-keyed entry transparent.
TEST_F(AssetFixture, EveryKindOfPictureFileReadsAsStraightRgba) {
  Picture rgba = Picture::blank(2, 1);
  const std::uint8_t pixels[] = {200, 100, 50, 128, 10, 20, 30, 0};
  std::copy(std::begin(pixels), std::end(pixels), rgba.rgba.begin());
  ASSERT_TRUE(savePng(rgba, root / "images/rgba.png"));
  Picture opaque = Picture::blank(8, 8);
  for (std::size_t i = 0; i < opaque.rgba.size(); i += 4) {
    opaque.rgba[i] = 40;
    opaque.rgba[i + 1] = 160;
    opaque.rgba[i + 2] = 220;
    opaque.rgba[i + 3] = 255;
  }
  ASSERT_TRUE(saveJpeg(opaque, root / "images/opaque.jpg", 95));
  // Three pixels of a palette PNG: red, a colour-keyed green (its tRNS entry is 0), blue.
  const unsigned char palettePng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c, 0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00,
      0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0xcd, 0x8a,
      0x00, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, 0xff, 0x00, 0xe5, 0xb7, 0x30, 0x4a, 0x00, 0x00, 0x00, 0x0c,
      0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08, 0x00, 0x04, 0x36, 0xe0,
      0xb0, 0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Three pixels of a grey PNG: black, middle grey, white.
  const unsigned char greyPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3e, 0x8b, 0x4b, 0x68, 0x00, 0x00, 0x00,
      0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x68, 0xf8, 0x0f, 0x00, 0x02, 0x03, 0x01, 0x80, 0x24,
      0x61, 0xf5, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::ofstream(root / "images/palette.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(palettePng), sizeof palettePng);
  std::ofstream(root / "images/grey.png", std::ios::binary).write(reinterpret_cast<const char*>(greyPng), sizeof greyPng);

  struct Expected {
    int x;
    std::uint8_t r, g, b, a;
  };
  struct Case {
    const char* file;
    int width, tolerance;  // JPEG is lossy
    std::vector<Expected> pixels;
  };
  const Case cases[] = {
      {"images/rgba.png", 2, 0, {{0, 200, 100, 50, 128}, {1, 10, 20, 30, 0}}},
      {"images/opaque.jpg", 8, 3, {{0, 40, 160, 220, 255}, {7, 40, 160, 220, 255}}},
      {"images/palette.png", 3, 0, {{0, 255, 0, 0, 255}, {2, 0, 0, 255, 255}}},
      {"images/grey.png", 3, 0, {{0, 0, 0, 0, 255}, {1, 128, 128, 128, 255}, {2, 255, 255, 255, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture p = loadPicture(root / c.file);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height * 4));
    for (const Expected& e : c.pixels) {
      const std::uint8_t* got = &p.rgba[static_cast<std::size_t>(e.x) * 4];
      EXPECT_NEAR(got[0], e.r, c.tolerance) << "x " << e.x;
      EXPECT_NEAR(got[1], e.g, c.tolerance) << "x " << e.x;
      EXPECT_NEAR(got[2], e.b, c.tolerance) << "x " << e.x;
      EXPECT_EQ(got[3], e.a) << "x " << e.x;
    }
  }
  EXPECT_EQ(loadPicture(root / "images/palette.png").rgba[7], 0) << "the keyed green is transparent";
}

}  // namespace
