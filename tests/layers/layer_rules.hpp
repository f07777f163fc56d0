#pragma once
// The direction of the layers, read from the source text: app above engine, the engine's rooms
// in one order, SDL only behind the seam files, and no word of the app inside the engine.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

/// One engine room and its level: a room may include rooms of a lower level only.
struct Room {
  std::string_view name;
  int level;
};

/// The engine's rooms, lowest first (docs/structure.md draws the same order).
inline constexpr Room kRooms[] = {
    {"core", 0},     {"gfx", 1},     {"display", 2}, {"time", 3},     {"input", 3},
    {"scene", 4},    {"runtime", 5}, {"audio", 6},   {"physics", 6},  {"text", 6},
    {"skeleton", 6}, {"pagecurl", 6}, {"widgets", 7}, {"platform", 8},
};

/// The only files that include SDL's headers, relative to the source root.
inline constexpr std::string_view kSdlSeams[] = {
    "engine/gfx/sdl_renderer.cpp",       "engine/gfx/sdl_image_io.cpp",
    "engine/gfx/sdl_driver_warmup.cpp",
    "engine/runtime/sdl_loop.cpp",       "engine/audio/sdl_device.cpp",
    "engine/text/text_raster_ttf.cpp",   "engine/platform/folders.cpp",
    "engine/platform/desktop_services.cpp", "engine/platform/html/fonts.cpp",
    "engine/platform/html/container.cpp",
};

/// Words of the app that have no business in the engine (case-insensitive regular expressions).
inline constexpr std::string_view kAppWords[] = {
    R"(tinselhop)", R"(\bsongs?\b|song[0-9])", R"(snowm[ae]n)", R"(\bsanta)", R"(christmas)",
    R"(lyric)",     R"(menu's|menu/)",         R"(\bsigns\b)",  R"(ornament)", R"(gamedata)",
};

/// Every place under `root` (a source tree with engine/ and app/) where a rule is broken, one
/// line each: "<file>:<line>: <what>". Empty when the tree keeps every rule.
std::vector<std::string> findLayerBreaks(const std::filesystem::path& root);

}  // namespace layers
