#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/core/memory.hpp"
#include "engine/display/draw_context.hpp"
#include "engine/gfx/driver_warmup.hpp"
#include "engine/gfx/renderer.hpp"

namespace engine {
namespace {

Runtime*& currentRuntime() {
  static Runtime* runtime = nullptr;
  return runtime;
}

GroupPtr namedGroup(const char* name) {
  auto g = Group::create();
  g->name = name;
  g->anchorX = g->anchorY = 0;
  return g;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.randomSeed) {
  previous_ = currentRuntime();
  currentRuntime() = this;
  keepLargeBlocksApart();
  // Each run starts without an error handler; the app installs its own.
  setUnhandledErrorHandler({});
  // Written only when it changes: a second runtime of the same app (tests make two) must not
  // write it under the first one's decoding workers.
  if (!options_.assetRoot.empty() && assetRoot() != options_.assetRoot) setAssetRoot(options_.assetRoot);

  stage_ = namedGroup("stage");
  sceneLayer_ = namedGroup("scenes");
  overlayLayer_ = namedGroup("overlays");
  topGroup_ = namedGroup("top");
  stage_->insert(sceneLayer_);
  stage_->insert(overlayLayer_);
  stage_->insert(topGroup_);

  // Written before the first worker starts: the decoders read the environment.
  std::optional<VideoStartEnvironment> videoEnvironment;
  if (options_.mode != RuntimeMode::logic) videoEnvironment.emplace(options_.windowClass);
  // A window's first frame waits for the graphics driver to load: it loads beside SDL's start.
  std::optional<GraphicsDriverWarmUp> driverWarmUp;
  if (options_.mode == RuntimeMode::windowed) driverWarmUp.emplace();
  // Jobs call SDL (pictures, text), which keeps an error message per thread that only its own
  // threads give back: each worker hands its own back as it ends.
  background_ = std::make_unique<BackgroundJobs>(options_.backgroundThreads, releaseThreadState);
  decodeFirstPictures();
  input_ = std::make_unique<Input>(stage_);
  scenes_ = std::make_unique<SceneManager>(sceneLayer_, overlayLayer_, [this] {
    VisibleArea a = visibleArea();
    return Bounds{a.originX, a.originY, a.right(), a.bottom()};
  });

  if (options_.mode != RuntimeMode::logic) {
    RendererOptions ro;
    ro.title = options_.title;
    ro.windowClass = options_.windowClass;
    ro.icon = options_.windowIcon;
    ro.width = options_.windowWidth;
    ro.height = options_.windowHeight;
    ro.headless = options_.mode == RuntimeMode::headless;
    // In step with a display of the app's own rate (59.94 and 60 Hz for 60 fps); the loop's
    // own pacing then only ever sleeps a few microseconds past the display's refresh.
    if (options_.mode == RuntimeMode::windowed) ro.vsyncUpToHz = options_.framesPerSecond + 1;
    ro.clearColor = options_.clearColor;
    renderer_ = Renderer::create(ro);
    driverWarmUp.reset();
    if (!renderer_) {
      log("runtime: no renderer; running without pictures");
      options_.mode = RuntimeMode::logic;
    }
  }
  if (options_.mode == RuntimeMode::windowed) options_.renderEveryFrame = true;
  if (renderer_)
    updateMetrics(renderer_->pixelWidth(), renderer_->pixelHeight());
  else
    updateMetrics(options_.windowWidth, options_.windowHeight);
  // The first pictures have been decoding beside the renderer: they become cached textures.
  background_->waitIdle();
  background_->deliver();
  videoEnvironment.reset();  // the workers are idle
}

void Runtime::decodeFirstPictures() {
  // The scale the window will have unless the system gives it another size (then the scene
  // loads its pictures itself, as always).
  const double scale = computeLetterbox(options_.contentWidth, options_.contentHeight, options_.windowWidth,
                                        options_.windowHeight)
                           .scale;
  for (const auto& path : options_.firstPictures)
    background_->post([this, path, scale]() -> Delivery {
      auto decoded = std::make_shared<DecodedPicture>(decodePicture(path, scale));
      return [this, decoded] {
        // A missing or broken picture is for the scene's own loader to report.
        if (decoded->pixels.isEmpty()) return;
        if (auto texture = loadTexture(std::move(*decoded))) {
          queueUpload(texture);
          firstTextures_.push_back(std::move(texture));
        }
      };
    });
}

Runtime::~Runtime() {
  // Decodes still running finish and are discarded before anything they would reach goes.
  background_.reset();
  // Scenes and objects may hold textures of this renderer; drop the tree before it.
  scenes_.reset();
  input_.reset();
  stage_->removeAll();
  tweens_.cancelAll();
  timers_.cancelAll();
  renderer_.reset();
  setUnhandledErrorHandler({});
  if (currentRuntime() == this) currentRuntime() = previous_;
}

Runtime* Runtime::current() {
  return currentRuntime();
}

void Runtime::updateMetrics(int pixelWidth, int pixelHeight) {
  metrics_ = holdsArea_ ? fitHeldArea(heldArea_, pixelWidth, pixelHeight)
                        : computeLetterbox(options_.contentWidth, options_.contentHeight, pixelWidth, pixelHeight);
  setContentScale(metrics_.scale);
}

void Runtime::holdVisibleArea() {
  heldArea_ = metrics_;
  holdsArea_ = true;
}

VisibleArea Runtime::visibleArea() const {
  return {metrics_.originX, metrics_.originY, metrics_.visibleWidth, metrics_.visibleHeight};
}

void Runtime::resize(int pixelWidth, int pixelHeight) {
  redrawNeeded_ = true;
  if (renderer_) renderer_->setSize(pixelWidth, pixelHeight);
  updateMetrics(pixelWidth, pixelHeight);
  input_->dispatchResize({pixelWidth, pixelHeight});
}

Subscription Runtime::addCompletionPump(std::function<void()> pump) {
  auto alive = std::make_shared<bool>(true);
  pumps_.emplace_back(alive, std::move(pump));
  return Subscription(alive);
}

Subscription Runtime::afterFirstFrame(std::function<void()> work) {
  auto alive = std::make_shared<bool>(true);
  if (firstFrameShown_) {
    guarded(work);
    *alive = false;
  } else {
    afterFirstFrame_.emplace_back(alive, std::move(work));
  }
  return Subscription(alive);
}

Subscription Runtime::addSuspendListener(std::function<void(bool)> listener) {
  auto alive = std::make_shared<bool>(true);
  suspendListeners_.emplace_back(alive, std::move(listener));
  return Subscription(alive);
}

void Runtime::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  redrawNeeded_ = true;
  log(suspended ? "window hidden: paused" : "window shown: resumed");
  if (suspended) input_->cancelAllTouches(now_);
  auto listeners = suspendListeners_;
  // (No structured binding here: clang 14, the fuzzers' and the browser's compiler, cannot
  // capture one in a lambda.)
  for (auto& entry : listeners)
    if (*entry.first) guarded([&] { entry.second(suspended); });
  std::erase_if(suspendListeners_, [](const auto& l) { return !*l.first; });
}

void Runtime::step(double dtMs) {
  dtMs = std::max(0.0, dtMs);
  if (options_.mode == RuntimeMode::windowed) pollSdlEvents();
  if (suspended_) return;
  now_ += dtMs;
  ++frame_;
  // What completions and timers begin during this step starts at this step's time.
  timers_.setNow(now_);
  tweens_.setNow(now_);
  auto pumps = pumps_;
  for (auto& [alive, pump] : pumps)
    if (*alive) guarded(pump);
  std::erase_if(pumps_, [](const auto& p) { return !*p.first; });
  background_->deliver();
  timers_.update(now_);
  tweens_.update(now_);
  scenes_->update(now_);
  frames_.dispatch({now_, dtMs, frame_});
  // Objects removed during the step take their touch listeners (and what those hold) with them.
  input_->prune();
  uploadQueued(options_.uploadBudgetMs);
  render();
  if (renderer_) renderer_->deliverPixels(false);
  firstTextures_.clear();  // the first scene holds what it shows
  // Windowed, the first step may draw nothing (no scene yet): the first frame is the first drawn.
  if (!firstFrameShown_ && (framesDrawn_ > 0 || !renderer_ || !options_.renderEveryFrame)) {
    firstFrameShown_ = true;
    auto work = std::exchange(afterFirstFrame_, {});
    for (auto& [alive, run] : work)
      if (std::exchange(*alive, false)) guarded(run);
  }
  // The late return counts its steps once the scenes have stopped moving: a scene removed while
  // the next one slides in is freed when the slide ends.
  if (lateReturnIn_ > 0 && !scenes_->isTransitioning() && --lateReturnIn_ == 0) returnMemory_ = true;
  if (returnMemory_) {
    returnMemory_ = false;
    returnFreedMemory();
    ++memoryReturns_;
  }
}

void Runtime::queueUpload(TexturePtr texture) {
  if (renderer_ && texture) uploads_.push_back(texture);
}

bool Runtime::isUploaded(const Texture& texture) const {
  return !renderer_ || renderer_->isUploaded(texture);
}

void Runtime::finishUploads() {
  uploadQueued(-1);
}

void Runtime::uploadQueued(double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  while (!uploads_.empty()) {
    // A texture nobody holds any more needs no upload.
    if (auto texture = uploads_.front().lock()) renderer_->upload(*texture);
    uploads_.pop_front();
    const double spent =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (budgetMs >= 0 && spent >= budgetMs) break;
  }
}

void Runtime::advance(double ms) {
  const double frame = frameMs();
  double target = now_ + ms;
  while (!suspended_ && target - now_ > 1e-6) step(std::min(frame, target - now_));
}

void Runtime::render() {
  drawList_.clear();
  DrawContext context(drawList_);
  context.drawChild(*stage_);
  if (!renderer_ || !options_.renderEveryFrame) return;
  // A frame that would look like what the window shows already is not drawn again: nothing in it
  // is half a pixel or more from where the window shows it (the rasteriser's own rounding of an
  // edge to the pixel grid), and no colour changed. A still screen costs little, and so does a slow
  // sway: pictures swinging by a few tenths of a pixel a frame are drawn about every second
  // frame, never more than half a pixel behind. A resize, an uncovered window or a resume draws anew.
  constexpr float kUnseenPixels = 0.5f;
  if (!redrawNeeded_ && drawList_.sameAs(presented_, kUnseenPixels / metrics_.scale)) return;
  renderer_->drawFrame(drawList_, metrics_);
  presented_ = drawList_;
  redrawNeeded_ = false;
  ++framesDrawn_;
  if (options_.logPresents) {
    std::string scene = scenes_->currentSceneName();
    if (framesDrawn_ == 1 || scene != lastPresentedScene_) log("presented: " + scene);
    lastPresentedScene_ = std::move(scene);
  }
}

bool Runtime::touch(TouchPhase phase, float x, float y, TouchId id) {
  return input_->dispatchTouch(phase, x, y, id, now_);
}

bool Runtime::touchAtPixel(TouchPhase phase, float px, float py, TouchId id) {
  auto dropped = std::find(droppedTouches_.begin(), droppedTouches_.end(), id);
  if (phase == TouchPhase::began) {
    if (dropped != droppedTouches_.end()) droppedTouches_.erase(dropped);
    if (!metrics_.showsPixel(px, py)) {
      droppedTouches_.push_back(id);
      return false;
    }
  } else if (dropped != droppedTouches_.end()) {
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) droppedTouches_.erase(dropped);
    return false;
  }
  return touch(phase, metrics_.toContentX(px), metrics_.toContentY(py), id);
}

void Runtime::tap(float x, float y, TouchId id) {
  touch(TouchPhase::began, x, y, id);
  touch(TouchPhase::ended, x, y, id);
}

bool Runtime::key(const std::string& keyName, KeyPhase phase) {
  return input_->dispatchKey({keyName, phase});
}

void Runtime::pressKey(const std::string& keyName) {
  key(keyName, KeyPhase::down);
  key(keyName, KeyPhase::up);
}

DisplayObjectPtr Runtime::findByName(std::string_view name) const {
  return stage_->findByName(name);
}

Picture Runtime::screenshot() {
  if (!renderer_) return {};
  DrawList list;
  DrawContext context(list);
  context.drawChild(*stage_);
  Picture shown = renderer_->renderToPicture(list, metrics_.shownPixelWidth(), metrics_.shownPixelHeight(),
                                             metrics_.originX, metrics_.originY, metrics_.scale,
                                             options_.clearColor);
  if (shown.isEmpty() || (metrics_.barX == 0 && metrics_.barY == 0)) return shown;
  // The window as it looks: the shown area between bars of the clear colour.
  Picture window = Picture::blank(metrics_.pixelWidth, metrics_.pixelHeight);
  const std::uint8_t bar[4] = {static_cast<std::uint8_t>(std::lround(options_.clearColor.r * 255)),
                               static_cast<std::uint8_t>(std::lround(options_.clearColor.g * 255)),
                               static_cast<std::uint8_t>(std::lround(options_.clearColor.b * 255)),
                               static_cast<std::uint8_t>(std::lround(options_.clearColor.a * 255))};
  for (std::size_t i = 0; i + 3 < window.rgba.size(); i += 4) std::copy(bar, bar + 4, &window.rgba[i]);
  for (int row = 0; row < shown.height; ++row)
    std::copy_n(&shown.rgba[static_cast<std::size_t>(row) * shown.width * 4], shown.width * 4,
                &window.rgba[(static_cast<std::size_t>(row + metrics_.barY) * window.width + metrics_.barX) * 4]);
  return window;
}

bool Runtime::saveScreenshot(const std::filesystem::path& file) {
  Picture picture = screenshot();
  if (picture.isEmpty()) {
    log("screenshot: nothing rendered (no renderer)");
    return false;
  }
  return savePng(picture, file);
}

Bounds Runtime::captureBox(const DisplayObject& object, const CaptureOptions& options) const {
  Bounds box = object.contentBounds();
  if (options.visibleAreaOnly) {
    VisibleArea a = visibleArea();
    box = Bounds::intersect(box, {a.originX, a.originY, a.right(), a.bottom()});
  }
  return box;
}

std::optional<Runtime::CaptureDrawing> Runtime::drawForCapture(const DisplayObject& object,
                                                                const CaptureOptions& options) const {
  CaptureDrawing drawing;
  drawing.box = captureBox(object, options);
  if (drawing.box.isEmpty()) return std::nullopt;
  drawing.pixelsPerUnit = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : metrics_.scale;
  drawing.width = std::max(1, static_cast<int>(std::ceil(drawing.box.width() * drawing.pixelsPerUnit)));
  drawing.height = std::max(1, static_cast<int>(std::ceil(drawing.box.height() * drawing.pixelsPerUnit)));
  DrawContext context(drawing.list, object.contentTransform());
  object.draw(context);
  return drawing;
}

Picture Runtime::capture(const DisplayObject& object, CaptureOptions options) {
  if (!renderer_) return {};
  const auto d = drawForCapture(object, options);
  if (!d) return {};
  return renderer_->renderToPicture(d->list, d->width, d->height, d->box.xMin, d->box.yMin, d->pixelsPerUnit);
}

TexturePtr Runtime::captureTexture(const DisplayObject& object, CaptureOptions options) {
  if (!renderer_) return nullptr;
  const auto d = drawForCapture(object, options);
  if (!d) return nullptr;
  return renderer_->renderToTexture(d->list, d->width, d->height, d->box.xMin, d->box.yMin, d->pixelsPerUnit,
                                    d->box.width(), d->box.height());
}

void Runtime::readPixelsLater(TexturePtr texture, std::function<void(Picture)> done) {
  if (!renderer_ || !done) return;
  renderer_->readPixelsLater(std::move(texture), [done = std::move(done)](Picture pixels) {
    guarded([&] { done(std::move(pixels)); });
  });
}

void Runtime::finishPixelReads() {
  if (renderer_) renderer_->deliverPixels(true);
}

ImagePtr Runtime::captureImage(const DisplayObject& object, CaptureOptions options) {
  const Bounds box = captureBox(object, options);
  const float w = box.isEmpty() ? 0.0f : box.width(), h = box.isEmpty() ? 0.0f : box.height();
  Picture picture = capture(object, options);
  if (picture.isEmpty()) return Image::create(TexturePtr{}, w, h);
  // The picture has the screen's pixel density; the image shows it at the captured content size.
  return Image::create(makeTexture(std::move(picture), w, h), w, h);
}

bool Runtime::saveCapture(const DisplayObject& object, const std::filesystem::path& file,
                          CaptureOptions options) {
  Picture picture = capture(object, options);
  if (picture.isEmpty()) {
    log("capture: nothing to write to " + file.string());
    return false;
  }
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".jpg" || ext == ".jpeg") return saveJpeg(picture, file);
  return savePng(picture, file);
}

}  // namespace engine
