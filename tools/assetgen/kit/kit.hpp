#pragma once
// The studio's drawing kit in one include. Read the headers as its manual:
//   color.hpp   colours, palettes, lighter/darker
//   canvas.hpp  Canvas, paths, shape()/detail()/groundShadow()/face(): the drawing rules
//   image.hpp   render at 1x/2x, the pressed look, trimming, PNG/JPEG writing, writePicture()
//   sheet.hpp   the sprite-sheet packer and descriptor writer (writeSheet, over)
//   atlas.hpp   the skeleton atlas writer (writeAtlas)
//   text.hpp    font files and text paths
//   random.hpp  a seeded, portable random source
//   parallel.hpp parallelFor for independent renders
// Review tools (contact sheets, scene previews) live apart in review/.

#include "kit/atlas.hpp"
#include "kit/canvas.hpp"
#include "kit/color.hpp"
#include "kit/edges.hpp"
#include "kit/fit.hpp"
#include "kit/image.hpp"
#include "kit/parallel.hpp"
#include "kit/random.hpp"
#include "kit/sheet.hpp"
#include "kit/text.hpp"
