/*
 * Gives both scenes the same loading text; the caller names, places and inserts what it gets.
 */
#include "app/scenes/menuLook.hpp"

namespace app {

engine::text::TextPtr makeLoadingText() {
  return engine::text::Text::create("loading...", {.font = std::string(engine::text::kCartoonFont),
                                                   .size = 44,
                                                   .colour = kLoadingTextColour,
                                                   .embossed = true});
}

}  // namespace app
