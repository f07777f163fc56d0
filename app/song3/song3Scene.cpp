#include "app/song3/song3Scene.hpp"

#include "app/snow/snowClass.hpp"
#include "app/snow/snowService.hpp"
#include "app/songdata/songLyrics.hpp"

namespace app {

namespace {

songFrameSettings song3Settings() {
  sceneAssets assets{.pictures = song3::song3Sheets::pictures()};
  assets.pictures.emplace_back(song3::song3Layout::insidePicture);
  assets.pictures.emplace_back(song3::song3Layout::insideTree);
  return {.sfxFolder = "song3/sfx",
          .sfxFiles = {"select.mp3", "select2.mp3", "select3.mp3", "click1.mp3"},
          .musicFolder = "song3/music",
          .lyrics = songdata::song3Lyrics,
          .usesSnow = true,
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
  currentCategory = 1;
  fillItemBox();
  itemBox->scrollTo(glideStart, glideDownMs);
}

void song3Scene::didShow() {
  std::vector<engine::DisplayObjectPtr> controls{layout->insideButton, layout->outsideButton};
  for (const auto& tab : layout->categoryTabs) controls.push_back(tab.imgBoxWhite);
  for (const auto& control : controls) {
    controlHandlers_.push_back(context.runtime.input().addTouchListener(
        control, [this](const engine::TouchEvent& event) { return onSceneControlTouch(event); }));
  }
  decorations->decorationsEnabled = true;
  itemBox->scrollTo(0, glideBackMs);
  prefetch(outsideAssets());
}

void song3Scene::willHide() {
  if (decorations) decorations->decorationsEnabled = false;
  for (auto& handler : controlHandlers_) handler.remove();
  controlHandlers_.clear();
}

bool song3Scene::onSceneControlTouch(const engine::TouchEvent& event) {
  if (!decorations->decorationsEnabled) return true;
  auto& input = context.runtime.input();
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(event.target, event.id);
      return true;
    case engine::TouchPhase::moved:
      return true;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      break;
  }
  const auto target = event.target;
  if (!target || input.focusOf(event.id) != target) return true;
  input.setFocus(nullptr, event.id);
  if (target->name == "tree") {
    for (const auto& tab : layout->categoryTabs)
      if (tab.imgBoxWhite == target) currentCategory = tab.idx;
    fillItemBox();
    context.sounds.play("select3");
  } else if (target->name == "sceneOutside") {
    context.sounds.play("select2");
    goOutside();
  } else if (target->name == "sceneInside") {
    context.sounds.play("select2");
    goInside();
  }
  return true;
}

bool song3Scene::onArrow(const engine::TouchEvent& event, song3::arrowDirection direction) {
  if (itemBox->onArrow(event, direction)) context.sounds.play("click1");
  return true;
}

void song3Scene::fillItemBox() {
  std::weak_ptr<song3::decorationBoard> weak = decorations;
  itemBox->fillItemBox(currentCategory,
                       [this, weak](const engine::TouchEvent& event, const song3::boxItem& item) {
                         auto board = weak.lock();
                         return board && board->onBoxItemTouch(event, item, currentCategory);
                       });
}

void song3Scene::goOutside() {
  layout->showOutside(true);
  loadSnowClass(context).startSnowing(
      layout->grpSnowFront, layout->grpSnowRear,
      {.snowflakeProbability = snowflakeProbability, .timeMsBetweenSnowObjects = timeMsBetweenSnowObjects});
}

void song3Scene::goInside() {
  layout->showOutside(false);
  if (context.snow) context.snow->cleanUp();
}

void registerSong3Scene(AppContext& context) {
  AppContext* ctx = &context;
  context.registerScene(
      song3Scene::sceneName, [ctx] { return std::make_shared<song3Scene>(*ctx); },
      preloadList(song3Settings()));
}

}  // namespace app
