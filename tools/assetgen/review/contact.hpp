#pragma once
// Contact sheets for review (not part of any family: changing them regenerates nothing): one PNG per sprite
// sheet, atlas and the lyrics font of a generated asset tree, every frame (region, glyph) drawn on a
// checkerboard cell and labelled with its name and size. They read only the generated files, so they show
// exactly what the app will load.
//
//   assetgen --out build/assets --contact-sheets build/contact-sheets

#include <filesystem>

namespace assetgen::kit {

/// Writes one contact sheet per descriptor (.json with "sheet"), atlas (.atlas) and glyph
/// descriptor under `assetRoot` into `outDir` (named after the path, slashes as "_").
/// Returns how many sheets were written; throws on unreadable files.
int writeContactSheets(const std::filesystem::path& assetRoot, const std::filesystem::path& outDir);

}  // namespace assetgen::kit
