// Back end: the renderer on SDL's 2D renderer with SDL_RenderGeometry.
#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>  // fences only (the browser paces its frames itself)
#endif

#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gfx/damage.hpp"
#include "engine/gfx/renderer.hpp"

namespace engine {
namespace {

std::uint64_t nextRendererId() {
  static std::uint64_t next = 1;
  return next++;
}

std::uint8_t toByte(float f) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, f)) * 255));
}

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer() : id_(nextRendererId()), alive_(std::make_shared<bool>(true)) {}

  bool open(const RendererOptions& options) {
    clear_ = options.clearColor;
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as finger events; the synthesised mouse copies would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The class (X11) or app id (Wayland) the desktop matches to the app's menu entry; the sound
    // server still lists the app by its title.
    // (SDL reads the class itself from the environment: see VideoStartEnvironment.)
    if (!options.windowClass.empty()) {
      SDL_SetHint(SDL_HINT_APP_NAME, options.windowClass.c_str());
      SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, options.title.c_str());
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started) {
      log(std::string("cannot start SDL video: ") + SDL_GetError());
      return false;
    }
    videoStarted_ = true;
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The canvas follows the page; dense screens draw at their own pixels (and get "@2x" files).
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
      log(std::string("cannot open window: ") + SDL_GetError());
      return false;
    }
    if (!options.icon.isEmpty()) setIcon(options.icon);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (refreshesAtMost(options.vsyncUpToHz)) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
      log(std::string("cannot create accelerated renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      driver_ = info.name;
      inStep_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
#ifndef __EMSCRIPTEN__
    if (driver_ == "opengl" && SDL_GL_ExtensionSupported("GL_ARB_sync")) {
      sync_.fence = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
      sync_.wait = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
      sync_.remove = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
      if (!sync_.wait || !sync_.remove) sync_.fence = nullptr;
    }
    if (driver_ == "opengl") {
      gl_.getTexImage = reinterpret_cast<GetTexImageFn>(SDL_GL_GetProcAddress("glGetTexImage"));
      gl_.pixelStore = reinterpret_cast<PixelStoreFn>(SDL_GL_GetProcAddress("glPixelStorei"));
    }
#endif
    return true;
  }

  ~SdlRenderer() override {
    *alive_ = false;
    waitForFramesInFlight(0);
    for (PendingRead& read : reads_) forgetFence(read);
    last_.list.clear();  // its textures go while the renderer can still free them
    if (kept_.frame) SDL_DestroyTexture(kept_.frame);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void drawFrame(const DrawList& list, const ScreenMetrics& screen) override {
    waitForFramesInFlight(framesInFlight - 1);
    const auto [width, height] = outputSize();
    // Content outside the shown area stays off the bars: the viewport clips it (clip rects of
    // batches are relative to it).
    const SDL_Rect shown{screen.barX, screen.barY, screen.shownPixelWidth(), screen.shownPixelHeight()};
    const PixelMapping map{screen.originX, screen.originY, screen.scale, shown.w, shown.h};
    // What changed since the last frame, where the window's layout is the same.
    std::optional<std::vector<PixelBox>> boxes;
    if (last_.valid && last_.map == map && SDL_RectEquals(&last_.shown, &shown) && last_.width == width &&
        last_.height == height)
      boxes = changedAreas(last_.list, list, map);
    if (boxes && changedShare(*boxes, map) <= kKeptFrameWorthIt && keepFrame(width, height)) {
      SDL_SetRenderTarget(renderer_, kept_.frame);
      if (kept_.holdsLast) {
        drawBoxes(list, map, shown, *boxes);
      } else {
        drawWhole(list, map, shown, width, height);
        kept_.holdsLast = true;
      }
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetViewport(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, kept_.frame, nullptr, nullptr);  // opaque, pixel for pixel
    } else {
      SDL_SetRenderTarget(renderer_, nullptr);
      drawWhole(list, map, shown, width, height);
      kept_.holdsLast = false;
    }
    SDL_RenderPresent(renderer_);
    last_.list = list;
    last_.map = map;
    last_.shown = shown;
    last_.width = width;
    last_.height = height;
    last_.valid = true;
#ifndef __EMSCRIPTEN__
    if (sync_.fence) frames_.push_back(sync_.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
#endif
  }

  Picture renderToPicture(const DrawList& list, int width, int height, float originX, float originY,
                          float scale, Color background) override {
    if (width <= 0 || height <= 0) return {};
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
      log(std::string("cannot make a capture target: ") + SDL_GetError());
      return {};
    }
    drawInto(target, list, originX, originY, scale, width, height, background);
    Picture picture = Picture::blank(width, height);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), width * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (rc != 0) {
      log(std::string("cannot read pixels back: ") + SDL_GetError());
      return {};
    }
    if (background.a < 1) unpremultiply(picture);
    return picture;
  }

  TexturePtr renderToTexture(const DrawList& list, int width, int height, float originX, float originY, float scale,
                             float contentWidth, float contentHeight, Color background) override {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
      log(std::string("cannot make a drawing target: ") + SDL_GetError());
      return nullptr;
    }
    drawInto(target, list, originX, originY, scale, width, height, background);
    SDL_SetRenderTarget(renderer_, nullptr);
    auto texture = Texture::drawnOnCard(width, height, contentWidth, contentHeight);
    own(*texture, target);
    return texture;
  }

  void readPixelsLater(TexturePtr texture, std::function<void(Picture)> done) override {
    PendingRead read{std::move(texture), std::move(done)};
#ifndef __EMSCRIPTEN__
    // Everything sent so far, the drawing included, is behind this fence.
    SDL_RenderFlush(renderer_);
    if (sync_.fence) read.drawn = sync_.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
    reads_.push_back(std::move(read));
  }

  std::size_t deliverPixels(bool wait) override {
    // A `done` may ask for another read: take the list first.
    std::deque<PendingRead> due;
    for (auto it = reads_.begin(); it != reads_.end();) {
      if (wait || isDrawn(*it)) {
        due.push_back(std::move(*it));
        it = reads_.erase(it);
      } else {
        ++it;
      }
    }
    for (PendingRead& read : due) {
      forgetFence(read);
      Picture pixels = readDrawing(read.texture.get());
      read.done(std::move(pixels));
    }
    return reads_.size();
  }

  Picture shownFrame() override {
    if (!kept_.holdsLast) return {};
    int width = 0, height = 0;
    SDL_QueryTexture(kept_.frame, nullptr, nullptr, &width, &height);
    Picture picture = Picture::blank(width, height);
    SDL_SetRenderTarget(renderer_, kept_.frame);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), width * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
      log(std::string("cannot read the kept frame back: ") + SDL_GetError());
      return {};
    }
    return picture;
  }

  bool upload(const Texture& texture) override { return textureOf(texture) != nullptr; }
  bool isUploaded(const Texture& texture) const override {
    return texture.backendOwner == id_ && texture.backendHandle;
  }

  std::size_t uploadedCount() const override { return *uploaded_; }

  int pixelWidth() const override { return outputSize().first; }
  int pixelHeight() const override { return outputSize().second; }
  void setSize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }
  void setFullscreen(bool on) override {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
  }
  bool isFullscreen() const override { return fullscreen_; }
  unsigned windowId() const override { return SDL_GetWindowID(window_); }
  std::string driverName() const override { return driver_; }
  bool presentsInStep() const override { return inStep_; }

 private:
  void setIcon(const Picture& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      log(std::string("cannot make the window's icon: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
  }

  // True when the window's display says how often it refreshes and that is at most `hz` (a display
  // that does not say, such as a virtual one, gets no vsync).
  bool refreshesAtMost(double hz) const {
    if (hz <= 0) return false;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate > 0 && mode.refresh_rate <= hz;
  }

  // Software OpenGL queues the frames it has not drawn yet (up to 64), each holding its binned
  // triangles and a reference to every texture it samples, and keeps a queued frame's memory
  // until it reuses that slot: frames sent faster than it draws them (a loaded machine, a
  // benchmark stepping unpaced) kept tens of MB of old frames, and the textures of scenes long
  // gone, in the heap, and a tap could wait behind a second of queued frames. Before a frame is
  // sent, the ones before it are waited for until at most `keep` are still being drawn; at 60
  // frames a second they have long been drawn, so the wait is free.
  void waitForFramesInFlight([[maybe_unused]] std::size_t keep) {
#ifndef __EMSCRIPTEN__
    constexpr GLuint64 oneSecond = 1'000'000'000;
    while (frames_.size() > keep) {
      sync_.wait(frames_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, oneSecond);
      sync_.remove(frames_.front());
      frames_.pop_front();
    }
#endif
  }

  std::pair<int, int> outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
  }

  // Drawings on the card: blending over a transparent target leaves colour premultiplied by
  // coverage (the picture format, `unpremultiply`, is straight alpha).

  // Makes `target` the render target, cleared to `background`, and sends the list into it.
  void drawInto(SDL_Texture* target, const DrawList& list, float originX, float originY, float scale, int width,
                int height, Color background) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b),
                           toByte(background.a));
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    submit(list, {originX, originY, scale, width, height}, std::nullopt);
  }

  // A premultiplied texture over premultiplied (or opaque) colour.
  static SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  }

  // A drawing's texels are premultiplied, and the card multiplies them by the vertex colour: that
  // colour is premultiplied too, so that a page seen through paper or an image faded out blends
  // as a straight picture would. (Each object's triangles have vertices of their own.)
  void premultiplyColoursOfDrawings(const DrawList& list) {
    const auto& indices = list.indices();
    bool any = false;
    for (const DrawBatch& batch : list.batches()) {
      if (!batch.texture || !batch.texture->isDrawnOnCard()) continue;
      if (!any) premultiplied_.assign(vertices_.size(), false);
      any = true;
      for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const std::uint32_t v = indices[i];
        if (v >= vertices_.size() || premultiplied_[v]) continue;
        premultiplied_[v] = true;
        SDL_Color& c = vertices_[v].color;
        c.r = static_cast<Uint8>((c.r * c.a + 127) / 255);
        c.g = static_cast<Uint8>((c.g * c.a + 127) / 255);
        c.b = static_cast<Uint8>((c.b * c.a + 127) / 255);
      }
    }
  }

  // How a batch blends: opaque ones not at all, drawings on the card premultiplied.
  static SDL_BlendMode blendOf(const DrawList& list, const DrawBatch& batch) {
    if (drawsOpaquely(list, batch)) return SDL_BLENDMODE_NONE;
    if (batch.texture && batch.texture->isDrawnOnCard()) return premultipliedBlend();
    return SDL_BLENDMODE_BLEND;
  }

  struct PendingRead {
    TexturePtr texture;
    std::function<void(Picture)> done;
#ifndef __EMSCRIPTEN__
    GLsync drawn = nullptr;
#endif
  };

  // True when the card has finished what was sent before the read was asked for (without a fence:
  // at the next delivery, a frame later).
  bool isDrawn([[maybe_unused]] const PendingRead& read) const {
#ifndef __EMSCRIPTEN__
    if (read.drawn) {
      const GLenum status = sync_.wait(read.drawn, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
      return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED || status == GL_WAIT_FAILED;
    }
#endif
    return true;
  }

  void forgetFence([[maybe_unused]] PendingRead& read) {
#ifndef __EMSCRIPTEN__
    if (read.drawn) sync_.remove(read.drawn);
    read.drawn = nullptr;
#endif
  }

  // The pixels of a drawing of this renderer, straight alpha. Read from the texture itself where
  // the driver allows: making it the render target again would have the software rasteriser
  // finish every frame queued since first.
  Picture readDrawing(const Texture* texture) {
    if (!texture || !texture->isDrawnOnCard() || !isUploaded(*texture)) {
      log("cannot read pixels back: not a drawing of this renderer");
      return {};
    }
    auto* t = static_cast<SDL_Texture*>(texture->backendHandle.get());
    Picture picture = Picture::blank(texture->pixelWidth(), texture->pixelHeight());
    bool read = false;
#ifndef __EMSCRIPTEN__
    if (gl_.getTexImage && gl_.pixelStore) {
      SDL_RenderFlush(renderer_);
      float w = 0, h = 0;
      if (SDL_GL_BindTexture(t, &w, &h) == 0) {
        if (w == 1.f && h == 1.f) {  // a whole GL_TEXTURE_2D (not a rectangle, nor padded)
          gl_.pixelStore(GL_PACK_ALIGNMENT, 4);
          gl_.pixelStore(GL_PACK_ROW_LENGTH, 0);
          gl_.getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
          read = true;
        }
        SDL_GL_UnbindTexture(t);
      }
    }
#endif
    if (!read) {
      SDL_SetRenderTarget(renderer_, t);
      const int rc =
          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4);
      SDL_SetRenderTarget(renderer_, nullptr);
      if (rc != 0) {
        log(std::string("cannot read pixels back: ") + SDL_GetError());
        return {};
      }
    }
    unpremultiply(picture);
    return picture;
  }

  // Hands an SDL texture to `texture`'s upload slot, freed with it (while the renderer exists).
  void own(const Texture& texture, SDL_Texture* t) {
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<std::size_t> uploaded = uploaded_;
    ++*uploaded;
    texture.backendHandle = std::shared_ptr<void>(t, [alive, uploaded](void* p) {
      --*uploaded;
      if (auto a = alive.lock(); a && *a) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
    texture.backendOwner = id_;
  }

  SDL_Texture* textureOf(const Texture& texture) {
    if (isUploaded(texture))
      return static_cast<SDL_Texture*>(texture.backendHandle.get());
    const Picture& pixels = texture.pixels();
    if (pixels.isEmpty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    if (!t) {
      log(std::string("cannot upload texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    own(texture, t);  // textures die with the renderer
    texture.releasePixelsIfReloadable();
    return t;
  }

  // Share of the shown area that the boxes cover.
  static float changedShare(const std::vector<PixelBox>& boxes, const PixelMapping& map) {
    long area = 0;
    for (const PixelBox& box : boxes) area += box.area();
    return static_cast<float>(area) / std::max(1.f, static_cast<float>(map.width) * map.height);
  }

  // A texture of the window's size that holds its picture between frames: a frame whose changes
  // are small draws into it only the boxes around them, then copies it to the window in one
  // opaque pass. False when the back end gives no such texture (frames are drawn straight to the
  // window, whole).
  bool keepFrame(int width, int height) {
    if (kept_.frame && kept_.width == width && kept_.height == height) return true;
    if (kept_.failed || width <= 0 || height <= 0) return false;
    if (kept_.frame) SDL_DestroyTexture(kept_.frame);
    kept_.frame = nullptr;
    kept_.holdsLast = false;
    kept_.frame = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!kept_.frame) {
      log(std::string("cannot keep frames (each is drawn whole): ") + SDL_GetError());
      kept_.failed = true;
      return false;
    }
    SDL_SetTextureBlendMode(kept_.frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_.frame, SDL_ScaleModeNearest);
    kept_.width = width;
    kept_.height = height;
    return true;
  }

  // Brings the kept frame, which holds the last frame, up to `list`: only the changed boxes.
  void drawBoxes(const DrawList& list, const PixelMapping& map, const SDL_Rect& shown,
                 const std::vector<PixelBox>& boxes) {
    SDL_RenderSetViewport(renderer_, &shown);
    for (const PixelBox& box : boxes) submit(list, map, box);
    SDL_RenderSetViewport(renderer_, nullptr);
  }

  // Draws the list over the whole target: the bars and what no opaque backdrop covers cleared.
  void drawWhole(const DrawList& list, const PixelMapping& map, const SDL_Rect& shown, int width, int height) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool bars = shown.x > 0 || shown.y > 0 || shown.w < width || shown.h < height;
    if (bars || !coversOpaquely(list, {0, 0, shown.w, shown.h}, map)) {
      SDL_SetRenderDrawColor(renderer_, toByte(clear_.r), toByte(clear_.g), toByte(clear_.b), toByte(clear_.a));
      SDL_RenderClear(renderer_);  // the whole target: the bars too
    }
    if (bars) SDL_RenderSetViewport(renderer_, &shown);
    submit(list, map, std::nullopt);
    SDL_RenderSetViewport(renderer_, nullptr);
  }

  // Draws the list with the mapping's transform, all of it or only what falls in `box` (pixels
  // of the viewport; cleared first unless the backdrop covers it). Runs that hide what is under
  // them are drawn without blending, which costs the rasteriser less for the same pixels.
  void submit(const DrawList& list, const PixelMapping& map, std::optional<PixelBox> box) {
    const auto& src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
      const Vertex& v = src[i];
      SDL_Vertex& o = vertices_[i];
      o.position = {(v.x - map.originX) * map.scale, (v.y - map.originY) * map.scale};
      o.color = {v.r, v.g, v.b, v.a};
      o.tex_coord = {v.u, v.v};
    }
    premultiplyColoursOfDrawings(list);
    if (box && !coversOpaquely(list, *box, map)) {
      const SDL_Rect r{box->x, box->y, box->w, box->h};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, toByte(clear_.r), toByte(clear_.g), toByte(clear_.b), toByte(clear_.a));
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderFillRect(renderer_, &r);
    }
    const int* indices = reinterpret_cast<const int*>(list.indices().data());
    bool clipped = false;
    for (const DrawBatch& batch : list.batches()) {
      PixelBox cut = pixelBoundsOf(list, batch, map);
      if (box) cut = PixelBox::intersect(cut, *box);
      if (cut.isEmpty()) continue;  // nothing of it shows
      if (box || batch.clip) {
        const SDL_Rect r{cut.x, cut.y, cut.w, cut.h};
        SDL_RenderSetClipRect(renderer_, &r);
        clipped = true;
      } else if (clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped = false;
      }
      SDL_Texture* texture = batch.texture ? textureOf(*batch.texture) : nullptr;
      if (batch.texture && !texture) continue;
      const SDL_BlendMode blend = blendOf(list, batch);
      // Untextured triangles blend with the renderer's draw mode, textured ones with the texture's.
      if (texture)
        SDL_SetTextureBlendMode(texture, blend);
      else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices + batch.firstIndex, static_cast<int>(batch.indexCount));
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  }

  std::uint64_t id_;
  std::shared_ptr<bool> alive_;
  // Textures on the card, counted by their deleters (which may outlive the renderer).
  std::shared_ptr<std::size_t> uploaded_ = std::make_shared<std::size_t>(0);
#ifndef __EMSCRIPTEN__
  // The context's fences (where it has them: desktop OpenGL 3.2 or GL_ARB_sync).
  struct {
    PFNGLFENCESYNCPROC fence = nullptr;
    PFNGLCLIENTWAITSYNCPROC wait = nullptr;
    PFNGLDELETESYNCPROC remove = nullptr;
  } sync_;
  // Frames sent and perhaps still being drawn (their fences), oldest first.
  std::deque<GLsync> frames_;
  // Reads of drawings straight from their textures (desktop OpenGL).
  using GetTexImageFn = void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLenum, void*);
  using PixelStoreFn = void(GLAPIENTRY*)(GLenum, GLint);
  struct {
    GetTexImageFn getTexImage = nullptr;
    PixelStoreFn pixelStore = nullptr;
  } gl_;
#endif
  // Reads of drawings asked for and not yet delivered, oldest first.
  std::deque<PendingRead> reads_;
  std::vector<bool> premultiplied_;  // scratch of premultiplyColoursOfDrawings
  // One frame drawn while the next is sent: the drawing threads and the event thread overlap.
  static constexpr std::size_t framesInFlight = 2;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool fullscreen_ = false;
  bool inStep_ = false;  // presents wait for the display's refresh
  Color clear_;
  std::string driver_;
  std::vector<SDL_Vertex> vertices_;
  // The last frame drawn: its list and the window's layout then.
  struct {
    bool valid = false;
    DrawList list;
    PixelMapping map;
    SDL_Rect shown{};
    int width = 0, height = 0;
  } last_;
  // The window's picture between frames (see `keepFrame`).
  struct {
    SDL_Texture* frame = nullptr;
    int width = 0, height = 0;
    bool holdsLast = false;  // the last frame was drawn into it (not straight to the window)
    bool failed = false;     // the back end gives no such texture: frames are drawn whole
  } kept_;
  // Drawing boxes into the kept frame and copying all of it to the window beats drawing the
  // window whole only while the boxes are small: with the software rasteriser the copy costs
  // about a third of a whole frame, and a box costs what its pixels cost in the whole frame.
  // (Four large pictures swinging over a backdrop, 68 % of the window, are drawn whole.)
  static constexpr float kKeptFrameWorthIt = 0.5f;
};

}  // namespace

VideoStartEnvironment::VideoStartEnvironment(const std::string& windowClass) {
  if (!windowClass.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
  }
  namedEmptyComposeTable_ = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
}

VideoStartEnvironment::~VideoStartEnvironment() {
  if (namedEmptyComposeTable_) unsetenv("XCOMPOSEFILE");
}

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
  auto renderer = std::make_unique<SdlRenderer>();
  if (!renderer->open(options)) return nullptr;
  return renderer;
}

}  // namespace engine
