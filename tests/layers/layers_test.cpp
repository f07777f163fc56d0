// The layer rules hold for the whole source tree, and the checker catches each kind of break.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/layers/layer_rules.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Puts the breaks one to a line for the failure messages.
std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << "\n";
  return out.str();
}

TEST(LayerRules, TheSourceTreeKeepsThem) {
  const auto breaks = layers::findLayerBreaks(TINSEL_SOURCE_DIR);
  EXPECT_TRUE(breaks.empty()) << joined(breaks);
}

TEST(LayerRules, StructureNotesNameEverySeamFileAndRoom) {
  std::ifstream in(fs::path(TINSEL_SOURCE_DIR) / "docs/structure.md");
  const std::string doc((std::istreambuf_iterator<char>(in)), {});
  // Stops at a missing or empty document, which would otherwise fail once for every seam and room.
  ASSERT_FALSE(doc.empty());
  for (std::string_view seam : layers::kSdlSeams)
    EXPECT_NE(doc.find(std::string(seam)), std::string::npos) << seam << " is not named in docs/structure.md";
  // The backticks matter: room names such as "time" or "text" are ordinary words and would be
  // found in any prose.
  for (const layers::Room& room : layers::kRooms)
    EXPECT_NE(doc.find("`" + std::string(room.name) + "`"), std::string::npos) << room.name;
}

// A small tree with one break of each kind, and files that keep the rules beside them.
TEST(LayerRules, EachKindOfBreakIsReported) {
  testsupport::ScratchFolder tree("layers");
  // Creates the parent folders first, since an ofstream does not. The temporary stream closes at
  // the end of the statement, so the file is complete before the check reads it.
  const auto write = [&](const std::string& relative, const std::string& text) {
    fs::create_directories((tree.path() / relative).parent_path());
    std::ofstream(tree.path() / relative) << text;
  };
  // These two files keep the rules: a listed seam includes SDL, and gfx (1) and display (2) each
  // include a lower room.
  write("engine/gfx/sdl_renderer.cpp", "#include <SDL.h>\n#include \"engine/core/log.hpp\"\n");
  write("engine/display/object.cpp", "#include \"engine/gfx/geometry.hpp\"\n// a tree of objects\n");
  write("engine/gfx/sheet.cpp", "#include <SDL_image.h>\n");
  write("engine/core/log.cpp", "#include \"app/config.hpp\"\n");
  // Both rooms are at level 3, which tests the equal case; the next file reaches up from 2 to 7.
  write("engine/time/timers.cpp", "#include \"engine/input/input.hpp\"\n");
  write("engine/display/shapes.cpp", "#include \"engine/widgets/button.hpp\"\n");
  // The capital S checks that words match in any case, and the comment that comments are searched.
  write("engine/audio/mixer.cpp", "// channel 1 holds the Song\n");
  write("engine/runtime/runtime.hpp", "std::string title = \"Tinselhop\";\n");
  // Its text breaks nothing, so the one report is for the folder, with line number 0.
  write("engine/stickers/sticker.cpp", "\n");
  // One break only: outside the engine, including widgets is allowed and the app words in the last
  // line are not looked for.
  write("app/menu.cpp", "#include <SDL2/SDL.h>\n#include \"engine/widgets/button.hpp\"\n// the menu's signs\n");

  const auto breaks = layers::findLayerBreaks(tree.path());
  const std::string expected[] = {
      "engine/gfx/sheet.cpp:1: includes <SDL_image.h> outside the SDL seam files",
      "engine/core/log.cpp:1: engine code includes \"app/config.hpp\"",
      "engine/time/timers.cpp:1: room \"time\" includes \"engine/input/input.hpp\" of a room at its level or above",
      "engine/display/shapes.cpp:1: room \"display\" includes \"engine/widgets/button.hpp\" of a room at its level "
      "or above",
      "engine/audio/mixer.cpp:1: app word",
      "engine/runtime/runtime.hpp:1: app word",
      "engine/stickers:0: room has no place in the room order",
      "app/menu.cpp:1: includes <SDL2/SDL.h> outside the SDL seam files",
  };
  for (const std::string& line : expected) {
    // Compares beginnings, because an app word report goes on with the pattern and the offending
    // line.
    const bool found = std::any_of(breaks.begin(), breaks.end(),
                                   [&](const std::string& b) { return b.starts_with(line); });
    EXPECT_TRUE(found) << "missing: " << line << "\nreported:\n" << joined(breaks);
  }
  // App words are the engine's concern only, and the seam file and the lower includes are fine.
  EXPECT_EQ(breaks.size(), std::size(expected)) << joined(breaks);
}

}  // namespace
