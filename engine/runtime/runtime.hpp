#pragma once
// The runtime: one event thread, one clock. Runtime::step(dt) runs, in order: input events →
// audio completion pumps → due timers → tweens (and scene transitions) → per-frame listeners →
// render. The windowed program steps by the monotonic clock at 60 fps; tests step by exact
// amounts with advance(ms).

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/background.hpp"
#include "engine/core/random.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/draw_list.hpp"
#include "engine/gfx/letterbox.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/frames.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tweens.hpp"

namespace engine {

class Renderer;

/// How the runtime shows its frames.
enum class RuntimeMode {
  logic,     ///< no renderer: the draw list is built each frame but not submitted (logic tests)
  headless,  ///< SDL offscreen video + software OpenGL: real pixels without a window (screenshots)
  windowed,  ///< a real, resizable window
};

/// Start-up options (designated initialisers: `Runtime rt({.mode = RuntimeMode::headless})`).
struct RuntimeOptions {
  RuntimeMode mode = RuntimeMode::logic;
  float contentWidth = 960, contentHeight = 640;  ///< the content area, landscape
  int windowWidth = 1136, windowHeight = 640;     ///< pixels (the screen in logic mode)
  double framesPerSecond = 60;
  std::string title{};  ///< the window's title, given by the app
  std::string windowClass{};  ///< the window's class, as the app's desktop entry names it
  Picture windowIcon{};       ///< the window's icon (empty: none)
  std::filesystem::path assetRoot{};  ///< resource folder (empty: leave the current one)
  std::uint64_t randomSeed = 1;
  /// Submit every frame to the renderer (windowed: always; headless: only when asked, since
  /// screenshots and captures render on demand anyway).
  bool renderEveryFrame = false;
  Color clearColor{0, 0, 0, 1};  ///< what shows where nothing is drawn
  int backgroundThreads = 2;     ///< workers that decode assets ahead (see `background()`)
  /// Wall-clock ms a step may spend sending queued textures to the graphics card (at least one
  /// texture a step goes whatever its size).
  double uploadBudgetMs = 4;
  /// Asset paths of the pictures the first scene shows: decoded on the workers while the window
  /// and its renderer are being made (which takes a while), for the window's first content scale,
  /// and held in the texture cache until the first step has ended.
  std::vector<std::string> firstPictures{};
  /// Logs `presented: SCENE` when the first frame reaches the window and when the first frame
  /// with a new current scene does, so that start-up can be timed from outside the program.
  bool logPresents = false;
};

/// The visible screen in content units (the screen frame's raw values).
struct VisibleArea {
  float originX = 0, originY = 0;   ///< content coords of the screen's top-left (leftX, topY)
  float width = 960, height = 640;  ///< visible width and height (physicalWidth, physicalHeight)
  float right() const { return originX + width; }
  float bottom() const { return originY + height; }
};

/// Safe-area insets in content units (zero on desktop; settable in tests).
struct SafeInsets {
  float top = 0, left = 0, bottom = 0, right = 0;
};

/// Options of a capture of a group.
struct CaptureOptions {
  bool visibleAreaOnly = false;  ///< true: only what lies on screen; false: the group's full bounds
  float pixelsPerUnit = 0;       ///< 0: the screen's content scale
};

/// The engine of one app run. Event thread only. Not copyable.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime most recently made and still alive (the app's services reach it through this).
  static Runtime* current();

  // The rooms.
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  FrameListeners& frames() { return frames_; }
  Input& input() { return *input_; }
  SceneManager& scenes() { return *scenes_; }
  Random& random() { return random_; }
  /// Workers for decoding ahead; their deliveries run in every step right after input.
  BackgroundJobs& background() { return *background_; }

  // The stage: root → scene layer → overlay layer → top group (above all scenes and overlays).
  const GroupPtr& stage() const { return stage_; }
  const GroupPtr& sceneLayer() const { return sceneLayer_; }
  const GroupPtr& overlayLayer() const { return overlayLayer_; }
  const GroupPtr& topGroup() const { return topGroup_; }

  /// Runs one frame of `dtMs` in the fixed order (see the top of this file).
  void step(double dtMs);
  /// Steps whole frames of 1000/fps ms (the last one shorter when ms is not a multiple).
  void advance(double ms);
  /// Milliseconds since launch on the runtime's clock.
  double elapsedMs() const { return now_; }
  /// Frames stepped so far.
  long frameCount() const { return frame_; }
  /// Frames drawn to the window so far (a frame that would draw what the window already shows
  /// is skipped).
  long framesDrawn() const { return framesDrawn_; }
  /// Length of one frame in ms (1000 / fps).
  double frameMs() const { return 1000.0 / options_.framesPerSecond; }

  /// Adds a function run every step after input and before timers (the mixer's completion
  /// events are delivered from here, on the event thread).
  Subscription addCompletionPump(std::function<void()> pump);
  /// Runs `work` once, right after the first frame has reached the window (at the end of the step
  /// that drew it), so that what can wait does not share the machine with the first frame; without
  /// a window (logic, headless) at the end of the first step; at once when that has happened. A
  /// window hidden from the start holds it until it is shown. Removing the subscription first
  /// cancels it.
  Subscription afterFirstFrame(std::function<void()> work);
  /// True once the first frame has been shown (or, without a window, the first step has ended).
  bool firstFrameShown() const { return firstFrameShown_; }

  // Textures sent ahead.
  /// Queues a texture to be sent to the graphics card over the next steps, a few ms of uploads a
  /// step (before the draw), so that its first draw does not stall. Nothing without a renderer.
  void queueUpload(TexturePtr texture);
  /// True when the texture can be drawn without an upload: sent already, or no renderer.
  bool isUploaded(const Texture& texture) const;
  /// Sends every queued texture now (tests and the headless harness).
  void finishUploads();
  /// Gives freed memory back to the system at the end of this step, once what was let go during
  /// it (a removed scene) has been freed, and again `kLateReturnSteps` steps after the scenes'
  /// transition has ended: much of what a scene held (its textures on the graphics card among
  /// them) goes only once the frames that drew it are done and the slide is over.
  void returnFreedMemoryAfterStep() {
    returnMemory_ = true;
    lateReturnIn_ = kLateReturnSteps;
  }
  static constexpr int kLateReturnSteps = 30;
  /// How often freed memory has been given back so far (tests).
  long memoryReturns() const { return memoryReturns_; }

  // Screen geometry.
  const ScreenMetrics& screen() const { return metrics_; }
  VisibleArea visibleArea() const;
  SafeInsets safeInsets() const { return insets_; }
  void setSafeInsets(SafeInsets insets) { insets_ = insets; }
  /// Changes the window (or the simulated screen) to a pixel size and sends a resize event.
  void resize(int pixelWidth, int pixelHeight);
  /// From now on the visible area stays what it is (the app lays itself out for it once): later
  /// window sizes show that area scaled uniformly and centred, with bars where the window's shape
  /// differs. Touches that begin on a bar reach nothing.
  void holdVisibleArea();
  bool holdsVisibleArea() const { return holdsArea_; }

  // Injection in content units (tests and tours); delivered at once, as if between frames.
  bool touch(TouchPhase phase, float x, float y, TouchId id = 0);
  /// "began" then "ended" at one point (no time passes).
  void tap(float x, float y, TouchId id = 0);
  /// A touch at a window pixel (how the window's mouse and fingers arrive), mapped through the
  /// letterbox. A touch that begins on a bar is dropped together with its later phases.
  bool touchAtPixel(TouchPhase phase, float px, float py, TouchId id = 0);
  /// A key press: "down" then "up" (or one phase).
  bool key(const std::string& keyName, KeyPhase phase);
  void pressKey(const std::string& keyName);
  /// The first object named `name` on the stage, or nullptr.
  DisplayObjectPtr findByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> find(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(findByName(name));
  }

  // Pictures.
  /// The draw list of the last frame (built in every mode).
  const DrawList& lastDrawList() const { return drawList_; }
  /// Renders the stage now and returns the screen's pixels (empty in logic mode).
  Picture screenshot();
  /// Renders the stage and writes a PNG; false (and a log line) in logic mode or on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  /// Draws a group alone on a transparent background: its full content bounds (also what lies
  /// off screen) or only the visible area. Empty in logic mode.
  Picture capture(const DisplayObject& object, CaptureOptions options = {});
  /// The same as a new image (not placed anywhere, at 0, 0) of the captured box's content size,
  /// sharp on dense screens. Logic mode: an image of that size without a picture.
  ImagePtr captureImage(const DisplayObject& object, CaptureOptions options = {});
  /// Draws a group into a texture that stays on the graphics card, of the captured box's content
  /// size, without waiting for the drawing: the frame that asks is not held up by the software
  /// rasteriser, and the texture can be shown at once. It has no pixels in memory
  /// (`readPixelsLater` gets them). nullptr in logic mode or for an empty box.
  TexturePtr captureTexture(const DisplayObject& object, CaptureOptions options = {});
  /// The pixels of a texture from `captureTexture`: `done` runs on the event thread at the end of
  /// a later step, once the drawing has finished (an empty picture, and a log line, when the read
  /// fails). Never runs in logic mode.
  void readPixelsLater(TexturePtr texture, std::function<void(Picture)> done);
  /// Runs the `done` of every read asked for now, waiting for the drawings (tests, leaving).
  void finishPixelReads();
  /// The same written as PNG (or JPEG for a ".jpg"/".jpeg" name).
  bool saveCapture(const DisplayObject& object, const std::filesystem::path& file,
                   CaptureOptions options = {});
  /// The renderer, or nullptr in logic mode.
  Renderer* renderer() { return renderer_.get(); }

  // The windowed program.
  /// Steps by the monotonic clock at the frame rate, reading SDL events, until quit is asked or
  /// the window closes. F11 toggles fullscreen. Returns the exit code.
  int run();
  /// Ends run() after the current frame (the app's exit request).
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Minimised or hidden.
  /// True while the window is minimised or hidden (run() then sleeps until it shows again).
  bool isSuspended() const { return suspended_; }
  /// Suspends or resumes, as minimising and restoring the window do; listeners hear each change
  /// once. While suspended nothing moves: step() and advance() leave the clock, timers, tweens,
  /// transitions and frames where they are, touches held are cancelled and nothing is drawn.
  void setSuspended(bool suspended);
  /// Runs `listener` with the new state on each change (the audio pauses its device there).
  Subscription addSuspendListener(std::function<void(bool suspended)> listener);

 private:
  void render();
  void uploadQueued(double budgetMs);
  /// The content box a capture covers.
  Bounds captureBox(const DisplayObject& object, const CaptureOptions& options) const;
  /// What a capture draws: the object's draw list and the pixel size of its box (nothing when the
  /// box is empty).
  struct CaptureDrawing {
    Bounds box;
    float pixelsPerUnit = 1;
    int width = 0, height = 0;
    DrawList list;
  };
  std::optional<CaptureDrawing> drawForCapture(const DisplayObject& object, const CaptureOptions& options) const;
  // Posts the decodes of options_.firstPictures (from the constructor, before the renderer).
  void decodeFirstPictures();
  void updateMetrics(int pixelWidth, int pixelHeight);
  void pollSdlEvents();
  /// Gives back what SDL keeps for the calling thread (run by each background worker as it ends).
  static void releaseThreadState();

  RuntimeOptions options_;
  GroupPtr stage_, sceneLayer_, overlayLayer_, topGroup_;
  Timers timers_;
  Tweens tweens_;
  FrameListeners frames_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SceneManager> scenes_;
  Random random_;
  std::unique_ptr<Renderer> renderer_;
  DrawList drawList_;
  ScreenMetrics metrics_;
  SafeInsets insets_;
  std::vector<std::pair<std::shared_ptr<bool>, std::function<void()>>> pumps_;
  std::deque<std::weak_ptr<const Texture>> uploads_;
  std::unique_ptr<BackgroundJobs> background_;
  std::vector<std::pair<std::shared_ptr<bool>, std::function<void(bool)>>> suspendListeners_;
  bool holdsArea_ = false;
  ScreenMetrics heldArea_;
  std::vector<TouchId> droppedTouches_;  // began on a bar: their later phases go nowhere
  bool suspended_ = false;
  DrawList presented_;        // what the window shows
  bool redrawNeeded_ = true;  // the window lost what it showed (resized, uncovered, resumed)
  long framesDrawn_ = 0;
  std::string lastPresentedScene_;  // for logPresents
  std::vector<TexturePtr> firstTextures_;  // options_.firstPictures, until the first step ends
  bool firstFrameShown_ = false;
  std::vector<std::pair<std::shared_ptr<bool>, std::function<void()>>> afterFirstFrame_;
  double now_ = 0;
  long frame_ = 0;
  bool quitRequested_ = false;
  bool returnMemory_ = false;
  int lateReturnIn_ = 0;  // steps until the second return of a removed scene's memory (0: none)
  long memoryReturns_ = 0;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
