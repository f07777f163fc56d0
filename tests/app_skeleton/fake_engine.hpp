#pragma once
// A hand-driven stand-in for the engine under the skeleton loader: files from a map, page
// pictures that are just markers, frames stepped by the test.

#include <map>
#include <memory>
#include <string>

#include "app/libs/skeletonLoader.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/skeleton/skeleton_view.hpp"
#include "engine/time/frames.hpp"

namespace fake {

// A page picture: a small blank texture, with the path it was asked for.
struct Picture : engine::skeleton::TexturePageImage {
  explicit Picture(std::string path)
      : TexturePageImage(engine::makeTexture(engine::Picture::blank(4, 4))), path(std::move(path)) {}
  std::string path;
};

struct Engine {
  std::map<std::string, std::string, std::less<>> files;
  std::vector<std::string> imagesLoaded;
  engine::FrameListeners frames;
  double nowMs = 0;
  long frameNumber = 0;

  app::SkeletonEngineBinding binding() {
    app::SkeletonEngineBinding binding;
    binding.readText = [this](std::string_view path) -> std::optional<std::string> {
      auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second;
    };
    binding.loadImage = [this](std::string_view path) -> std::shared_ptr<engine::skeleton::PageImage> {
      imagesLoaded.emplace_back(path);
      return std::make_shared<Picture>(std::string(path));
    };
    binding.addFrameListener = [this](std::function<void(const engine::FrameEvent&)> listener) {
      return frames.add(std::move(listener));
    };
    return binding;
  }

  // One frame `ms` after the previous one.
  void frame(double ms) {
    nowMs += ms;
    frames.dispatch({.time = nowMs, .dt = ms, .frame = ++frameNumber});
  }
  void frames60(int count) {
    for (int i = 0; i < count; ++i) frame(1000.0 / 60);
  }
};

}  // namespace fake
