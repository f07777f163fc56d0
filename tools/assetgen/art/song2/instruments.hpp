#pragma once
// Song 2's band: one recipe per instrument picture, so that the note pictures of the three
// instrument sheets and the icons of the strip show the same instruments.
//
// Each picture is drawn in its own frame (see kNotePictures for the sizes). Where a note hangs
// from a string that ends inside the picture (banjo, candy canes, harps, trumpets, violins), the
// picture is drawn so that the string's end lands on it: a scroll, a hook, a strap, the neck.

#include <string>
#include <vector>

#include "kit/kit.hpp"

namespace assetgen::art::band {

struct Picture {
  std::string frame;  ///< frame name in the instrument sheets ("banjo-2", "decorationRibbon")
  int width, height;  ///< frame size in content units
  kit::Recipe draw;
  kit::Edges runsOff = kit::Edges::none;  ///< where it continues past its frame (strings, the garland)
};

/// Every picture of the three instrument sheets, by frame name.
Picture picture(const std::string& frame);

/// The icon of an instrument of the strip ("angel", "banjo", ... "xylophone").
kit::Recipe icon(const std::string& name);

}  // namespace assetgen::art::band
