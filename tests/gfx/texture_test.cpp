#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/picture_header.hpp"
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

// A picture is decoded only when its header names PNG or JPEG and a size the app can hold, and
// a PNG only when its chunks end inside the file: a few hundred damaged bytes claiming 60000 x
// 60000 pixels used to ask for 14 GB before decoding, and 55 bytes whose last chunk claims 1.2 GB
// kept the PNG decoder reading past the end for ever.
TEST_F(AssetFixture, APictureTooLargeOrRunningPastItsEndIsRefusedBeforeDecoding) {
  std::string png;
  {
    std::ifstream in(root / "images/icon.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto withSize = [&](std::uint32_t width, std::uint32_t height) {
    std::string bytes = png;  // the IHDR's width and height follow the signature and chunk head
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  // A baseline JPEG head: start, a frame header of 60000 x 60000 with three components, no scan.
  const std::string hugeJpeg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03", 12) +
                               std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9) + std::string(400, '\0');
  std::ofstream(root / "images/wide.png", std::ios::binary) << withSize(60000, 10);
  std::ofstream(root / "images/square.png", std::ios::binary) << withSize(8000, 8000);
  std::ofstream(root / "images/huge.jpg", std::ios::binary) << hugeJpeg;
  for (const char* name : {"images/wide.png", "images/square.png", "images/huge.jpg"}) {
    LogCapture capture;
    EXPECT_EQ(loadTexture(name), nullptr) << name;
    EXPECT_EQ(capture.count("is not decoded: it claims"), 1) << name;
    EXPECT_EQ(capture.count(std::string("broken picture: ") + name), 1) << name;
  }
  // A GIF is a picture SDL_image reads, but not one the app is given.
  std::ofstream(root / "images/moving.png", std::ios::binary)
      << std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00"
                     "\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;",  // split: "\x02D" would be one byte
                     35);
  EXPECT_EQ(loadTexture("images/moving.png"), nullptr);
  // A 2 x 2 PNG cut in the length of the chunk after its tRNS: 1.2 GB claimed, nothing left.
  std::ofstream(root / "images/endless.png", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02\x00\x00"
                     "\x00\xfd\xd4\x9a\x73\x00\x00\x00\x06tRNS\x00\x01\x00\x02\xa8\xbb\x51\xbd\x60JFIF\x82",
                     55);
  {
    LogCapture capture;
    EXPECT_EQ(loadTexture("images/endless.png"), nullptr);
    EXPECT_EQ(capture.count("broken picture: images/endless.png"), 1);
  }
  EXPECT_NE(loadTexture("images/icon.png"), nullptr);
}

TEST(PictureHeader, TellsFormatAndSizeFromTheFirstBytes) {
  using Format = PictureHeader::Format;
  struct Case {
    const char* what;
    std::string bytes;
    Format format;
    int width, height;
  };
  const std::string pngHead("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x01\x2c\x00\x00\x00\xc8", 24);
  const std::string app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  const std::string sof2("\xFF\xC2\x00\x11\x08\x02\x80\x04\x70\x03", 10);  // progressive, 1136 x 640
  const Case cases[] = {
      {"PNG", pngHead, Format::png, 300, 200},
      {"PNG cut inside its header", pngHead.substr(0, 20), Format::png, 0, 0},
      {"JPEG with APP0 before its progressive frame", "\xFF\xD8" + app0 + sof2, Format::jpeg, 1136, 640},
      {"JPEG with fill bytes", "\xFF\xD8\xFF\xFF" + sof2, Format::jpeg, 1136, 640},
      {"JPEG whose scan comes before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), Format::jpeg, 0, 0},
      {"JPEG whose segment runs past the end", "\xFF\xD8\xFF\xE0\xff\xf0" + sof2, Format::jpeg, 0, 0},
      {"neither", "GIF89a", Format::unknown, 0, 0},
      {"nothing", "", Format::unknown, 0, 0},
  };
  auto headerOf = [](const std::string& bytes) {
    return readPictureHeader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  };
  for (const Case& c : cases) {
    const PictureHeader header = headerOf(c.bytes);
    EXPECT_EQ(header.format, c.format) << c.what;
    EXPECT_EQ(header.width, c.width) << c.what;
    EXPECT_EQ(header.height, c.height) << c.what;
  }
  // The chunks of a PNG: all inside up to IEND, or not.
  const std::string iend("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
  const std::string ihdr = pngHead + std::string("\x08\x06\x00\x00\x00\x01\x02\x03\x04", 9);
  EXPECT_TRUE(headerOf(ihdr + iend).chunksInside);
  EXPECT_TRUE(headerOf(ihdr + iend + "trailing bytes").chunksInside);
  EXPECT_FALSE(headerOf(ihdr).chunksInside) << "no IEND";
  EXPECT_FALSE(headerOf(ihdr + std::string("\x00\x00\x10\x00IDAT", 8) + iend).chunksInside) << "IDAT runs past";
  EXPECT_FALSE(headerOf(ihdr + std::string("\xff\xff\xff\xffIDAT", 8) + iend).chunksInside) << "a length past 2^31";
  EXPECT_EQ(pictureRefusal({.format = Format::png, .width = 4096, .height = 4096}), "");
  EXPECT_NE(pictureRefusal({.format = Format::png, .width = 8193, .height = 1}), "");
  EXPECT_NE(pictureRefusal({.format = Format::jpeg, .width = 8192, .height = 8192}), "");
  EXPECT_NE(pictureRefusal({.format = Format::png, .width = 0, .height = 10}), "");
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
