/*
 * Runs a visit to song 3: createScene builds the layout, the item box and the decoration board,
 * willShow resets them before the slide, didShow wakes the controls and willHide puts them to
 * sleep. A tab tap or a new visit sets currentCategory and refills the box, whose items get their
 * drag controls from the board. The board's decorationsEnabled flag also gates the tabs and the
 * scene buttons.
 */
#include "app/song3/song3Scene.hpp"

#include "app/snow/snowClass.hpp"
#include "app/songdata/songLyrics.hpp"

namespace app {

namespace {

// Used both by the constructor and by registerSong3Scene, so the preload list and the scene's own
// assets can't drift apart. Only the inside pictures are listed; the outside ones follow in
// didShow.
songFrameSettings song3Settings() {
  sceneAssets assets{.pictures = song3::song3Sheets::pictures()};
  assets.pictures.emplace_back(song3::song3Layout::insidePicture);
  assets.pictures.emplace_back(song3::song3Layout::insideTree);
  return {.sfxFolder = "song3/sfx",
          .sfxFiles = {"select.mp3", "select2.mp3", "select3.mp3", "click1.mp3"},
          .musicFolder = "song3/music",
          .lyrics = songdata::song3Lyrics,
          .assets = std::move(assets)};
}

// What going outside shows: decoded while the box glides, so that the tap finds it ready.
sceneAssets outsideAssets() {
  return {.pictures = {std::string(song3::song3Layout::outsidePicture),
                       std::string(song3::song3Layout::outsideTree), std::string(snowClass::defaultSheet)}};
}

// The list glides far down the ornaments while the scene slides in, then back to the top once
// it is on screen, so that the child sees the ornaments pass by.
constexpr float glideStart = -2000;
constexpr double glideDownMs = 250, glideBackMs = 2500;

}  // namespace

song3Scene::song3Scene(AppContext& context)
    : songSceneFrame(context, song3Settings()), sheets_(song3::song3Sheets::load()) {}

song3Scene::~song3Scene() = default;

void song3Scene::createScene() {
  loadSound();
  loadMusic();
  // No group: the words stand on the stage in front of the whole scene, also while it slides.
  loadLyrics();
  // The layout comes after the words because it reads their band, and before the item box, which
  // is built on a reference to it. The arrow handler looks up itemBox only when an event arrives,
  // so the box can be made later.
  layout = song3::song3Layout::load(context, view(), sheets_,
                                    [this](const engine::TouchEvent& event, song3::arrowDirection direction) {
                                      return onArrow(event, direction);
                                    });
  itemBox = std::make_unique<song3::song3ItemBox>(context.runtime.input(), *layout, sheets_);
  const auto& g = context.globals;
  decorations = song3::decorationBoard::create(context,
                                               {.grpLight = layout->grpLight,
                                                .grpWrap = layout->grpWrap,
                                                .grpOrnaments = layout->grpOrnaments,
                                                .grpGift = layout->grpGift,
                                                .uiGroup = layout->uiGroup,
                                                .front = view()},
                                               song3::treeBounds::forScreen(g.halfW, g.halfH, g.bottomY),
                                               sheets_, layout->itemBox);
  loadControls(layout->uiGroup);
}

void song3Scene::willShow() {
  goInside();
  currentCategory = song3::kind::ornament;
  fillItemBox();
  // fillItemBox puts the list at its top, so the glide to -2000 has to start after it.
  itemBox->scrollTo(glideStart, glideDownMs);
}

void song3Scene::didShow() {
  // The controls wake once the scene is on screen; leaving ends them with the visit.
  auto awake = [this] { return decorations->decorationsEnabled; };
  for (const auto& tab : layout->categoryTabs) {
    const auto category = tab.idx;
    visit().addTapControl(tab.imgBoxWhite, {.onTap = [this, category](const engine::TouchEvent&) { chooseCategory(category); },
                                            .isEnabled = awake});
  }
  visit().addTapControl(layout->outsideButton, {.onTap = [this](const engine::TouchEvent&) {
                                                  context.sounds.play("select2");
                                                  goOutside();
                                                },
                                                .isEnabled = awake});
  visit().addTapControl(layout->insideButton, {.onTap = [this](const engine::TouchEvent&) {
                                                 context.sounds.play("select2");
                                                 goInside();
                                               },
                                               .isEnabled = awake});
  // The tap controls above ask `awake`, which reads this flag each time, so setting it opens them
  // together; willHide closes them the same way.
  decorations->decorationsEnabled = true;
  itemBox->scrollTo(0, glideBackMs);
  prefetch(outsideAssets());
}

void song3Scene::willHide() {
  if (decorations) decorations->decorationsEnabled = false;
}

// There is no test for the tab already chosen: tapping it again refills the box and returns it to
// the top.
void song3Scene::chooseCategory(song3::kind category) {
  currentCategory = category;
  fillItemBox();
  context.sounds.play("select3");
}

// An event is reported as handled even when it scrolls nothing; the click sounds only when the box
// did scroll.
bool song3Scene::onArrow(const engine::TouchEvent& event, song3::arrowDirection direction) {
  if (itemBox->onArrow(event, direction)) context.sounds.play("click1");
  return true;
}

void song3Scene::fillItemBox() {
  const auto category = currentCategory;
  itemBox->fillItemBox(category, [this, category](const song3::boxItem& item) {
    return decorations->boxItemControl(item, category);
  });
}

void song3Scene::goOutside() {
  layout->showOutside(true);
  visit().snow().startSnowing(
      layout->grpSnowFront, layout->grpSnowRear,
      {.snowflakeProbability = snowflakeProbability, .timeMsBetweenSnowObjects = timeMsBetweenSnowObjects});
}

void song3Scene::goInside() {
  layout->showOutside(false);
  // willShow also comes through here, and context.snow may still be null then.
  if (context.snow) context.snow->cleanUp();
}

// The factory keeps a plain pointer, so the context must outlive the registration; each call makes
// a new scene.
void registerSong3Scene(AppContext& context) {
  AppContext* ctx = &context;
  context.registerScene(
      song3Scene::sceneName, [ctx] { return std::make_shared<song3Scene>(*ctx); },
      preloadList(song3Settings()));
}

}  // namespace app
