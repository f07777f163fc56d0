/*
 * Sends rabbits, santas and snowmen across the landscape on a repeating timer and answers touches
 * on them with sounds and movement. Each tick discards finished characters and creates the kinds
 * due at that count. A creating method picks a random depth and route, has load build the skeleton
 * and enter it in live_, then attaches a touch handler and a chain of tweens whose last leg
 * destroys the character. live_ holds the characters strongly while tween, touch and sound
 * callbacks hold them weakly, so late callbacks find nothing to do. No character appears by timer
 * until start has been called.
 */
#include "app/song2/song2Characters.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "app/context.hpp"
#include "engine/core/log.hpp"
#include "engine/time/easing.hpp"

namespace app::song2 {

// Null when the character has no skeleton.
engine::GroupPtr character::group() const {
  return skeleton ? skeleton->group : nullptr;
}

// Can be called repeatedly: isLive is cleared first, so a second call returns at once and
// callbacks that test it stand back. The complete listener goes before the skeleton is removed.
// The object itself stays in live_ until the next prune.
void character::destroy() {
  if (!isLive) return;
  isLive = false;
  for (auto* tween : {&transID, &transID_1, &transID_2, &trans}) tween->cancel();
  touch.remove();
  if (skeleton) {
    if (skeleton->state) skeleton->state->setCompleteListener(nullptr);
    if (skeleton->isLive()) skeleton->remove();
  }
}

// Animation and voice may finish in either order; the snowman is free for another touch only when
// both have. If the voice ends first, animating stays true until the animation completes.
void character::settlePerformance() {
  if (performanceShown && voiceEnded) animating = false;
}

song2Characters::song2Characters(AppContext& context, const song2Landscape& landscape, songVisit& visit)
    : context_(context), landscape_(landscape), visit_(visit) {}

song2Characters::~song2Characters() {
  *alive_ = false;
  forgetAll();
}

void song2Characters::start() {
  // The count restarts with the timer, so the first tick, one interval from now, is number 1.
  characterTick = 0;
  std::weak_ptr<bool> alive = alive_;
  characterTimer = visit_.performWithDelay(
      characterTickMs,
      [this, alive] {
        if (!alive.expired()) onCharacterTick();
      },
      {.iterations = 0});
}

void song2Characters::onCharacterTick() {
  characterTick += 1;
  prune();
  for (const auto kind : charactersAt(characterTick)) {
    switch (kind) {
      case characterKind::rabbit: newRabbit(); break;
      case characterKind::santa: newSanta(); break;
      case characterKind::snowman: newSnowman(); break;
    }
  }
  // The wrap comes after the characters are created, so the last count of a cycle still brings its
  // own.
  characterTick = nextTickCount(characterTick);
}

// This drops the listeners and the references without calling destroy; tweens still under way are
// not cancelled here.
void song2Characters::forgetAll() {
  for (auto& c : live_) c->touch.remove();
  live_.clear();
}

// A destroyed character can remain in live_ until the next prune, so the list is filtered. The
// skeleton can be read without a null test because load adds a character only after assigning it.
std::vector<characterPtr> song2Characters::live() const {
  std::vector<characterPtr> on;
  for (const auto& c : live_)
    if (c->isLive && c->skeleton->isLive()) on.push_back(c);
  return on;
}

void song2Characters::prune() {
  std::erase_if(live_, [](const characterPtr& c) { return !c->isLive || !c->skeleton->isLive(); });
}

// Creates the skeleton on the chosen layer with its animation already playing. A failed load is
// logged and returns null without touching live_, so each caller has to test the result before
// using it.
characterPtr song2Characters::load(characterKind kind, const char* rig, characterLayer layer, float scale,
                                   const char* animation, bool loop, float x, float y) {
  auto c = std::make_shared<character>();
  c->kind = kind;
  const std::string base(rig);
  try {
    c->skeleton = context_.skeletons.loadSkeletonFromAtlas({.skeletonJson = base + ".json",
                                                            .atlasFile = base + ".atlas",
                                                            .atlasImagePath = "song2/images/",
                                                            .displayGroup = landscape_.layer(layer),
                                                            .scale = scale,
                                                            .x = x,
                                                            .y = y,
                                                            .animationName = animation,
                                                            .loop = loop,
                                                            .autoplay = true});
  } catch (const std::exception& error) {
    // A broken rig leaves the landscape without this character; the band plays on.
    engine::log(std::string("song2: no character from ") + rig + ": " + error.what());
    return nullptr;
  }
  prune();
  live_.push_back(c);
  return c;
}

// Binds a member function as the touch handler. The character owns the listener, so the closure
// holds it weakly to avoid a cycle. The touch counts as handled even when the character is already
// destroyed.
void song2Characters::attachTouch(const characterPtr& c,
                                  void (song2Characters::*handler)(const engine::TouchEvent&, const characterPtr&)) {
  std::weak_ptr<character> weak = c;
  std::weak_ptr<bool> alive = alive_;
  c->touch = context_.runtime.input().addTouchListener(
      c->group(), [this, weak, alive, handler](const engine::TouchEvent& event) {
        auto self = weak.lock();
        if (self && self->isLive && !alive.expired()) (this->*handler)(event, self);
        return true;
      });
}

// Returns true for the began phase alone, so handlers that go on only after true act once per
// touch. Focus goes to the character's group, which keeps the finger tied to it while it moves,
// and is released only if it still belongs there.
bool song2Characters::followFinger(const engine::TouchEvent& event, const characterPtr& c) {
  auto& input = context_.runtime.input();
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(c->group(), event.id);
      return true;
    case engine::TouchPhase::moved:
      return false;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      if (input.focusOf(event.id) == c->group()) input.setFocus(nullptr, event.id);
      return false;
  }
  return false;
}

// Snowmen --------------------------------------------------------------------------------------

characterPtr song2Characters::newSnowman() {
  auto& g = context_.globals;
  // One coin toss sets layer, scale and the table of spots together, so a near snowman always gets
  // a front spot.
  const auto& depth = g.random(1, 2) == 1 ? nearSnowman : midSnowman;
  auto c = load(characterKind::snowman, snowmanRig, depth.layer, depth.scale, "animation", false);
  if (!c) return nullptr;
  auto group = c->group();
  if (g.random(1, 2) == 1) group->xScale = -1;
  const spot s = depth.near ? frontSnowmanSpots[static_cast<size_t>(g.random(1, int(frontSnowmanSpots.size())) - 1)]
                            : midSnowmanSpots[static_cast<size_t>(g.random(1, int(midSnowmanSpots.size())) - 1)];
  // Spots are measured leftwards from the middle and upwards from the bottom edge: with bottomY
  // 640 and s.y 100 the resting y is 540. The start and sink offsets are multiplied by the scale,
  // so smaller snowmen travel less.
  const float rest = g.bottomY - s.y;
  group->x = g.halfW - s.x;
  group->y = rest + snowmanMotion::riseFrom * depth.scale;

  std::weak_ptr<character> weak = c;
  std::weak_ptr<bool> alive = alive_;
  auto& tweens = context_.runtime.tweens();
  const float sunk = rest + snowmanMotion::sinkTo * depth.scale;
  // One chain spans the whole life: rise, wait through the second tween's delay, sink, destroy.
  // Each leg overwrites transID, so destroy cancels the current one.
  c->transID = tweens.to(group, {{"y", rest}},
                         {.time = snowmanMotion::riseMs, .easing = engine::easing::outElastic,
                          .onComplete = [&tweens, weak, sunk] {
                            auto self = weak.lock();
                            if (!self || !self->isLive) return;
                            self->transID = tweens.to(self->group(), {{"y", sunk}},
                                                      {.time = snowmanMotion::sinkMs, .delay = snowmanMotion::restMs,
                                                       .onComplete = [weak] {
                                                         if (auto me = weak.lock()) me->destroy();
                                                       }});
                          }});
  // The performance ends with its animation (and its voice, when one plays).
  c->skeleton->state->setCompleteListener([weak](const engine::skeleton::TrackEntry& entry) {
    auto self = weak.lock();
    // The opening animation completes through this listener too and must not count as a
    // performance.
    if (!self || entry.animation().name == "animation") return;
    self->performanceShown = true;
    self->settlePerformance();
  });
  attachTouch(c, &song2Characters::onSnowmanTouch);
  return c;
}

void song2Characters::onSnowmanTouch(const engine::TouchEvent& event, const characterPtr& c) {
  // followFinger is called first so that focus is taken and released even while the snowman is
  // performing; swapping the two tests would skip that.
  if (!followFinger(event, c) || c->animating) return;
  c->animating = true;
  const int n = context_.globals.random(1, 4);
  context_.sounds.play("pop");
  std::weak_ptr<character> weak = c;
  const auto voice = context_.sounds.play("snowman" + std::to_string(n), {.onComplete = [weak](const auto&) {
                                            if (auto self = weak.lock()) {
                                              self->voiceEnded = true;
                                              self->settlePerformance();
                                            }
                                          }});
  // No free channel or no such sound: no voice will end, so only the animation counts.
  c->voiceEnded = !voice || *voice == 0;
  // Cleared before the animation changes, so a value left from the previous performance cannot
  // settle this one early.
  c->performanceShown = false;
  try {
    c->skeleton->changeAnimation(std::to_string(n), {.loop = false});
  } catch (const std::exception& error) {
    engine::log(std::string("song2: snowman cannot perform: ") + error.what());
    // An animation that failed to start will not report completion, so it counts as shown.
    c->performanceShown = true;
  }
  // Needed when neither part started: without a voice and with a failed animation both flags are
  // already true, and no callback would come to clear animating.
  c->settlePerformance();
}

// Rabbits --------------------------------------------------------------------------------------

characterPtr song2Characters::newRabbit() {
  auto& g = context_.globals;
  const bool rightward = g.random(1, 2) == 1;
  const auto& depth = g.random(1, 2) == 1 ? nearRabbit : midRabbit;
  const int t = g.random(rabbitHalfLeapMin, rabbitHalfLeapMax);
  const int j = g.random(-rabbitShift, rabbitShift);
  // The leap's points are offsets, added below to the middle of the screen and the bottom edge.
  // Each direction has its own rig, so the group is not mirrored.
  const auto leap = rabbitLeap(rightward, j);
  auto c = load(characterKind::rabbit, rightward ? rabbitRightRig : rabbitLeftRig, depth.layer, depth.scale, "leap",
                true, g.halfW + leap.startX, g.bottomY + leap.startY);
  if (!c) return nullptr;
  auto& tweens = context_.runtime.tweens();
  std::weak_ptr<character> weak = c;
  const float endX = g.halfW + leap.endX, endY = g.bottomY + leap.endY;
  const double half = t;
  // The arc comes from two tweens: x moves evenly while y slows towards the top and, in the second
  // half, speeds up on the way down. With t = 600 the top is reached at 600 ms and the end at
  // 1200.
  c->transID_2 = tweens.to(c->group(), {{"y", g.bottomY + leap.topY}}, {.time = half, .easing = engine::easing::outQuad});
  // Only the x tween carries the completion; y has the same duration, so one callback starts both
  // second halves.
  c->transID_1 = tweens.to(
      c->group(), {{"x", g.halfW + leap.topX}},
      {.time = half, .onComplete = [&tweens, weak, endX, endY, half] {
         auto self = weak.lock();
         if (!self || !self->isLive) return;
         self->transID_2 = tweens.to(self->group(), {{"y", endY}}, {.time = half, .easing = engine::easing::inQuad});
         self->transID_1 = tweens.to(self->group(), {{"x", endX}}, {.time = half, .onComplete = [weak] {
                                                                      if (auto me = weak.lock()) me->destroy();
                                                                    }});
       }});
  attachTouch(c, &song2Characters::onRabbitTouch);
  return c;
}

void song2Characters::onRabbitTouch(const engine::TouchEvent& event, const characterPtr& c) {
  // There is no busy flag here, so every new touch plays the pop and one of six rabbit sounds
  // again.
  if (!followFinger(event, c)) return;
  context_.sounds.play("pop");
  context_.sounds.play("rabbit" + std::to_string(context_.globals.random(1, 6)));
}

// Santas ---------------------------------------------------------------------------------------

characterPtr song2Characters::newSanta() {
  auto& g = context_.globals;
  const auto& kind = santaKinds[static_cast<size_t>(g.random(1, 3) - 1)];
  const int height = g.random(kind.heightMin, kind.heightMax);
  const int crossing = g.random(kind.crossMin, kind.crossMax);
  // Loaded without a position, because the side of entry is drawn only afterwards.
  auto c = load(characterKind::santa, santaRig, kind.layer, kind.scale, kind.animation, true);
  if (!c) return nullptr;
  auto group = c->group();
  const bool fromLeft = g.random(1, 2) == 1;
  if (!fromLeft) group->xScale = -1;
  group->x = fromLeft ? g.leftX - santaMotion::enterBeyond : g.rightX + santaMotion::enterBeyond;
  group->y = g.bottomY - static_cast<float>(height);
  // With edges at 0 and 1000, an entry distance of 100 and a travel distance of 150, a santa from
  // the left goes from -100 to 1150 and one from the right from 1100 to -150.
  const float target = fromLeft ? g.rightX + santaMotion::travelBeyond : g.leftX - santaMotion::travelBeyond;
  std::weak_ptr<character> weak = c;
  c->transID = context_.runtime.tweens().to(group, {{"x", target}}, {.time = double(crossing), .onComplete = [weak] {
                                                                       if (auto self = weak.lock()) self->destroy();
                                                                     }});
  attachTouch(c, &song2Characters::onSantaTouch);
  return c;
}

void song2Characters::onSantaTouch(const engine::TouchEvent& event, const characterPtr& c) {
  // As with the snowman, focus is handled before the busy test, so a finger is still released
  // while the guard is on.
  if (!followFinger(event, c) || c->playingSound) return;
  auto& mixer = context_.mixer;
  const auto& voices = context_.state.santaSounds;
  // With no free channel or no loaded voices the santa stays without a voice, yet still pops and
  // hops.
  if (const int channel = mixer.findFreeChannel(); channel != 0 && !voices.empty()) {
    mixer.setVolume(channel, 1.0);
    mixer.play(voices[static_cast<size_t>(context_.globals.random(1, int(voices.size())) - 1)], {.channel = channel});
  }
  context_.sounds.play("pop");
  auto& tweens = context_.runtime.tweens();
  // Starting a hop only when none is running makes the y captured below the true flying height;
  // taken in mid-hop it would send him back to a wrong one. The hop changes y while transID moves
  // x, so the crossing continues undisturbed.
  if (!c->trans.isRunning()) {
    auto group = c->group();
    const double y = group->y;
    std::weak_ptr<character> weak = c;
    c->trans = tweens.to(group, {{"y", y - santaMotion::hopHeight}},
                         {.time = santaMotion::hopLegMs, .easing = engine::easing::inQuad,
                          .onComplete = [&tweens, weak, y] {
                            auto self = weak.lock();
                            if (!self || !self->isLive) return;
                            self->trans = tweens.to(self->group(), {{"y", y}},
                                                    {.time = santaMotion::hopLegMs, .easing = engine::easing::inQuad,
                                                     .onComplete = [weak] {
                                                       if (auto me = weak.lock()) me->trans = {};
                                                     }});
                          }});
  }
  // The guard is lifted by a timer and not by the end of the voice, so it also holds when no voice
  // was played.
  c->playingSound = true;
  std::weak_ptr<character> weak = c;
  visit_.performWithDelay(santaMotion::voiceGuardMs, [weak] {
    if (auto self = weak.lock()) self->playingSound = false;
  });
}

}  // namespace app::song2
