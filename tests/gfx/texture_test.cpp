#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
