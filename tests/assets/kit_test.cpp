// The studio's drawing kit: the packer's promises (order, trimming, gutters, twins, loud
// failure), the pressed look, the PNG writer's un-premultiplying and the atlas text.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "kit/kit.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {
using namespace assetgen;
using namespace assetgen::kit;

// Gives each test its own scratch folder to write into and reads the results back from there, so
// the checks look at the files as written and not at values in memory.
class KitTest : public ::testing::Test {
 protected:
  Context ctx() const { return Context{root_}; }
  nlohmann::json json(const std::string& rel) const {
    std::ifstream in(root_ / rel);
    return nlohmann::json::parse(in);
  }
  // Reads in binary so that pictures can be compared byte for byte as well as atlas text searched.
  std::string text(const std::string& rel) const {
    std::ifstream in(root_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Has to stay declared before root_: members are initialised in declaration order, and root_
  // takes its path from this one.
  testsupport::ScratchFolder scratch_{"kit"};
  const std::filesystem::path root_ = scratch_.path();
};

// The numbers are captured by value because the recipe is run later, after this call has returned.
// Coordinates are in the units of the frame it draws.
Recipe square(double x, double y, double size) {
  return [=](Canvas& c) { fill(c, rectPath(x, y, size, size), palette::red); };
}

// Straight RGBA of one pixel of a PNG file.
std::array<int, 4> pngPixel(const std::filesystem::path& file, int x, int y) {
  // Uses libpng's simplified reader. The version has to be set before the read begins, and the
  // format after it, since beginning fills in the file's own format. Asking for RGBA gives four
  // bytes a pixel whatever the file holds, in rows without padding: pixel (3, 2) of a 40 px wide
  // image starts at byte (2 * 40 + 3) * 4 = 332.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> buf(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr));
  const unsigned char* p = buf.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST_F(KitTest, SheetKeepsOrderTrimsWithSourceSizeAndSeparatesFramesByTheGutter) {
  // The order b, a, c tells declaration order from alphabetical order, which would number a first.
  // The squares of b and c reach the borders of their frames, so both declare that they run off; a
  // leaves space round its ink and can be trimmed.
  const std::vector<Frame> frames = {
      {.name = "b", .width = 40, .height = 30, .draw = square(0, 0, 40), .runsOff = Edges::all},
      {.name = "a", .width = 50, .height = 50, .draw = square(10, 20, 12), .trim = true},
      {.name = "c", .width = 20, .height = 20, .draw = square(0, 0, 20), .runsOff = Edges::all},
  };
  writeSheet(ctx(), {.path = "s/sheet",
                     .contentWidth = 100,
                     .contentHeight = 60,
                     .frames = frames,
                     .twinDescriptor = "s/sheet@2x.json"});
  const auto j = json("s/sheet.json");
  EXPECT_EQ(j["frameIndex"]["b"], 1);
  EXPECT_EQ(j["frameIndex"]["a"], 2);
  EXPECT_EQ(j["frameIndex"]["c"], 3);
  const auto& f = j["sheet"]["frames"];
  // Only the 12x12 ink of a is packed. The source fields keep its place (10, 20) and the 50x50 box
  // it was drawn in, while the untrimmed b carries none.
  EXPECT_EQ(f[1]["width"], 12);
  EXPECT_EQ(f[1]["height"], 12);
  EXPECT_EQ(f[1]["sourceX"], 10);
  EXPECT_EQ(f[1]["sourceY"], 20);
  EXPECT_EQ(f[1]["sourceWidth"], 50);
  EXPECT_EQ(f[1]["sourceHeight"], 50);
  EXPECT_FALSE(f[0].contains("sourceX"));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = i + 1; k < 3; ++k) {
      const int ax = f[i]["x"], ay = f[i]["y"], aw = f[i]["width"], ah = f[i]["height"];
      const int bx = f[k]["x"], by = f[k]["y"], bw = f[k]["width"], bh = f[k]["height"];
      // Two frames are apart when a gap of at least 2 units lies between them on either axis.
      // Beside a 40 wide frame at x 0, a neighbour in the same row may start at 42 but not at 41.
      const bool apart = ax + aw + 2 <= bx || bx + bw + 2 <= ax || ay + ah + 2 <= by || by + bh + 2 <= ay;
      EXPECT_TRUE(apart) << "frames " << i << " and " << k << " closer than the gutter";
    }
  // the twin descriptor doubles everything; the @2x texture is double size
  const auto twin = json("s/sheet@2x.json");
  EXPECT_EQ(twin["sheet"]["sheetContentWidth"], 200);
  EXPECT_EQ(twin["sheet"]["frames"][1]["sourceWidth"], 100);
  EXPECT_EQ(twin["sheet"]["frames"][2]["x"], 2 * f[2]["x"].get<int>());
  // Samples 3 px inside frame b on the double-size texture, at twice its descriptor position; 226
  // is the red channel of the square's colour.
  EXPECT_EQ(pngPixel(root_ / "s/sheet@2x.png", 2 * f[0]["x"].get<int>() + 3, 2 * f[0]["y"].get<int>() + 3)[0],
            226);
}

// A sheet written at the scale it is drawn: both textures at that density, the frames where the
// descriptor (in content units, as always) says, drawn sharp at the new scale, no neighbour's
// colour crossing the gutter.
TEST_F(KitTest, SheetAtADensityScalesBothTexturesAndKeepsFramesWhereTheDescriptorSays) {
  const Recipe blue = [](Canvas& c) { fill(c, rectPath(0, 0, 30, 30), palette::blue); };
  const std::vector<Frame> frames = {
      {.name = "red", .width = 50, .height = 40, .draw = square(0, 0, 50), .runsOff = Edges::all},
      {.name = "blue", .width = 30, .height = 30, .draw = blue, .runsOff = Edges::all},
  };
  writeSheet(ctx(), {.path = "s/small", .contentWidth = 101, .contentHeight = 60, .frames = frames, .density = 0.6});
  const auto j = json("s/small.json");
  EXPECT_EQ(j["sheet"]["sheetContentWidth"], 101);
  EXPECT_DOUBLE_EQ(j["sheet"]["pixelsPerUnit"].get<double>(), 0.6);
  png_image plain{}, twin{};
  plain.version = twin.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&plain, (root_ / "s/small.png").c_str()));
  ASSERT_TRUE(png_image_begin_read_from_file(&twin, (root_ / "s/small@2x.png").c_str()));
  // The twin is rounded from 101 * 1.2 = 121.2 to 121, not doubled from 61, the same arithmetic
  // that contract::textureMatches expects.
  EXPECT_EQ(plain.width, 61u);  // 101 * 0.6 = 60.6
  EXPECT_EQ(plain.height, 36u);
  EXPECT_EQ(twin.width, 121u);
  EXPECT_EQ(twin.height, 72u);
  // These two images were begun but never finished, so libpng's data for them has to be released
  // by hand. Finishing a read, as below, releases it by itself.
  png_image_free(&plain);
  png_image_free(&twin);
  const auto& f = j["sheet"]["frames"];
  // k is the pixels per content unit of that texture, so positions from the descriptor times k are
  // pixel positions.
  for (auto [file, k] : {std::pair{"s/small.png", 0.6}, {"s/small@2x.png", 1.2}}) {
    SCOPED_TRACE(file);
    for (int i = 0; i < 2; ++i) {
      const double x = f[i]["x"], y = f[i]["y"], w = f[i]["width"], h = f[i]["height"];
      const auto centre = pngPixel(root_ / file, static_cast<int>((x + w / 2) * k), static_cast<int>((y + h / 2) * k));
      EXPECT_EQ(centre[3], 255);
      // Red must outweigh blue in the first frame and must not in the second, so swapped or
      // misplaced frames fail for either index.
      EXPECT_EQ(centre[0] > centre[2], i == 0) << "frame " << i << " is the wrong colour";
    }
    // the frames cover their area at the new scale, and nothing else is painted
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (root_ / file).c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    double covered = 0;
    // Sums alpha as a share of a full pixel, so edge pixels that are partly covered at a
    // fractional scale count for their part.
    for (std::size_t a = 3; a < rgba.size(); a += 4) covered += rgba[a] / 255.0;
    // The frames cover 50 * 40 + 30 * 30 = 2900 square units, which is 1044 px at 0.6 and 4176 px
    // at 1.2. The 3% allowance is for soft edges; colour spilling well past the frames, or a frame
    // drawn too small, falls outside it.
    EXPECT_NEAR(covered, (50 * 40 + 30 * 30) * k * k, 0.03 * (50 * 40 + 30 * 30) * k * k);
  }
  // The density has to stay at or below 1, the same upper limit that contract::loadDescriptor puts
  // on pixelsPerUnit.
  EXPECT_THROW(writeSheet(ctx(), {.path = "s/bad", .contentWidth = 101, .contentHeight = 60, .frames = frames,
                                  .density = 1.5}),
               std::runtime_error);
}

TEST_F(KitTest, SheetFailsLoudlyWhenFramesDoNotFit) {
  // The big frame takes the full height of the 100x80 sheet and leaves a strip 20 wide at most,
  // too narrow for the other one at 30.
  const std::vector<Frame> frames = {{.name = "big", .width = 80, .height = 80, .draw = square(0, 0, 80), .runsOff = Edges::all},
                                     {.name = "other", .width = 30, .height = 30, .draw = square(0, 0, 30), .runsOff = Edges::all}};
  try {
    writeSheet(ctx(), {.path = "s/tight", .contentWidth = 100, .contentHeight = 80, .frames = frames});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message has to name the sheet as well as the reason, so that a failure among many sheets
    // can be traced.
    EXPECT_NE(std::string(e.what()).find("s/tight"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("do not fit"), std::string::npos);
  }
  // The error has to come before the descriptor is written; otherwise a failed run would leave a
  // sheet that looks finished.
  EXPECT_FALSE(std::filesystem::exists(root_ / "s/tight.json"));
  // Two 30x30 frames fit easily in 100x100, so the error here comes from the repeated name and not
  // from lack of space.
  EXPECT_THROW(
      writeSheet(
          ctx(),
          {.path = "s/twice", .contentWidth = 100, .contentHeight = 100, .frames = {frames[1], frames[1]}}),
      std::runtime_error);
}

// The edge check: a drawing cut by its frame fails the sheet or atlas with the frame's name and
// the edge, unless the frame declares that it runs off there.
TEST_F(KitTest, FramesCutByTheirEdgeFailWithTheirNameUnlessTheyRunOffThere) {
  // One drawing with its declared edges and the outcome expected from both the sheet writer and
  // the atlas writer.
  struct Case {
    const char* what;
    Recipe draw;
    bool trim;
    Edges runsOff;
    const char* cutBy;  // nullptr: the sheet is written
  };
  const Recipe brimPastRight = square(30, 10, 20);  // 30..50 in a 40-wide frame
  // Ink that just reaches the border counts as cut, even though nothing of this square lies beyond
  // it.
  const Recipe touchesTop = square(10, 0, 10);
  const Recipe inside = [](Canvas& c) {
    shape(c, circlePath(20, 20, 14), {.fill = palette::gold});
    groundShadow(c, 20, 38, 18, 4);  // a soft shadow reaching the bottom is not a cut
  };
  // The third square spans -5..15 across and 30..50 down, so it crosses two edges and the message
  // lists both. The fourth shows that trimming does not hide a cut, and the sixth that declaring
  // other edges does not excuse the top.
  const std::vector<Case> cases = {
      {"past the right edge", brimPastRight, false, Edges::none, "right edge"},
      {"touching the top", touchesTop, false, Edges::none, "top edge"},
      {"two edges", square(-5, 30, 20), false, Edges::none, "left, bottom edge"},
      {"trimmed, still cut by its box", brimPastRight, true, Edges::none, "right edge"},
      {"declared to run off", brimPastRight, false, Edges::right, nullptr},
      {"declared elsewhere only", touchesTop, false, Edges::left | Edges::bottom, "top edge"},
      {"inside", inside, false, Edges::none, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A second frame with 5 units of space on every side. It shares the sheet so the test can also
    // see that an uncut frame is not blamed.
    const Frame ok{.name = "fine", .width = 20, .height = 20, .draw = square(5, 5, 10)};
    const Frame tested{.name = "hat3", .width = 40, .height = 40, .draw = k.draw, .trim = k.trim,
                       .runsOff = k.runsOff};
    const SheetSpec sheet{.path = "s/edges", .contentWidth = 100, .contentHeight = 50, .frames = {ok, tested}};
    const AtlasSpec atlas{.folder = "rig", .name = "edges",
                          .regions = {{.name = "hat3", .width = 40, .height = 40, .draw = k.draw,
                                       .runsOff = k.runsOff}}};
    if (!k.cutBy) {
      EXPECT_NO_THROW(writeSheet(ctx(), sheet));
      EXPECT_NO_THROW(writeAtlas(ctx(), atlas));
      continue;
    }
    for (const bool isAtlas : {false, true}) {
      if (isAtlas && k.trim) continue;  // atlas regions are never trimmed
      try {
        if (isAtlas)
          writeAtlas(ctx(), atlas);
        else
          writeSheet(ctx(), sheet);
        // Records the failure without leaving the test, so the remaining writers and cases still
        // run.
        ADD_FAILURE() << (isAtlas ? "atlas" : "sheet") << " written although the frame is cut";
      } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The message starts from the kind of output: a sheet is named by its path, an atlas by
        // its name without the folder.
        EXPECT_NE(message.find(isAtlas ? "atlas edges" : "sheet s/edges"), std::string::npos) << message;
        EXPECT_NE(message.find("frame 'hat3' is cut by its " + std::string(k.cutBy)), std::string::npos)
            << message;
        EXPECT_EQ(message.find("'fine'"), std::string::npos) << message;
      }
    }
  }
}

// fitInside: a drawing reaching past its frame is shrunk about its anchor until it clears the
// edges (and so passes the edge check); one that fits is drawn as it is; asked to, a small one grows.
TEST_F(KitTest, FitInsideShrinksWhatReachesOutKeepsWhatFitsAndGrowsWhenAsked) {
  struct Case {
    const char* what;
    Recipe draw;
    double maxScale;
    double expectedWidth;  // ink width at 1x after fitting, in units
  };
  // Spans -10..50 on both axes, 10 units past the frame on every side.
  const Recipe wide = square(-10, -10, 60);   // 60 x 60 round the centre of a 40 x 40 frame
  const Recipe small = square(15, 15, 10);    // 10 x 10, centred
  // With a margin of 2 on both sides, 40 - 2 * 2 = 36 units are free. The wide square is scaled by
  // 36 / 60 = 0.6. The small one may double to 20, but a limit of 9 would make it 90, so the
  // margins stop it at 36, a scale of 3.6.
  const std::vector<Case> cases = {
      {"too wide: shrunk to the frame less its margins", wide, 1, 36},
      {"fits: unchanged", small, 1, 10},
      {"small, may grow 2x: grown", small, 2, 20},
      {"small, may grow 9x: grown to the margins", small, 9, 36},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Rendered at one pixel a unit, so the ink bounds in pixels compare directly with the expected
    // units. The anchor is the centre of the frame.
    const Surface s = render(40, 40, 1, Look::normal, fitInside(40, 40, {20, 20}, k.draw, 2, Edges::none, k.maxScale));
    const PixelRect b = alphaBounds(s);
    EXPECT_NEAR(b.w, k.expectedWidth, 1.0);
    EXPECT_NEAR(b.x + b.w / 2.0, 20, 1.0) << "moved off its anchor";
    // No edge may be touched after fitting, which is the condition the edge check of the sheet and
    // atlas writers sets for a frame that declares no run-off.
    EXPECT_EQ(touchedEdges(s), Edges::none);
  }
}

TEST_F(KitTest, PressedLookIsDarkerWithoutHighlightAndTwoUnitsLower) {
  // The square is 10 high in a surface 14 high, which leaves room below for the pressed look to
  // move it down.
  const Recipe r = [](Canvas& c) {
    fill(c, rectPath(0, 0, 10, 10), palette::white);
    highlight(c, 0, 0, 10, 10, 1.0);
  };
  const Surface normal = render(10, 14, 1, Look::normal, r), pressed = render(10, 14, 1, Look::pressed, r);
  writePng(normal, root_ / "n.png");
  writePng(pressed, root_ / "p.png");
  EXPECT_EQ(pngPixel(root_ / "n.png", 5, 0)[3], 255);
  // The pressed square covers rows 2 to 11: row 0 is empty and row 11, below the normal square, is
  // filled.
  EXPECT_EQ(pngPixel(root_ / "p.png", 5, 0)[3], 0);  // shifted down
  EXPECT_EQ(pngPixel(root_ / "p.png", 5, 11)[3], 255);
  // 255 * 0.85 = 216.75, rounded to 217. The second point lies higher up in the square and has to
  // give the same value, so no highlight has lightened it.
  EXPECT_EQ(pngPixel(root_ / "p.png", 5, 11)[0], 217);  // 85% of white
  EXPECT_EQ(pngPixel(root_ / "p.png", 3, 4)[0], 217);   // no highlight on it
}

TEST_F(KitTest, PngWriterUnpremultipliesHalfTransparentPixels) {
  const Surface s = render(4, 4, 1, Look::normal, [](Canvas& c) {
    // Colour with alpha multiplied in is about 128, 64, 0 at alpha 128. The writer has to divide
    // by alpha again, 64 * 255 / 128 being about 128; without that the file would hold half the
    // red and half the green. The tolerances cover rounding in both directions.
    fill(c, rectPath(0, 0, 4, 4), {1, 0.5, 0, 0.5});
  });
  writePng(s, root_ / "half.png");
  const auto p = pngPixel(root_ / "half.png", 1, 1);
  EXPECT_NEAR(p[0], 255, 1);
  EXPECT_NEAR(p[1], 128, 2);
  EXPECT_EQ(p[2], 0);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST_F(KitTest, AtlasTextListsEveryRegionUnrotatedWithItsPage) {
  writeAtlas(ctx(),
             {.folder = "rig",
              .name = "hero",
              .regions = {{.name = "head", .width = 30, .height = 20, .draw = square(0, 0, 20), .runsOff = Edges::all},
                          {.name = "images/arm", .width = 10, .height = 40, .draw = square(0, 0, 10), .runsOff = Edges::all}}});
  const std::string atlas = text("rig/hero.atlas");
  // The line break in front pins the page name to a line of its own, followed by its header lines
  // in this exact order, the layout contract::loadAtlas steps through.
  EXPECT_NE(atlas.find("\nhero.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"),
            std::string::npos)
      << atlas;
  // The search stops after "xy: " because the position is the packer's choice. The size is fixed,
  // and as regions are not trimmed, orig repeats it and the offset is zero.
  EXPECT_NE(atlas.find("head\n  rotate: false\n  xy: "), std::string::npos);
  EXPECT_NE(atlas.find("  size: 10, 40\n  orig: 10, 40\n  offset: 0, 0\n  index: -1\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(root_ / "rig/hero@2x.png"));
}

TEST_F(KitTest, SameRecipesMakeTheSameBytes) {
  // A circle and a face bring curves and soft edges into the comparison, where a plain square
  // would give little chance for a difference to show.
  const std::vector<Frame> frames = {{.name = "x", .width = 30, .height = 30, .draw = [](Canvas& c) {
                                        shape(c, circlePath(15, 15, 12), {.fill = palette::gold});
                                        face(c, {.cx = 15, .cy = 15, .size = 24});
                                      }}};
  // The same frames go to two names in one folder, so equal bytes also show that the path leaves
  // no trace in the pictures.
  writeSheet(ctx(), {.path = "one", .contentWidth = 40, .contentHeight = 40, .frames = frames});
  writeSheet(ctx(), {.path = "two", .contentWidth = 40, .contentHeight = 40, .frames = frames});
  EXPECT_EQ(text("one.png"), text("two.png"));
  EXPECT_EQ(text("one@2x.png"), text("two@2x.png"));
}

}  // namespace
