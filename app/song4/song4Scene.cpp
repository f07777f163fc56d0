/*
 * Runs a gift-making game in two views, with gameStage deciding what a pick or a button release
 * does. An icon pick goes to the box for the current stage, and a release ends the stage, until
 * the finished gift's picture is placed by the sleigh and the delivery part takes over. A curling
 * page covers the swap between workshop and houses, and turning it back starts the next gift
 * through restart. touchEnabled holds off input while the page turns, and whileLive wraps delayed
 * game steps so that they do nothing once the scene is leaving.
 */
#include "app/song4/song4Scene.hpp"

#include <string>

#include "app/song4/song4Items.hpp"
#include "app/song4/song4Rules.hpp"
#include "app/songdata/songLyrics.hpp"
#include "engine/core/log.hpp"
#include "engine/time/easing.hpp"

namespace app {

using namespace song4;

namespace {

// Used both by the constructor and by registerSong4Scene, so the preload list and the scene's own
// settings cannot drift apart. The loop bounds must cover the numbers picked at play time:
// pressSanta asks for santagift1 to santagift5, pressPenguin for squeak1 to squeak4.
songFrameSettings song4Settings() {
  std::vector<std::string> files{"test.mp3", "choosehouse.mp3", "pressherecreateanothergift.mp3"};
  for (int i = 1; i <= 5; ++i) files.push_back("santagift" + std::to_string(i) + ".mp3");
  files.push_back("select.mp3");
  for (int i = 1; i <= 4; ++i) files.push_back("squeak" + std::to_string(i) + ".mp3");
  files.insert(files.end(), {"walkin.mp3", "walkout.mp3"});
  for (int i = 1; i <= 3; ++i) files.push_back("robot" + std::to_string(i) + ".mp3");
  for (int i = 1; i <= 3; ++i) files.push_back("takeoff" + std::to_string(i) + ".mp3");
  files.insert(files.end(), {"presshere.mp3", "parachute.mp3"});
  for (int i = 1; i <= 3; ++i) files.push_back("chimney" + std::to_string(i) + ".mp3");
  files.push_back("thud.mp3");
  // Decoded ahead while the menu's signs fall: the four sheets, both settings' backdrops and the
  // rigs' atlas pages (the penguins draw from the scene sheet).
  sceneAssets assets{.pictures = {"song4/images/scene.png", "song4/images/bowstoys.png",
                                  "song4/images/wrapsribbons.png", "song4/images/houses.png",
                                  "song4/images/bg_rear.png", "song4/images/bg_front.png",
                                  "song4/images/houses-bg-1.jpg", "song4/images/houses-bg-3.png",
                                  "song4/images/houses-bg-2.png", "song4/images/santa_list.png",
                                  "song4/images/santa_1_reindeer.png"}};
  return {.sfxFolder = "song4/sfx",
          .sfxFiles = std::move(files),
          .musicFolder = "song4/music",
          .lyrics = songdata::song4Lyrics,
          .songStartDelayMs = 750,
          .stopFadeDelayMs = 1750,
          .assets = std::move(assets)};
}

// The page's two resting folds: lying over the whole screen with a corner turned, and turned away.
struct foldPose {
  double edgeX, edgeY, angle;
};
// Both poses share edgeY 0.5, which is why the page turns tween only the edge and the angle.
// Midway between them lies edgeX 0.3 at angle -15.
constexpr foldPose pageCovering{1.1, 0.5, -30}, pageTurnedAway{-0.5, 0.5, 0};

void setFold(engine::pagecurl::PageCurl& page, const foldPose& pose) {
  page.setEdgeX(static_cast<float>(pose.edgeX));
  page.setEdgeY(static_cast<float>(pose.edgeY));
  page.setAngle(static_cast<float>(pose.angle));
}

// Santa starts this far beyond the right edge and stops this far short of the middle: with rightX
// 1024 and halfW 512 he walks from 1270 to 266.
constexpr float santaWalkDx = 246, santaHop = 50;
constexpr double santaWalkMs = 4000, santaHopMs = 200, readingMix = 1.0;
constexpr float giftUnderSleighDx = -110, giftUnderSleighDy = 55, giftSleighScale = 0.25f, giftSleighTurn = 60;

}  // namespace

// The sheets load in the initialiser list, before createScene hands their address to the houses,
// so they have to stay in place as long as the scene's parts do.
song4Scene::song4Scene(AppContext& context) : songSceneFrame(context, song4Settings()), sheets(song4Sheets::load()) {}

song4Scene::~song4Scene() {
  // A snapshot still being read back or written finishes before the scene goes.
  if (snapshotReading_) context.runtime.finishPixelReads();
  // Comes after the pixel reads because their callback is what assigns snapshotWrite_. The future
  // is not valid when no write was started or when snapshotWritten has already taken its result.
  if (snapshotWrite_.valid()) snapshotWrite_.wait();
}

// The weak pointer is tested first, so no member is read through `this` after the scene has gone.
// It must be called only once a shared_ptr owns the scene; in the constructor weak_from_this would
// be empty and the callback would never run.
std::function<void()> song4Scene::whileLive(std::function<void()> callback) {
  std::weak_ptr<engine::Scene> weak = weak_from_this();
  return [this, weak, callback = std::move(callback)] {
    if (weak.lock() && !isLeaving() && callback) callback();
  };
}

engine::TimerHandle song4Scene::addRepeatingSceneTimer(double delayMs, int iterations, std::function<void()> callback) {
  return visit().performWithDelay(delayMs, std::move(callback), {.iterations = iterations});
}

void song4Scene::createScene() {
  loadSound();
  loadMusic();
  visit().rigs();
  layout = song4Layout::loadGroups(view());
  loadLyrics(layout->uiGroup);
  layout->loadBackground_A(context, sheets);
  layout->loadBackground_B(context, sheets, [this](int idx, const engine::GroupPtr& into) {
    auto house = song4House::create(idx, context,
                                    {.sheets = &sheets,
                                     .touchEnabled = [this] { return touchEnabled; },
                                     .offHouseLight = [this](int lit) { offHouseLight(lit); },
                                     .houses = &houses});
    into->insert(house);
    // Houses are numbered from 1 and slots from 0: house 1 goes to slot 0.
    houses[static_cast<size_t>(idx - 1)] = house;
  });
  layout->houseGroup->alpha = 0;
  icons = std::make_unique<song4IconStrip>(context, sheets, layout->iconGroup,
                                           [this](const iconSprite& icon) { onIconPicked(icon); });
  delivery = std::make_unique<song4Delivery>(*this);
  loadControls(layout->uiGroup);
}

void song4Scene::didShow() {
  auto& l = *layout;
  std::vector<engine::DisplayObjectPtr> targets{l.checkButton.group, l.backButton.group};
  for (const auto& character : {l.listSanta, l.sleigh1, l.sleigh2})
    if (character) targets.push_back(character->group);
  for (const auto& penguin : l.penguins)
    if (penguin) targets.push_back(penguin->group);
  for (const auto& target : targets)
    objectHandlers_.push_back(context.runtime.input().addTouchListener(
        target, [this](const engine::TouchEvent& event) { return onSceneObjectTouch(event); }));
  for (const auto& penguin : l.penguins) {
    if (!penguin) continue;
    // The listener is stored in the penguin's own state, so a strong pointer here would make the
    // penguin keep itself alive.
    std::weak_ptr<SkeletonHandle> weak = penguin;
    penguin->state->setCompleteListener([weak](const engine::skeleton::TrackEntry& entry) {
      auto p = weak.lock();
      // pressPenguin starts "action" without a loop, and this brings the penguin back to "idle".
      // The name test keeps a finished round of "idle" from starting it over.
      if (p && p->isLive() && entry.animation().name == "action") p->changeAnimation("idle", {.loop = true});
    });
  }
  touchEnabled = true;
  restart();
}

void song4Scene::willHide() {
  touchEnabled = false;
  // Every handler of the scene goes before it leaves: the buttons', the characters', the
  // penguins', the icons' and the houses'.
  for (auto& handler : objectHandlers_) handler.remove();
  objectHandlers_.clear();
  if (icons) icons->detachAll();
  for (auto& house : houses)
    if (house) house->detachTouch();
  // didHide stops the delivery once more, so stop has to bear a second call.
  if (delivery) delivery->stop();
}

void song4Scene::didHide() {
  if (giftBox) giftBox->destroy();
  if (craneHand) craneHand->destroy();
  for (auto& house : houses)
    if (house) house->destroy();
  if (delivery) delivery->stop();
  if (curlPage) curlPage->removeSelf();
  // toSceneB and toSceneA read a null pointer as "no page made yet".
  curlPage = nullptr;
}

// Stops the sleighs and the first four penguins. The list Santa is left out because restart sets
// him walking straight away.
void song4Scene::freezeCharacters() {
  auto& l = *layout;
  for (const auto& c : {l.sleigh1, l.sleigh2, l.penguins[0], l.penguins[1], l.penguins[2], l.penguins[3]})
    if (c) c->stop();
}

// Serves the first gift, from didShow, as well as each later one, from toSceneA. Everything an
// earlier round may have moved or left running is therefore put back before the new box and hand
// are made.
void song4Scene::restart() {
  auto& l = *layout;
  const auto& g = context.globals;
  freezeCharacters();
  if (l.listSanta) {
    l.listSanta->changeAnimation("walk_loop", {.loop = true});
    l.listSanta->play();
    auto santa = l.listSanta;
    // A walk or hop still under way would go on changing the group after the new position is set.
    context.runtime.tweens().cancelFor(santa->group.get());
    santa->group->x = g.rightX + santaWalkDx;
    santa->group->y = g.bottomY - 306;
    std::weak_ptr<SkeletonHandle> weak = santa;
    context.runtime.tweens().to(santa->group, {{"x", g.halfW - santaWalkDx}},
                                {.time = santaWalkMs, .onComplete = whileLive([weak] {
                                   if (auto s = weak.lock(); s && s->isLive())
                                     s->changeAnimation("reading", {.loop = true, .transitionTime = readingMix});
                                 })});
  }
  context.sounds.play("walkin");
  if (l.sleigh1) {
    l.sleigh1->group->x = g.leftX - 180;
    l.sleigh1->group->y = g.bottomY - 460;
  }
  context.runtime.tweens().cancelFor(l.giftSleighGroup.get());
  // onStageDone places the gift's picture in this group at the sleigh's own coordinates, which fit
  // only while the group sits at the origin.
  l.giftSleighGroup->x = l.giftSleighGroup->y = 0;

  if (giftBox) giftBox->destroy();
  if (craneHand) craneHand->destroy();
  giftBox = song4Box::create(context.runtime, sheets, {.halfW = g.halfW, .bottomY = g.bottomY});
  l.giftGroup->insert(giftBox);
  giftBox->bodyDown();
  std::weak_ptr<engine::Scene> weakScene = weak_from_this();
  craneHand = song4Handle::create(context.runtime, sheets.scene,
                                  {.halfW = g.halfW,
                                   .bottomY = g.bottomY,
                                   .physicalHeight = g.physicalHeight,
                                   .scene = weakScene,
                                   .loadIcons = whileLive([this] { loadIcons(); })});
  l.giftGroup->insert(craneHand);
  craneHand->emptyBoxDown();
  context.sounds.play("robot1");
  gameStage = stageToy;
}

void song4Scene::loadIcons() {
  if (!icons) return;
  icons->loadIcons(gameStage, stripShowsItScrolls(deliveredCount, gameStage));
}

// The stage, not the icon, decides which part of the box changes. In any other stage the default
// case returns early, so the check button stays as it was and no prompt is started.
void song4Scene::onIconPicked(const iconSprite& icon) {
  if (!touchEnabled || !giftBox) return;
  context.sounds.play("select");
  switch (gameStage) {
    case stageToy: giftBox->insertToy(icon.name); break;
    case stageWrap: giftBox->insertWraps(icon.name); break;
    case stageRibbon: giftBox->insertRibbons(icon.name); break;
    case stageBow: giftBox->insertBows(icon.name); break;
    default: return;
  }
  icons->highlight(icon);
  layout->checkButton.group->alpha = 1;
  // Each pick starts the wait for the prompt anew; without the cancel, two picks would leave two
  // repeating timers talking over each other.
  pressHereTimer.cancel();
  pressHereTimer = {};
  if (pressHereStarts(deliveredCount)) startPressHere();
}

void song4Scene::startPressHere() {
  std::weak_ptr<engine::Sprite> top = layout->checkButton.topImage;
  pressHereTimer = addRepeatingSceneTimer(pressHereDelayMs, pressHereRepeats, whileLive([this, top] {
                                            context.sounds.play("presshere");
                                            auto image = top.lock();
                                            if (!image) return;
                                            // from() runs towards the values the image holds at
                                            // the call, so a half-finished prompt is cancelled and
                                            // the resting scale and height are restored first.
                                            // Otherwise the button would settle wherever the last
                                            // prompt was cut off. With screenScale 0.5 the image
                                            // shrinks from 0.75 to 0.5 while it rises 250 units
                                            // into place.
                                            promptTween_.cancel();
                                            const double s = layout->sizes.screenScale;
                                            image->xScale = image->yScale = static_cast<float>(s);
                                            image->y = context.globals.halfH - 254;
                                            promptTween_ = context.runtime.tweens().from(
                                                image,
                                                {{"xScale", 1.5 * s}, {"yScale", 1.5 * s}, {"y", image->y + 250.0}},
                                                {.time = 1500});
                                          }));
}

// Characters answer when the finger goes down, buttons when it is lifted. focused_ records which
// objects took a press, and only those react to the matching end or cancel.
bool song4Scene::onSceneObjectTouch(const engine::TouchEvent& event) {
  const auto target = event.target;
  if (!target) return true;
  auto& input = context.runtime.input();
  const bool ends = event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled;
  const bool isButton = target->name == "checkButton" || target->name == "backButton";
  // For a character this falls through to the back button, so the reference may be used only when
  // isButton is true.
  const auto& button = target->name == "checkButton" ? layout->checkButton : layout->backButton;
  if (!touchEnabled) {
    // A press that began before the page started to turn lets go without acting.
    if (ends && focused_.erase(target.get())) {
      input.setFocus(nullptr, event.id);
      if (isButton) button.topImage->alpha = 1;
    }
    return true;
  }
  if (event.phase == engine::TouchPhase::began) {
    input.setFocus(target, event.id);
    focused_.insert(target.get());
    if (isButton) {
      context.sounds.play("select");
      button.topImage->alpha = 0;
    } else if (target->name == "santa") {
      pressSanta(target);
    } else if (target->name == "santaSleigh_1") {
      pressSleigh(target, sleigh1Voice);
    } else if (target->name == "santaSleigh_2") {
      pressSleigh(target, sleigh2Voice);
    } else if (target->name == "penguin") {
      pressPenguin(target);
    }
    return true;
  }
  // Because `!ends` is tested first, a move leaves the press recorded. A release whose press
  // arrived while touch was disabled finds no record and is ignored.
  if (!ends || !focused_.erase(target.get())) return true;
  input.setFocus(nullptr, event.id);
  if (isButton) onCheckOrBackRelease(event, button);
  return true;
}

// Both buttons share this path: onStageDone looks at gameStage and not at which button was let go.
// The top image is restored before the bounds test so that a finger that slid off does not leave
// the button looking pressed.
void song4Scene::onCheckOrBackRelease(const engine::TouchEvent& event, const pressButton& button) {
  button.topImage->alpha = 1;
  // A button acts only on a release inside it: a finger slid off (or a cancelled touch) changes nothing.
  if (event.phase != engine::TouchPhase::ended || !button.group->contentBounds().contains({event.x, event.y}))
    return;
  pressHereTimer.cancel();
  pressHereTimer = {};
  onStageDone();
  // Hides the check button until the next pick in onIconPicked shows it again.
  layout->checkButton.group->alpha = 0;
}

void song4Scene::onStageDone() {
  auto& l = *layout;
  switch (gameStage) {
    case stageToy: {
      icons->fadeOut();
      // The stage moves on before the hand is told to close the lid, so a loadIcons call made
      // through the hand's callback finds stageWrap.
      gameStage = stageWrap;
      auto robot1 = whileLive([this] { context.sounds.play("robot1"); });
      context.sounds.play("robot2", {.onComplete = [robot1](const engine::CompletionEvent& e) {
                                       // A sound that was cut short also reports its end; only one
                                       // that played through is followed by robot1.
                                       if (e.completed) robot1();
                                     }});
      craneHand->closeLid();
      giftBox->closeLid();
      break;
    }
    case stageWrap:
    case stageRibbon:
      icons->fadeOut();
      addSceneTimer(stageStepMs, whileLive([this] {
                      // Relies on the stage numbers being consecutive, so that wrap leads to
                      // ribbon and ribbon to bow. The step comes before loadIcons, which fills the
                      // strip for the new stage.
                      ++gameStage;
                      loadIcons();
                    }));
      break;
    case stageBow: {
      icons->fadeOut();
      gameStage = stageDelivery;
      // The picture is taken before the hand and box begin to lift, while the gift still rests in
      // place.
      giftImage = giftBox->captureGift();
      giftImage->name = "giftImage";
      l.giftSleighGroup->insert(giftImage);
      giftImage->anchorY = -1;
      giftImage->xScale = giftImage->yScale = giftSleighScale;
      // Without a sleigh rig the gift uses the same resting point that restart gives the sleigh.
      // The offsets then put it at leftX - 290 and bottomY - 405.
      const float sx = l.sleigh1 ? l.sleigh1->group->x : context.globals.leftX - 180;
      const float sy = l.sleigh1 ? l.sleigh1->group->y : context.globals.bottomY - 460;
      giftImage->x = sx + giftUnderSleighDx;
      giftImage->y = sy + giftUnderSleighDy;
      giftImage->rotation = giftSleighTurn;
      craneHand->liftUpGift();
      giftBox->liftUpGift();
      context.sounds.play("robot3");
      delivery->takeOff();
      break;
    }
    case stageDelivery:
      toSceneA();
      break;
    default:
      break;
  }
}

// The guard ignores presses while Santa is speaking. It opens when the voice ends or, if no voice
// could play, when the hop lands after two legs of 200 ms.
void song4Scene::pressSanta(const engine::DisplayObjectPtr& target) {
  if (!santaVoice.begin([this](double ms, std::function<void()> fn) { return addSceneTimer(ms, std::move(fn)); })) return;
  context.sounds.play("select");
  auto end = whileLive([this] { santaVoice.end(); });
  const auto played = context.sounds.play("santagift" + std::to_string(context.globals.random(5)),
                                          {.onComplete = [end](const engine::CompletionEvent&) { end(); }});
  const bool voicePlays = played && *played > 0;
  auto& tweens = context.runtime.tweens();
  std::weak_ptr<engine::DisplayObject> weak = target;
  // The ground height is remembered before the hop, so the second leg returns to exactly this
  // height instead of working it out from where the first one stopped.
  const double y = target->y;
  // The hop; a voice that could not play opens the guard when the hop lands.
  auto landed = whileLive([this, voicePlays] {
    if (!voicePlays) santaVoice.end();
  });
  tweens.to(target, {{"y", y - santaHop}},
            {.time = santaHopMs, .easing = engine::easing::outQuad, .onComplete = [&tweens, weak, y, landed] {
               if (auto t = weak.lock())
                 tweens.to(t, {{"y", y}}, {.time = santaHopMs, .easing = engine::easing::inQuad, .onComplete = landed});
             }});
}

void song4Scene::pressSleigh(const engine::DisplayObjectPtr&, song4VoiceGuard& guard) {
  if (!guard.begin([this](double ms, std::function<void()> fn) { return addSceneTimer(ms, std::move(fn)); })) return;
  context.sounds.play("select");
  const auto& voices = context.state.santaSounds;
  int channel = 0;
  if (!voices.empty()) {
    // random counts from 1, hence the subtraction: with three voices a draw of 3 picks index 2.
    // The empty list is ruled out first, as it has no valid index.
    const auto& voice = voices[static_cast<size_t>(context.globals.random(static_cast<int>(voices.size())) - 1)];
    // The guard is a member of the scene, so holding it by reference is sound only because
    // whileLive checks the scene before the call.
    auto end = whileLive([&guard] { guard.end(); });
    channel = context.playSound(voice, [end](const engine::CompletionEvent&) { end(); });
  }
  // Covers an empty voice list as well as a voice that did not start; in both cases no completion
  // will come to open the guard.
  if (channel == 0) guard.end();
}

void song4Scene::pressPenguin(const engine::DisplayObjectPtr& target) {
  auto group = std::dynamic_pointer_cast<SkeletonGroup>(target);
  if (group)
    if (auto handle = group->skeletonCallback.lock()) {
      handle->changeAnimation("action");
      // freezeCharacters stops the penguins at every restart, so changing the animation is
      // followed by play. The squeak below sounds even if the target has no living skeleton.
      handle->play();
    }
  context.sounds.play("squeak" + std::to_string(context.globals.random(4)));
}

// The returned texture goes straight to the page, while the file is made separately from the same
// picture. A null return still leaves toSceneB with a page, just without an image.
engine::TexturePtr song4Scene::takeSnapshot() {
  ++snapshotsTaken;
  auto picture = context.runtime.captureTexture(*view(), {.visibleAreaOnly = true});
  if (!picture) {
    engine::log("song4: no picture of the workshop for the page (nothing is drawn without a renderer)");
    return nullptr;
  }
  // The page shows the drawing at once, from the graphics card: nothing waits for the software
  // rasteriser. Its pixels come back once it has been drawn, a frame or two later, and the file is
  // written beside the event thread. The name is the scene's own: nothing from outside the app
  // goes into the path.
  if (context.folders.ensureTemporary()) {
    // Raised before the request because the callback lowers it; set afterwards, it could stay true
    // for good if the callback ran at once.
    snapshotReading_ = true;
    // The callback uses `this` without whileLive, which holds only because the destructor finishes
    // outstanding reads first.
    context.runtime.readPixelsLater(picture, [this, file = context.folders.temporary() / snapshotName](
                                                 engine::Picture pixels) {
      snapshotReading_ = false;
      if (pixels.isEmpty()) return;  // the renderer said why
      // The task owns the pixels and its own copy of the path, so the other thread touches no
      // member of the scene.
      snapshotWrite_ = std::async(std::launch::async,
                                  [pixels = std::move(pixels), file] { return engine::savePng(pixels, file); });
    });
  }
  return picture;
}

bool song4Scene::snapshotWritten() {
  if (snapshotReading_) context.runtime.finishPixelReads();
  if (!snapshotWrite_.valid()) return snapshotSaved_;
  snapshotWrite_.wait();
  // A future gives its result once and is then no longer valid, so the answer is kept in
  // snapshotSaved_ for later calls.
  snapshotSaved_ = snapshotSaved_ || snapshotWrite_.get();
  return snapshotSaved_;
}

// Swaps the groups underneath the covering page and then turns the page away. Touch comes back and
// the delivery starts only when the turn has ended.
void song4Scene::toSceneB() {
  auto& l = *layout;
  const auto& g = context.globals;
  touchEnabled = false;
  if (!curlPage) {
    curlPage = engine::pagecurl::PageCurl::create({g.leftX, g.topY, g.rightX, g.bottomY}, 0);
    curlPage->name = "curlPage";
    // The snapshot has to be taken before the workshop groups are hidden below and before the page
    // joins the view, or it would show the wrong picture. Later trips reuse this page and its
    // first picture.
    curlPage->setImage(takeSnapshot());
    view()->insert(curlPage);
  }
  l.giftGroup->alpha = 0;
  l.iconGroup->alpha = 0;
  l.houseGroup->alpha = 1;
  setFold(*curlPage, pageCovering);
  context.runtime.tweens().to(curlPage, {{"edge_x", pageTurnedAway.edgeX}, {"angle", pageTurnedAway.angle}},
                              {.time = pageTurnMs, .onComplete = whileLive([this] {
                                 touchEnabled = true;
                                 delivery->startDelivery();
                               })});
  if (homeButton) {
    homeButton->setEnabled(false);
    context.runtime.tweens().to(homeButton, {{"alpha", 0.0}}, {.time = 500});
  }
  if (chooseHouseStarts(deliveredCount))
    chooseHouseTimer = addSceneTimer(chooseHouseDelayMs, whileLive([this] { context.sounds.play("choosehouse"); }));
}

void song4Scene::toSceneA() {
  touchEnabled = false;
  if (!curlPage) return;
  setFold(*curlPage, pageTurnedAway);
  context.runtime.tweens().to(curlPage, {{"edge_x", pageCovering.edgeX}, {"angle", pageCovering.angle}},
                              {.time = pageTurnMs, .onComplete = whileLive([this] {
                                 // At this moment the page covers the screen with the workshop's
                                 // picture, so the groups can change places in the same callback
                                 // that takes the page away. restart then resets the stage and the
                                 // characters.
                                 setFold(*curlPage, pageTurnedAway);
                                 layout->giftGroup->alpha = 1;
                                 layout->iconGroup->alpha = 1;
                                 layout->houseGroup->alpha = 0;
                                 touchEnabled = true;
                                 restart();
                                 if (homeButton) {
                                   homeButton->setEnabled(true);
                                   homeButton->alpha = 1;
                                 }
                               })});
}

// A house reports its own number through the callback given in createScene, which keeps one light
// at most: for idx 3, house 3 stays as it is and the others go dark.
void song4Scene::offHouseLight(int idx) {
  for (const auto& house : houses)
    if (house && house->idx != idx) house->offLight();
}

// The factory keeps a pointer to the context, which must outlive the registration. It makes a
// fresh scene through make_shared, which weak_from_this needs, and the preload list is built
// without creating a scene.
void registerSong4Scene(AppContext& context) {
  AppContext* ctx = &context;
  context.registerScene(
      song4Scene::sceneName, [ctx] { return std::make_shared<song4Scene>(*ctx); }, preloadList(song4Settings()));
}

}  // namespace app
