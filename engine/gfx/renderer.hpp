#pragma once
// The renderer seam. The only implementation draws with SDL's renderer (SDL_RenderGeometry):
// OpenGL in a window, and the same code headless under SDL's offscreen video driver with Mesa's
// software OpenGL. Only the back-end .cpp files include SDL.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/draw_list.hpp"
#include "engine/gfx/letterbox.hpp"
#include "engine/gfx/texture.hpp"

namespace engine {

/// How to open the window (or the offscreen surface).
struct RendererOptions {
  std::string title{};  ///< the window's title, given by the app
  /// The window's class (the desktop matches it to the app's menu entry); empty: SDL's own.
  std::string windowClass{};
  Picture icon{};  ///< the window's icon (task bar, window list); empty: none
  int width = 1136, height = 640;  ///< pixels
  bool headless = false;           ///< true: SDL offscreen video driver, no visible window
  bool resizable = true;
  /// Presents in step with the display (no tearing, the wait asleep) when the display refreshes
  /// at most this often; 0: never. A faster display would halve a loop paced at a lower rate.
  double vsyncUpToHz = 0;
  Color clearColor{0, 0, 0, 1};
};

/// The settings SDL's video start reads from the environment: the window's class, and an empty
/// table of X11 compose sequences (nothing in the app takes typed text, and reading the table
/// costs some ten milliseconds of the first frame). Make one before any other thread of the
/// program starts, since a write can move the environment under a thread reading it (libjpeg
/// reads it in every decode), and end it once the renderer is open and those threads are idle:
/// the compose table is named for the start alone, so the programs the app opens never see it.
/// A person's own settings win.
class VideoStartEnvironment {
 public:
  explicit VideoStartEnvironment(const std::string& windowClass);
  ~VideoStartEnvironment();
  VideoStartEnvironment(const VideoStartEnvironment&) = delete;
  VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

 private:
  bool namedEmptyComposeTable_ = false;
};

/// Draws draw lists to a window or offscreen surface. Event thread only.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Opens the window (or offscreen surface) and its renderer; nullptr and a log line on failure.
  static std::unique_ptr<Renderer> create(const RendererOptions& options);

  /// Draws the list with the letterbox transform (the bars in the clear colour), and presents.
  /// At most two frames are in flight: the one before last is waited for first (a queue of
  /// undrawn frames holds their memory and the textures they show, and delays what a tap changes).
  virtual void drawFrame(const DrawList& list, const ScreenMetrics& screen) = 0;
  /// Draws a list offscreen into a picture of the given pixel size over `background`
  /// (transparent by default): content point (originX, originY) maps to pixel (0,0) and one
  /// content unit to `scale` pixels. Empty picture (and a log line) on failure.
  virtual Picture renderToPicture(const DrawList& list, int pixelWidth, int pixelHeight, float originX,
                                  float originY, float scale, Color background = {0, 0, 0, 0}) = 0;

  /// Draws a list offscreen into a new texture that stays on the graphics card, of the given pixel
  /// size and content size, over `background` (origin and scale as in `renderToPicture`). Nothing
  /// is read back and nothing waits for the drawing: the software rasteriser draws it on its own
  /// threads, before the frames that show it. The texture has no pixels in memory (see
  /// `Texture::isDrawnOnCard`; `readPixelsLater` gets them). nullptr (and a log line) on failure.
  virtual TexturePtr renderToTexture(const DrawList& list, int pixelWidth, int pixelHeight, float originX,
                                     float originY, float scale, float contentWidth, float contentHeight,
                                     Color background = {0, 0, 0, 0}) = 0;
  /// Asks for the pixels of a texture this renderer drew (straight alpha): `done` runs in a later
  /// `deliverPixels` once the drawing has finished, so that the read is a copy and holds up no
  /// frame. An empty picture (and a log line) when the texture is not one of this renderer's
  /// drawings or the read fails.
  virtual void readPixelsLater(TexturePtr texture, std::function<void(Picture)> done) = 0;
  /// Runs the `done` of every read whose drawing has finished; with `wait`, of every read asked
  /// for, waiting for the drawing. Returns how many are still to come.
  virtual std::size_t deliverPixels(bool wait) = 0;
  /// The window's pixels as the last frame left them, bars included: the back end keeps a copy
  /// of the window and redraws only what changed in it (see damage.hpp). Empty before the first
  /// frame, or when it keeps none (then each frame is drawn whole).
  virtual Picture shownFrame() { return {}; }

  /// Sends a texture to the graphics card now instead of at its first draw (a no-op when it is
  /// there already); false when it has no pixels or the upload failed (a log line).
  virtual bool upload(const Texture& texture) = 0;
  /// True when the texture has been sent to this renderer.
  virtual bool isUploaded(const Texture& texture) const = 0;
  /// Textures of this renderer on the graphics card now (each freed with its `Texture`).
  virtual std::size_t uploadedCount() const = 0;

  /// The drawable size in pixels (changes with resizes and fullscreen).
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  /// Resizes the window (or offscreen surface) to a pixel size.
  virtual void setSize(int width, int height) = 0;
  /// Switches between a window and desktop fullscreen.
  virtual void setFullscreen(bool on) = 0;
  virtual bool isFullscreen() const = 0;
  /// The SDL window id, for matching window events.
  virtual unsigned windowId() const = 0;
  /// Name of the SDL render driver in use ("opengl", ...).
  virtual std::string driverName() const = 0;
  /// True when a present waits for the display's refresh (see `vsyncUpToHz`).
  virtual bool presentsInStep() const { return false; }
};

}  // namespace engine
