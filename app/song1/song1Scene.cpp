/*
 * Runs the building, placing and free play of snowmen, with currentSnowman as the main state: it
 * is set by newFrosty, kept through insertCurrentSnowman and cleared by finishSnowman. Picker
 * callbacks dress the snowman and start placing; the zoom and finish buttons act on it until it is
 * let go. Finished snowmen stay in finishedSnowmen, and their touch listeners lead to
 * onSnowmanTouch, which can itself end placing. Timers hold snowmen and buttons weakly, so a late
 * callback finds nothing once they are gone.
 */
#include "app/song1/song1Scene.hpp"

#include "app/snow/snowClass.hpp"
#include "app/song1/snowmanRules.hpp"
#include "app/songdata/songLyrics.hpp"
#include "engine/core/log.hpp"
#include "engine/skeleton/error.hpp"
#include "engine/time/easing.hpp"

namespace app {

namespace {

// Called by both the constructor and the registration, so the scene and its preload list name the
// same files.
songFrameSettings song1Settings() {
  std::vector<std::string> sfx{"pop1.mp3",   "click1.mp3",   "click2.mp3", "click3.mp3",   "click4.mp3",
                               "increase.mp3", "decrease.mp3", "presshere.mp3"};
  // Each action has a sound named by its number, which onSnowmanTouch plays by that number.
  for (int n = 1; n <= song1::actionCount; ++n) sfx.push_back(std::to_string(n) + ".mp3");
  // Decoded while the menu's signs fall: the controls, both landscapes, the snowman's atlas page
  // (the rig and the picker's buttons share it) and the snow.
  sceneAssets assets{.pictures = {std::string(song1::song1Layout::uiSheetPath), "song1/images/bg1.png",
                                  "song1/images/bg2.png", "song1/frosty/frosty.png", "snow/snow.png"}};
  return {.sfxFolder = "song1/sfx",
          .sfxFiles = std::move(sfx),
          .musicFolder = "song1/music",
          .lyrics = songdata::song1Lyrics,
          .setsBackKeyAction = false,
          .assets = std::move(assets)};
}

}  // namespace

song1Scene::song1Scene(AppContext& context)
    : songSceneFrame(context, song1Settings()), ui_(engine::NamedSheet::load(song1::song1Layout::uiSheetPath)) {}

song1Scene::~song1Scene() = default;

// The groups come first because the later steps draw into them. newFrosty comes last: it resets
// the picker and fades buttons that loadUI has made.
void song1Scene::createScene() {
  loadGroups();
  loadBackground();
  loadSnow();
  loadSound();
  loadMusic();
  loadLyrics(layout->TopUIGroup);
  loadSkeletonRuntime();
  loadUI();
  newFrosty();
}

void song1Scene::loadGroups() {
  layout.emplace();
  layout->loadGroups(view());
}

void song1Scene::loadBackground() {
  layout->loadBackground(context);
}

void song1Scene::loadSnow() {
  // currentFrostyGroup lies above both snow groups, so these flakes fall behind the snowman being
  // built but on both sides of the finished ones.
  visit().snow().startSnowing(
      layout->frontSnowGroup, layout->rearSnowGroup,
      {.snowflakeProbability = snowflakeProbability, .timeMsBetweenSnowObjects = timeMsBetweenSnowObjects});
}

void song1Scene::loadSkeletonRuntime() {
  visit().rigs();
}

void song1Scene::loadUI() {
  picker = std::make_unique<song1::loadUI>(context, visit(), ui_);
  picker->load(
      layout->GameUIGroup,
      [this](std::string_view category, const std::string& skinName, const engine::widgets::ButtonPtr& done) {
        return updateCurrentSnowman(category, skinName, done);
      },
      [this] { insertCurrentSnowman(); });
  layout->GameUIGroup->alpha = 0;

  zoom = std::make_unique<song1::snowmanZoom>(context, visit(), [this]() -> engine::DisplayObjectPtr {
    // The finder looks at currentSnowman on each tick. Once placing has ended it gives null, and
    // the zoom stops itself.
    return currentSnowman ? currentSnowman->rig->group : nullptr;
  });
  // A zoom pressed while the snowman still shrinks takes over from the size it has reached.
  zoom->onBegin = [this] { shrink_.cancel(); };
  layout->loadButtons(context, ui_,
                      {.onZoomIn = [this](const engine::TouchEvent& e) { return onZoomIn(e); },
                       .onZoomOut = [this](const engine::TouchEvent& e) { return onZoomOut(e); },
                       .onNew =
                           [this](const engine::TouchEvent&) {
                             context.sounds.play("click2");
                             newFrosty();
                             return true;
                           },
                       .onFinish =
                           [this](const engine::TouchEvent&) {
                             finishSnowman();
                             return true;
                           }});
  loadControls(layout->TopUIGroup);
}

void song1Scene::fadeTo(const engine::DisplayObjectPtr& object, double alpha, double ms, double delay) {
  context.runtime.tweens().to(object, {{"alpha", alpha}}, {.time = ms, .delay = delay});
}

void song1Scene::newFrosty() {
  const auto& g = context.globals;
  try {
    // The factor is 1 at a physical height of 1100 and 0.5 at 550. The snowman starts 600 below
    // bottomY and the tween below brings it to 30 above.
    currentSnowman = song1::snowman::load(context, layout->currentFrostyGroup, g.physicalHeight / 1100.0f, g.halfW,
                                          g.bottomY + riseStart);
  } catch (const engine::skeleton::SkeletonError& error) {
    engine::log(std::string("song1: no snowman to build: ") + error.what());
    // With no snowman, dressing, inserting and finishing return early. The picker and the new
    // button are left as they were.
    currentSnowman.reset();
    return;
  }
  context.runtime.tweens().to(currentSnowman->rig->group, {{"y", g.bottomY - riseEnd}},
                              {.time = riseMs, .delay = riseDelayMs, .easing = engine::easing::outQuad});
  // Disabled before the fade, so that a second tap on the still visible button does not start
  // another snowman.
  layout->newButton->setEnabled(false);
  fadeTo(layout->newButton, 0, newButtonHideMs);
  picker->reset();
  // insertCurrentSnowman turned the picker's touches off for the previous snowman.
  picker->setTouchable(true);
  fadeTo(layout->GameUIGroup, 1, pickerFadeInMs);
}

bool song1Scene::updateCurrentSnowman(std::string_view category, const std::string& skinName,
                                      const engine::widgets::ButtonPtr& doneButton) {
  if (!currentSnowman) return false;
  try {
    currentSnowman->dress(category, skinName);
  } catch (const engine::skeleton::SkeletonError& error) {
    engine::log(std::string("song1: ") + error.what());
    // The category's entry goes, even one left by an earlier skin, before the categories are
    // counted below.
    currentSnowman->skins.erase(std::string(category));
  }
  const int categories = currentSnowman->categoryCount();
  if (!song1::mayFinish(categories)) return false;
  if (song1::wantsPressHere(categories, numSnowmen)) {
    // While the hint is wanted, each further choice restarts the wait, so the voice comes after
    // the child has paused and not in the middle of dressing.
    pressHereTimer.cancel();
    std::weak_ptr<engine::widgets::Button> weak = doneButton;
    pressHereTimer = addSceneTimer(song1::pressHereDelayMs, [this, weak] {
      if (auto button = weak.lock()) showPressHere(button);
    });
  }
  return true;
}

void song1Scene::showPressHere(const engine::widgets::ButtonPtr& button) {
  context.sounds.play("presshere");
  // The picker pops its own done button; another button is enlarged and shrunk back directly
  // below.
  if (picker && button == picker->pickerDoneButton) {
    picker->popDoneButton(pressHereScale, pressHereBackMs);
    return;
  }
  // Read before the scale is overwritten, since it is where the tween returns: a button at 0.8
  // jumps to 1.5 and is back at 0.8 after two seconds.
  const float normal = button->xScale;
  button->xScale = button->yScale = pressHereScale;
  context.runtime.tweens().to(button, {{"xScale", normal}, {"yScale", normal}}, {.time = pressHereBackMs});
}

void song1Scene::insertCurrentSnowman() {
  if (!currentSnowman) return;
  context.sounds.play("click3");
  // The done button has been pressed, so a waiting hint to press it is no longer needed.
  pressHereTimer.cancel();
  ++numSnowmen;
  // From here on the picker only fades away: a touch on it must not dress the snowman being placed.
  picker->setTouchable(false);
  for (const auto& button : {layout->zoomInButton, layout->zoomOutButton, layout->finishButton}) {
    button->setEnabled(true);
    fadeTo(button, 1, placingFadeMs);
  }
  fadeTo(layout->GameUIGroup, 0, placingFadeMs);

  const auto group = currentSnowman->rig->group;
  // The handle is kept so that a zoom press can cancel the shrink; otherwise the tween and the
  // zoom would both set the scale.
  shrink_ = context.runtime.tweens().to(group, {{"xScale", placedScale}, {"yScale", placedScale}},
                                        {.time = shrinkMs, .easing = engine::easing::inOutSine});
  // Into the finished snowmen, in front of them, at the same place on the screen.
  const auto onScreen = group->localToContent(0, 0);
  // The screen position has to be taken before this insert, because localToContent goes through
  // the group's parent. Converting it into frostyGroup's coordinates afterwards keeps the snowman
  // from jumping when the parent changes.
  layout->frostyGroup->insert(group);
  const auto there = layout->frostyGroup->contentToLocal(onScreen);
  group->x = there.x;
  group->y = there.y;

  auto finished = currentSnowman;
  // The list and currentSnowman now share one snowman, so finishSnowman can drop the latter
  // without destroying it.
  finishedSnowmen.push_back(finished);
  std::weak_ptr<song1::snowman> weak = finished;
  // The wait equals shrinkMs, so the snowman begins to take touches about when its shrink ends.
  // Both callbacks hold it weakly and do not keep it alive after the list is cleared.
  addSceneTimer(snowmanTouchDelayMs, [this, weak] {
    auto snowman = weak.lock();
    if (!snowman || !snowman->rig->isLive()) return;
    snowman->touch = visit().addTouchListener(
        snowman->rig->group, [this, weak](const engine::TouchEvent& event) {
          auto self = weak.lock();
          // A touch on a snowman that is gone still counts as handled.
          return !self || onSnowmanTouch(event, self);
        });
  });
}

void song1Scene::finishSnowman() {
  // Both the finish button and a touch on a finished snowman lead here; with placing already over,
  // the call does nothing.
  if (!currentSnowman) return;
  // A zoom still held would otherwise keep sizing a snowman that is no longer the current one.
  zoom->stop();
  context.sounds.play("click4");
  currentSnowman.reset();
  for (const auto& button : {layout->zoomInButton, layout->zoomOutButton, layout->finishButton}) {
    fadeTo(button, 0, finishFadeMs);
    button->setEnabled(false);
  }
  layout->newButton->setEnabled(true);
  // The finish button stands in the same place and needs 250 ms to fade out, so the new button
  // waits 1000 ms and is fully visible after 1500.
  fadeTo(layout->newButton, 1, newButtonFadeMs, newButtonDelayMs);
}

bool song1Scene::onSnowmanTouch(const engine::TouchEvent& event, const song1::snowmanPtr& snowman) {
  // A snowman is being built, or the zoom buttons are still fading in.
  if (currentSnowman && layout->zoomInButton->alpha < 1) return true;
  auto& input = context.runtime.input();
  const auto& group = snowman->rig->group;
  switch (event.phase) {
    case engine::TouchPhase::began:
      // A touch that ends placing goes on as a drag or tap of the snowman it hit, but leaves the
      // drawing order alone. In free play the touched snowman comes to the front.
      if (currentSnowman) {
        finishSnowman();
      } else {
        group->toFront();
      }
      // With the focus set, this finger's later phases come here even when it moves off the
      // picture.
      input.setFocus(group, event.id);
      snowman->isFocus = true;
      snowman->oldX = group->x;
      snowman->oldY = group->y;
      snowman->touchBegan = event.time;
      break;
    case engine::TouchPhase::moved:
      if (!snowman->isFocus) break;
      // The grip point is kept: a snowman at x 300 touched at 320 goes to 330 when the finger
      // reaches 350.
      group->x = event.x + snowman->oldX - event.xStart;
      group->y = event.y + snowman->oldY - event.yStart;
      break;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      // An end counts only after a began seen here, and while this finger's focus is still on this
      // group.
      if (!snowman->isFocus || input.focusOf(event.id) != group) break;
      input.setFocus(nullptr, event.id);
      snowman->isFocus = false;
      // The tap test gets the length of the press and not the distance moved. A snowman still
      // performing is not interrupted.
      if (song1::isTap(event.time - snowman->touchBegan) && song1::isIdle(snowman->currentAnimation())) {
        // Advanced before it is used, so the animation and the sound both take the new number.
        snowman->animIdx = song1::nextAction(snowman->animIdx);
        snowman->playAction(snowman->animIdx);
        context.sounds.play(std::to_string(snowman->animIdx));
      }
      break;
  }
  return true;
}

bool song1Scene::onZoomIn(const engine::TouchEvent& event) {
  return zoom->onZoom(event, song1::zoomDirection::in);
}

bool song1Scene::onZoomOut(const engine::TouchEvent& event) {
  return zoom->onZoom(event, song1::zoomDirection::out);
}

void song1Scene::willHide() {
  // The visit's listeners and timers end with it; the held tone is the zoom's own.
  if (zoom) zoom->stop();
  // Stops the picker from dressing a snowman or starting placing while the scene leaves.
  if (picker) picker->setTouchable(false);
}

void song1Scene::destroyScene() {
  // Nothing of a visit stays for the next one: the picker, the snowmen and the words go now, so
  // that their memory is returned at once. The sound and music sets were emptied when leaving
  // (emptying them again here would stop the menu's music, which plays by now).
  zoom.reset();
  picker.reset();
  // A snowman still being placed is held here and by currentSnowman, so both have to let go before
  // it is freed.
  finishedSnowmen.clear();
  currentSnowman.reset();
  context.lyrics.cleanUp();
  context.lyrics.lyricsList = {};
}

void registerSong1Scene(AppContext& context) {
  // The factory keeps just this pointer, so the context has to outlive it. Each call makes a new
  // scene, while the preload list is worked out once, at registration.
  AppContext* ctx = &context;
  context.registerScene(
      song1Scene::sceneName, [ctx] { return std::make_shared<song1Scene>(*ctx); }, preloadList(song1Settings()));
}

}  // namespace app
