#pragma once
// The raw back-end cost of one picture: the triangles and textures of a frame the engine drew,
// drawn again straight through SDL's renderer, without the engine (no display tree, no draw list,
// no tweens or listeners). Its own hidden window through SDL's offscreen driver, as headless runs
// draw. Benchmarks read the engine's frame beside `frame()` of the same picture.
#include <SDL.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/gfx/draw_list.hpp"
#include "engine/gfx/letterbox.hpp"

namespace benchraw {

class RawSdlFrame {
 public:
  /// Copies `list` as `screen` shows it: pixel positions and SDL textures made once, here.
  RawSdlFrame(const engine::DrawList& list, const engine::ScreenMetrics& screen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("raw", 0, 0, screen.pixelWidth, screen.pixelHeight, SDL_WINDOW_HIDDEN);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    for (const auto& v : list.vertices())
      vertices_.push_back({{screen.toPixelX(v.x), screen.toPixelY(v.y)}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    indices_.assign(list.indices().begin(), list.indices().end());
    for (const auto& batch : list.batches()) {
      Batch b{.first = static_cast<int>(batch.firstIndex), .count = static_cast<int>(batch.indexCount)};
      if (batch.texture) b.texture = textureOf(*batch.texture);
      if (batch.clip) {
        const auto& c = *batch.clip;
        const int x0 = static_cast<int>(std::floor(screen.toPixelX(c.xMin)));
        const int y0 = static_cast<int>(std::floor(screen.toPixelY(c.yMin)));
        b.clip = {x0, y0, static_cast<int>(std::ceil(screen.toPixelX(c.xMax))) - x0,
                  static_cast<int>(std::ceil(screen.toPixelY(c.yMax))) - y0};
        b.clipped = true;
      }
      batches_.push_back(b);
    }
  }
  ~RawSdlFrame() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  RawSdlFrame(const RawSdlFrame&) = delete;
  RawSdlFrame& operator=(const RawSdlFrame&) = delete;

  /// Clears, draws every batch and presents.
  void frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& b : batches_) {
      SDL_RenderSetClipRect(renderer_, b.clipped ? &b.clip : nullptr);
      SDL_RenderGeometry(renderer_, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data() + b.first, b.count);
    }
    SDL_RenderPresent(renderer_);
  }
  /// Triangles a frame draws.
  std::size_t triangles() const { return indices_.size() / 3; }

 private:
  struct Batch {
    SDL_Texture* texture = nullptr;
    int first = 0, count = 0;
    SDL_Rect clip{};
    bool clipped = false;
  };
  SDL_Texture* textureOf(const engine::Texture& texture) {
    if (auto found = textures_.find(texture.id()); found != textures_.end()) return found->second;
    const auto& pixels = texture.pixels();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[texture.id()] = t;
    return t;
  }
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::uint64_t, SDL_Texture*> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
};

}  // namespace benchraw
