#include "app/scenes/menuScene.hpp"

#include "app/config.hpp"
#include "app/context.hpp"
#include "app/scenes/menuLook.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/sheet.hpp"

namespace app {

using engine::ScenePhase;
using engine::TouchEvent;
using engine::TouchPhase;

namespace {

constexpr const char* kMenuSheet = "menu/images/menu.png";
constexpr const char* kParentSheet = "images/parent.png";
constexpr const char* kBackground = "menu/images/bg.jpg";
constexpr const char* kButtonPressSound = "menu/sfx/button-press.mp3";
constexpr const char* kButtonReleaseSound = "menu/sfx/button-release.mp3";
constexpr const char* kSceneSound = "menu/sfx/start.mp3";
constexpr int kSantaVoices = 9;

std::string signSoundPath(int index) {
  return "menu/sfx/" + std::to_string(index + 1) + ".mp3";
}

std::string santaVoicePath(int number) {
  return "menu/voice/santa-" + std::to_string(number) + ".mp3";
}

}  // namespace

sceneAssets menuScene::preloadList() {
  sceneAssets assets{.pictures = {kMenuSheet, kParentSheet, kBackground},
                     .sounds = {kButtonPressSound, kButtonReleaseSound, kSceneSound}};
  for (int i = 0; i < menuSigns::signCount; ++i) assets.sounds.push_back(signSoundPath(i));
  for (int i = 1; i <= kSantaVoices; ++i) assets.sounds.push_back(santaVoicePath(i));
  return assets;
}

std::vector<std::string> menuScene::slideInPictures() {
  return {kBackground};
}

menuScene::menuScene(AppContext& context)
    : context_(context), physics_(context.runtime.frames()), signs_(context, physics_, view()) {
  // The world exists from the start but runs only while the menu is shown.
  physics_.pause();
}

menuScene::~menuScene() {
  touchEnableTimer_.cancel();
  songTimer_.cancel();
  backPressTimer_.cancel();
}

std::string menuScene::songSceneName(int index) {
  return "song" + std::to_string(index + 1) + "Scene";
}

void menuScene::create(const engine::SceneEvent&) {
  AppContext& ctx = context_;
  auto& g = ctx.globals;
  auto& state = ctx.state;

  // 1. The sheets every later scene shares.
  state.parentSheet = engine::NamedSheet::load(kParentSheet);
  g.menuSheet = engine::NamedSheet::load(kMenuSheet);

  // 2. The shared button, scene and ding sounds.
  auto file = [&](const char* relative) { return ctx.folders.resourcePath(relative).string(); };
  state.buttonPressSound = ctx.mixer.loadSound(file(kButtonPressSound));
  state.buttonReleaseSound = ctx.mixer.loadSound(file(kButtonReleaseSound));
  state.sceneSound = ctx.mixer.loadSound(file(kSceneSound));
  state.dingSound = ctx.mixer.openStream(file("menu/sfx/ding.mp3"));

  // 3. The background, 4. the signs, 5. the Parents button, 6. the gate, 7. the loading text.
  auto bg = ctx.gui.loadBackgroundLandscape({.path = kBackground});
  bg->name = "menuBackground";
  bg->x = g.halfW;
  bg->y = g.halfH;
  background_ = bg;
  signs_.load();
  makeParentsButton();
  makeGate();
  loadingText = makeLoadingText();
  loadingText->name = "menuLoadingText";
  loadingText->x = g.halfW;
  loadingText->y = g.halfH + 30;
  loadingText->alpha = 0;

  // 8. Bottom to top: background, sign 4 … sign 1, Parents button, loading text.
  view()->insert(bg);
  for (int i = menuSigns::signCount - 1; i >= 0; --i)
    view()->insert(signs_.signs[static_cast<std::size_t>(i)].sprite);
  view()->insert(parentsButton);
  view()->insert(loadingText);

  // 9. The menu's own sounds and the voices songs 2 and 4 use.
  loadSounds();
}

void menuScene::loadSounds() {
  AppContext& ctx = context_;
  auto file = [&](const std::string& relative) { return ctx.folders.resourcePath(relative).string(); };
  for (int i = 0; i < menuSigns::signCount; ++i)
    signSounds_[static_cast<std::size_t>(i)] =
        ctx.mixer.loadSound(file(signSoundPath(i)));
  fallSound_ = ctx.mixer.openStream(file("menu/sfx/fall.mp3"));
  music_ = ctx.mixer.openStream(file("menu/music/main.mp3"));
  ctx.state.santaSounds.clear();
  for (int i = 1; i <= kSantaVoices; ++i) ctx.state.santaSounds.push_back(ctx.mixer.loadSound(file(santaVoicePath(i))));
}

void menuScene::makeParentsButton() {
  AppContext& ctx = context_;
  auto& g = ctx.globals;
  parentsButton = engine::widgets::Button::create(
      ctx.runtime.input(),
      {.id = "parentsButton",
       .width = 110,
       .height = 38.5f,
       .cornerRadius = 5.5f,
       .strokeWidth = 2.2f,
       .colours = {.label = {1, 1, 1, 1}, .fill = {1, 0, 0, 1}, .stroke = {0, 0, 0, 1}},
       .overColours = {.label = {1, 0, 0, 1}, .fill = {1, 1, 1, 1}, .stroke = {1, 0, 0, 1}},
       .label = "Parents",
       .font = std::string(engine::text::kCartoonFont),
       .fontSize = 28.6f,
       .embossed = true,
       .onEvent = [this](const TouchEvent& event) { return onParentButtonTouch(event); }});
  parentsButton->anchorX = 1;
  parentsButton->anchorY = 0;
  parentsButton->x = g.rightX + 112;
  parentsButton->y = g.safeTopY + 5;
  if (!config::showsParentsButton(g.platform) || ctx.state.screenshotMode) parentsButton->isVisible = false;
}

void menuScene::makeGate() {
  AppContext& ctx = context_;
  auto& g = ctx.globals;
  auto gate = ctx.gate.init(ctx.runtime.topGroup(), {1, 0, 0, 1}, {0, 1, 0, 1}, true);
  ctx.state.hold3Seconds = gate;
  gate->x = g.halfW;
  gate->y = g.topY + 35;
  gate->xScale = gate->yScale = 1.1f;
  gate->alpha = 0;
  gate->isVisible = false;
}

void menuScene::show(const engine::SceneEvent& event) {
  AppContext& ctx = context_;
  auto& g = ctx.globals;
  if (event.phase == ScenePhase::will) {
    // Found on the card where the scene that leaves waited for it (`slideInPictures`); else
    // decoded here, late but not missing.
    if (!background_->texture()) background_->setTexture(engine::loadTexture(kBackground));
    physics_.start();
    physics_.setGravity(0, gravity);
    ctx.mixer.reserveChannels(0);
    ctx.mixer.setVolume(musicChannel, 1);
    ctx.mixer.play(music_,
                   {.channel = musicChannel, .loops = engine::Mixer::forever, .fadeInMs = musicFadeInMs});
    signs_.placeSigns();
    loadingTween_.cancel();
    loadingText->alpha = 0;
    return;
  }
  parentsSlide_.cancel();
  parentsSlide_ = ctx.runtime.tweens().to(parentsButton, {{"x", g.safeRightX - 5}},
                                          {.time = 600, .delay = 1000, .easing = engine::easing::outQuad});
  signs_.setBodiesActive(true);
  bringParentSheetBack();
  touchEnableTimer_.cancel();
  touchEnableTimer_ = ctx.runtime.timers().performWithDelay(
      isFirstShow ? firstTouchDelayMs : laterTouchDelayMs, [this] { addEventListeners(); });
  ctx.setBackKeyAction([this] { onMenuBackKey(); });
}

void menuScene::hide(const engine::SceneEvent& event) {
  if (event.phase == ScenePhase::will) {
    context_.mixer.fadeOut(musicChannel, musicFadeOutMs);
    return;
  }
  touchEnableTimer_.cancel();
  signs_.setBodiesActive(false);
  signs_.removeJoints();
  removeEventListeners();
  // Nothing shows the menu until a scene goes back to it, and that scene brings the backdrop back.
  background_->setTexture(nullptr);
}

bool menuScene::holdsItsBackdrop() const {
  return background_ && background_->texture();
}

void menuScene::letParentSheetGo() {
  parentSheetBack_.reset();
  context_.state.parentSheet = engine::NamedSheet();
}

void menuScene::bringParentSheetBack() {
  if (context_.state.parentSheet.isLoaded() || parentSheetBack_) return;
  // Needed only once the gate has been held for three seconds: plenty of time to decode it. The
  // set holds the texture until the parents area takes it (showParentsMenu).
  parentSheetBack_ = context_.preloads.start({.pictures = {kParentSheet}});
  // Nothing waits for it; asked all the same, so that where decodes are finished at once (the
  // tests' harness) the sheet is back at a known moment, not whenever a worker gets to it.
  parentSheetBack_->whenReady([] {});
}

void menuScene::addEventListeners() {
  signs_.addTouchListeners([this](int index) { selectSign(index); }, [this] { return isChangingScene; });
  isFirstShow = false;
  context_.setBackKeyAction([this] { onMenuBackKey(); });
}

void menuScene::removeEventListeners() {
  signs_.removeTouchListeners();
}

void menuScene::selectSign(int index) {
  AppContext& ctx = context_;
  ctx.playSound(signSounds_[static_cast<std::size_t>(index)]);
  ctx.playSound(fallSound_);
  isChangingScene = true;
  // From the tap until the song is on screen the back key is the song's (it leaves the song
  // again once the slide has ended), never the menu's two presses that end the app.
  ctx.holdBackKeyPresses();
  signs_.dropAllBut(index);
  // Only the menu's parents area shows it, and that cannot open until the menu is back.
  letParentSheetGo();
  loadingTween_.cancel();
  loadingTween_ = ctx.runtime.tweens().to(loadingText, {{"alpha", 1.0}}, {.time = 1000});
  // The falling signs give the workers 1600 ms to decode what the song loads.
  sceneAssets assets = ctx.assetsOf(songSceneName(index));
  // Its whole asset folder too: what the scene reads itself (music, rigs) is there in time where
  // the folder arrives after start (the browser's packs).
  assets.folders.push_back("song" + std::to_string(index + 1));
  songAssets_ = ctx.preloads.start(assets);
  songTimer_.cancel();
  songTimer_ = ctx.runtime.timers().performWithDelay(songDelayMs, [this, index] {
    AppContext& c = context_;
    const std::string name = songSceneName(index);
    if (c.hasScene(name)) {
      // Not decoded yet: the slide waits, "loading..." showing, the signs out of reach.
      songAssets_->whenReady([this, name] { enterSong(name); });
      return;
    }
    isChangingScene = false;
    songAssets_.reset();
    // This song's scene is not part of the build yet: say so and hang the signs again.
    engine::log("menu: no scene \"" + name + "\" yet; the signs hang again");
    bringParentSheetBack();
    c.setBackKeyAction([this] { onMenuBackKey(); });
    loadingTween_.cancel();
    loadingTween_ = c.runtime.tweens().to(loadingText, {{"alpha", 0.0}}, {.time = 300});
    signs_.placeSigns();
  });
}

void menuScene::enterSong(const std::string& name) {
  isChangingScene = false;
  // The scene keeps the set for its visit; the menu lets go once the scene is made.
  auto assets = std::move(songAssets_);
  context_.runtime.scenes().gotoScene(
      name, {.effect = engine::SceneEffect::slideLeft, .time = songSlideMs, .params = {{preloadedSceneParam, assets}}});
}

bool menuScene::onParentButtonTouch(const TouchEvent& event) {
  AppContext& ctx = context_;
  auto gate = ctx.state.hold3Seconds;
  if (!gate) return true;
  if (event.phase == TouchPhase::began) {
    // While a song is being opened (or the menu is sliding), the parents area would open over
    // the song, and nobody would give the menu its touches and back key back.
    if (isChangingScene || !isOnScreen()) return true;
    ctx.playSound(ctx.state.buttonPressSound);
    gate->isVisible = true;
    gate->tween.cancel();
    gate->tween = ctx.runtime.tweens().to(gate, {{"alpha", 1.0}}, {.time = 200});
    ctx.gate.start([this] { showParentsMenu(); }, [&ctx] { ctx.playSound(ctx.state.dingSound); });
  } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
    gate->tween.cancel();
    gate->tween = ctx.runtime.tweens().to(gate, {{"alpha", 0.0}}, {.time = 200});
    ctx.gate.stop();
  }
  return true;
}

void menuScene::showParentsMenu() {
  AppContext& ctx = context_;
  if (auto gate = ctx.state.hold3Seconds) {
    gate->tween.cancel();
    gate->alpha = 0;
  }
  if (isChangingScene || !isOnScreen()) return;
  // Decoded again while the gate was held; loaded here at once where it is not yet (a slow machine).
  if (!ctx.state.parentSheet.isLoaded()) ctx.state.parentSheet = engine::NamedSheet::load(kParentSheet);
  parentSheetBack_.reset();
  removeEventListeners();
  ctx.runtime.scenes().showOverlay("parentsOverlay",
                                   {.isModal = true, .effect = engine::SceneEffect::fade, .time = 400});
}

bool menuScene::isOnScreen() const {
  const auto& scenes = context_.runtime.scenes();
  return scenes.currentScene().get() == this && !scenes.isTransitioning();
}

void menuScene::overlayEnded() {
  addEventListeners();
}

void menuScene::onMenuBackKey() {
  AppContext& ctx = context_;
  auto& g = ctx.globals;
  ++backPressCount;
  backPressTimer_ = ctx.runtime.timers().performWithDelay(backTwiceMs, [this] { backPressCount = 0; });
  if (backPressCount == 2) {
    ctx.services.requestExit();
    return;
  }
  if (!exitHint) {
    exitHint = engine::text::Text::create(
        "tap back twice to exit",
        {.font = std::string(engine::text::kSystemFont), .size = 24, .colour = {0, 0, 0, 1}});
    exitHint->name = "exitHint";
    exitHint->x = g.halfW;
    exitHint->y = g.halfH + 25;
    view()->insert(exitHint);
  } else {
    exitHint->alpha = 1;
  }
  exitHintTween_.cancel();
  exitHintTween_ = ctx.runtime.tweens().to(exitHint, {{"alpha", 0.0}}, {.time = 1000});
}

}  // namespace app
