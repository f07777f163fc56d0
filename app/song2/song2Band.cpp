/*
 * Builds a scrolling strip of instrument icons and nine hanging notes, and turns touches on them
 * into sound and motion. An accepted icon touch reaches chooseInstrument, which disables the notes
 * and lifts the instrument group; when the lift ends, the old notes are dropped, the group is
 * renewed and loadInstrument lowers the new set. Note touches are acted on only while
 * notesEnabled_ is set, and lead to playNote and stopNote, which pair each finger with its voice.
 * Callbacks hold weak pointers to a note or to alive_ and do nothing once these expire.
 * loadButtons has to run before the strip can scroll.
 */
#include "app/song2/song2Band.hpp"

#include <cmath>

#include "app/context.hpp"
#include "engine/core/log.hpp"
#include "engine/time/easing.hpp"

namespace app::song2 {

namespace {

// The motion helpers hold the runtime's tweens (which outlive every scene), never the band, so a
// late leg finds nothing to do once its note is gone.

void rock(engine::Tweens& tweens, const bandNotePtr& note) {
  // The sign of the current angle picks the other side: an upright picture (0) goes to -2, from
  // there to +2, then back to -2, each leg taking 100 ms.
  const float target = note->instrument->rotation >= 0 ? -song2Band::rockDegrees : song2Band::rockDegrees;
  std::weak_ptr<bandNote> weak = note;
  // Every leg puts its own handle in shake, so stopShake cancels whichever leg is running and the
  // chain ends there.
  note->shake = tweens.to(note->instrument, {{"rotation", target}},
                          {.time = song2Band::rockMs, .onComplete = [&tweens, weak] {
                             if (auto self = weak.lock()) rock(tweens, self);
                           }});
}

// Runs one leg and starts the next from its completion; after the last one the index equals the
// table's size and the chain stops. A factor of -0.5 on a rotation of 8, for example, would give a
// target of -4.
void swingOn(engine::Tweens& tweens, const std::weak_ptr<bandNote>& weak, size_t leg) {
  auto note = weak.lock();
  if (!note || leg >= swingLegsAfterFirst.size()) return;
  const auto& rule = swingLegsAfterFirst[leg];
  // Each leg's target is worked out when it starts, from where the last one reached.
  note->swingTrans = tweens.to(note, {{"rotation", rule.factor * note->rotation}},
                               {.time = rule.ms, .easing = rule.easing, .onComplete = [&tweens, weak, leg] {
                                  swingOn(tweens, weak, leg + 1);
                                }});
}

// The resting y is passed by value from bounceNote. Clearing posY at the end marks the jump as
// over, so the next bounce takes the note's y afresh.
void landJump(engine::Tweens& tweens, const std::weak_ptr<bandNote>& weak, float rest) {
  auto note = weak.lock();
  if (!note) return;
  note->transID = tweens.to(note, {{"y", rest}}, {.time = jumpRule::downMs, .onComplete = [weak] {
                                                  if (auto self = weak.lock()) {
                                                    self->posY.reset();
                                                    self->transID = {};
                                                  }
                                                }});
}

}  // namespace

song2Band::song2Band(AppContext& context, song2Landscape& landscape, const engine::GroupPtr& view,
                     const song2Sheets& sheets, const noteSounds& sounds)
    : context_(context), landscape_(landscape), view_(view), sheets_(sheets), sounds_(sounds) {}

// Members are destroyed in reverse order of declaration and alive_ is declared last, so the
// callbacks' weak copies expire before any other member goes.
song2Band::~song2Band() {
  *alive_ = false;
}

// The strip -------------------------------------------------------------------------------------

void song2Band::loadButtons() {
  const auto& g = context_.globals;
  strip_ = engine::widgets::ScrollView::create(context_.runtime.input(), context_.runtime.frames(),
                                               {.width = g.physicalWidth,
                                                .height = stripHeight,
                                                .direction = engine::widgets::ScrollDirection::horizontal,
                                                .leftPadding = 0,
                                                .rightPadding = stripRightPadding,
                                                .hideBackground = true});
  strip_->name = "instrumentStrip";
  strip_->x = g.leftX + g.physicalWidth / 2;
  strip_->y = g.bottomY - stripHeight / 2;
  landscape_.btnGroup->insert(strip_);

  icons_.clear();
  icons_.reserve(instrumentTable.size());
  for (size_t i = 0; i < instrumentTable.size(); ++i) {
    const auto& entry = instrumentTable[i];
    instrumentIcon icon;
    icon.sprite = sheets_.iconSprite(entry.icon);
    icon.sprite->name = std::string(entry.icon);
    icon.sprite->xScale = icon.sprite->yScale = iconScale;
    icon.sprite->anchorY = 1;
    // The icons stand at x = 50, 140, 230 and so on.
    icon.sprite->x = iconFirstX + iconSpacing * static_cast<float>(i);
    icon.sprite->y = iconY;
    icon.idx = static_cast<int>(i) + 1;
    strip_->insertContent(icon.sprite);
    icons_.push_back(std::move(icon));
  }
  // The listeners are added once the vector is complete, and find their icon by index, so they
  // depend on icons_ keeping its order and size while they are registered.
  for (size_t i = 0; i < icons_.size(); ++i) {
    std::weak_ptr<bool> alive = alive_;
    icons_[i].touch = context_.runtime.input().addTouchListener(
        icons_[i].sprite, [this, alive, i](const engine::TouchEvent& event) {
          return alive.expired() || onInstrumentIconTouch(event, icons_[i]);
        });
  }
}

void song2Band::scrollStripToEnd(double ms) {
  // With a scroll length of 1440 and a screen 960 wide, the content counts as 1450 and the target
  // is -(1450 - 960 + 50) = -540.
  const float contentWidth = strip_->scrollLength() + stripRightPadding;
  strip_->scrollToPosition({.x = -(contentWidth - context_.globals.physicalWidth + 50), .time = ms});
}

void song2Band::scrollStripToStart(double ms) {
  strip_->scrollToPosition({.x = 0.0f, .time = ms});
}

bool song2Band::onInstrumentIconTouch(const engine::TouchEvent& event, const instrumentIcon& icon) {
  auto& input = context_.runtime.input();
  const bool focused = input.focusOf(event.id) == icon.sprite;
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(icon.sprite, event.id);
      return true;
    case engine::TouchPhase::moved:
      // A sideways drag scrolls the strip and chooses nothing.
      if (focused && std::abs(event.x - event.xStart) > dragThreshold) {
        // The icon gives up the finger before the strip takes it, so the later ended event finds
        // the icon unfocused and chooses nothing. Only a sideways distance above 10 gets here;
        // exactly 10 is still a tap.
        input.setFocus(nullptr, event.id);
        strip_->takeFocus(event);
      }
      return true;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      if (!focused) return true;
      input.setFocus(nullptr, event.id);
      chooseInstrument(icon.sprite->name);
      return true;
  }
  return true;
}

// Records the wanted instrument and starts the lift if none is running. With A on stage and B
// pending, choosing B again is ignored, while choosing A replaces B and A is built anew when the
// lift ends.
void song2Band::chooseInstrument(const std::string& name) {
  const auto* entry = findInstrument(name);
  if (!entry || !entry->isReady) return;
  // During a switch the instrument on its way counts as the one on stage: the last icon wins.
  if (name == pending_.value_or(currentInstrument_)) return;
  pending_ = name;
  setNotesEnabled(false);
  context_.sounds.play("select");
  // The running lift reads pending_ only when it ends, so the new name is picked up without a
  // second tween.
  if (lift_.isRunning()) return;
  // A drop may still be moving the group's y; it has to stop before the lift drives the same
  // property.
  drop_.cancel();
  std::weak_ptr<bool> alive = alive_;
  lift_ = context_.runtime.tweens().to(landscape_.instrumentGroup, {{"y", -context_.globals.physicalHeight}},
                                       {.time = liftMs, .easing = engine::easing::inCubic, .onComplete = [this, alive] {
                                          if (!alive.expired()) onLiftEnded();
                                        }});
}

// Swaps the sets while the group is out of view. The renewal comes before loadInstrument, which
// adds to the current group without emptying it.
void song2Band::onLiftEnded() {
  if (!pending_) return;
  for (auto& note : notes_)
    if (note) note->touch.remove();
  notes_ = {};
  landscape_.renewInstrumentGroup(view_);
  currentInstrument_ = *pending_;
  pending_.reset();
  loadInstrument(currentInstrument_);
}

// The notes -------------------------------------------------------------------------------------

void song2Band::loadInstrument(const std::string& name) {
  const auto* entry = findInstrument(name);
  if (!entry) {
    engine::log("song2: no instrument \"" + name + "\"");
    return;
  }
  currentInstrument_ = name;
  const auto& g = context_.globals;
  auto& group = landscape_.instrumentGroup;
  // The garland goes in before the notes and so lies behind them. Its y is half its scaled height
  // below topY, which puts its upper edge at the top of the screen.
  if (entry->hangs == hangKind::garland) {
    auto garland = sheets_.instrumentSprite(garlandFrame);
    garland->xScale = garland->yScale = ribbonScale;
    garland->name = "garland";
    garland->x = g.halfW;
    garland->y = g.topY + garland->height() * ribbonScale / 2;
    group->insert(garland);
  }
  for (int n = 1; n <= 9; ++n) {
    auto note = makeNote(*entry, n);
    group->insert(note);
    // The note owns this listener through touch, so a strong pointer in the closure would make the
    // note keep itself alive.
    std::weak_ptr<bandNote> weak = note;
    std::weak_ptr<bool> alive = alive_;
    note->touch = context_.runtime.input().addTouchListener(note, [this, weak, alive](const engine::TouchEvent& e) {
      auto self = weak.lock();
      return !self || alive.expired() || onNoteTouch(e, self);
    });
    notes_[static_cast<size_t>(n - 1)] = note;
  }
  // The new group starts where the lift left the old one, one screen height up, and falls to 0.
  group->y = -g.physicalHeight;
  std::weak_ptr<bool> alive = alive_;
  drop_ = context_.runtime.tweens().to(group, {{"y", 0.0}},
                                       {.time = dropMs, .easing = engine::easing::outCubic, .onComplete = [this, alive] {
                                          if (!alive.expired()) notesEnabled_ = true;
                                        }});
}

// Builds and places one note but neither inserts it into the group nor attaches its touch;
// loadInstrument does both. n runs from 1 to 9 and the offset tables are indexed by n - 1.
bandNotePtr song2Band::makeNote(const instrumentEntry& entry, int n) {
  const auto& g = context_.globals;
  const auto i = static_cast<size_t>(n - 1);
  auto note = bandNote::create();
  note->name = "note" + std::to_string(n);
  note->idx = n;
  // This is a pointer to the table entry, which has to outlive the note.
  note->tbl = &entry;
  note->instrument = sheets_.instrumentSprite(pictureFrame(entry, n));
  note->instrument->xScale = note->instrument->yScale = pictureScale(entry, n);
  note->insert(note->instrument);
  // The string's lower end lies lineX left of and lineY above the picture's centre.
  switch (entry.hangs) {
    case hangKind::string:
    case hangKind::stringWithOffsets: {
      auto line = engine::Rect::create(2, g.physicalHeight);
      line->anchorY = 1;
      line->x = -entry.lineX[i];
      line->y = -entry.lineY[i];
      note->insert(0, line);  // behind the picture
      note->line = line;
      break;
    }
    case hangKind::ribbon: {
      auto ribbon = sheets_.instrumentSprite(ribbonFrame(entry, n));
      ribbon->xScale = ribbon->yScale = ribbonScale;
      ribbon->anchorY = 1;
      ribbon->x = -entry.lineX[i];
      ribbon->y = -entry.lineY[i];
      note->insert(ribbon);  // in front of the bell
      note->line = ribbon;
      break;
    }
    // Here line stays empty, and bounceNote takes that as the sign not to swing.
    case hangKind::garland:
      break;
  }
  note->anchorChildren = true;
  note->anchorX = 0.5f;
  note->anchorY = 0;
  // With the anchor at the top centre of the children's bounds, top is the y of the string's upper
  // end, or of the picture's upper edge when there is no string.
  const auto place = placeNote(entry, n, g);
  note->x = place.x;
  note->y = place.top;
  return note;
}

// Held notes are stopped on switching off because onNoteTouch ignores events from then on: the
// finger's ended event would no longer reach stopNote, and a looping voice would go on.
void song2Band::setNotesEnabled(bool on) {
  if (!on) stopHeldNotes();
  notesEnabled_ = on;
}

// Follows each finger by its own focus. Sliding from note 3 to note 4 first clears the focus and
// stops 3; the next moved event delivered to 4 finds it unfocused, so 4 takes the finger and
// plays.
bool song2Band::onNoteTouch(const engine::TouchEvent& event, const bandNotePtr& note) {
  if (!notesEnabled_) return true;
  auto& input = context_.runtime.input();
  const bool focused = input.focusOf(event.id) == note;
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(note, event.id);
      playNote(note, event.id);
      return true;
    case engine::TouchPhase::moved:
      if (focused) {
        // The string belongs to the bounds: a finger drawn straight up keeps the note sounding.
        if (leftNote(note->contentBounds(), {event.x, event.y})) {
          input.setFocus(nullptr, event.id);
          stopNote(note, event.id);
        }
      } else {
        // The finger slid onto this note after leaving another one.
        input.setFocus(note, event.id);
        playNote(note, event.id);
      }
      return true;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      if (!focused) return true;
      input.setFocus(nullptr, event.id);
      stopNote(note, event.id);
      return true;
  }
  return true;
}

void song2Band::playNote(const bandNotePtr& note, engine::TouchId finger) {
  auto& mixer = context_.mixer;
  // Channel 0 means that none is free.
  const int channel = mixer.findFreeChannel();
  note->toFront();
  engine::Voice voice;
  const auto sound = sounds_.find(noteSoundKey(*note->tbl, note->idx));
  if (channel != 0 && sound != sounds_.end()) {
    // The channel may still carry the level of its previous use, so it is set to full before
    // playing.
    mixer.setVolume(channel, 1.0);
    if (note->tbl->loop) {
      voice = mixer.playVoice(sound->second,
                              {.channel = channel, .loops = engine::Mixer::forever, .fadeInMs = loopFadeInMs});
    } else {
      voice = mixer.playVoice(sound->second, {.channel = channel});
    }
  }
  // With no free channel the note stays silent, and still jumps and swings.
  note->snd = voice;
  // If this finger still had a voice on the note, start hands it back and it is faded out, leaving
  // one voice per finger.
  if (auto earlier = note->voices.start(finger, voice)) mixer.fadeOut(*earlier, fadeOutMs);
  // A second finger on a rocking note adds a voice but must not start a second rock on the same
  // rotation.
  if (voice && note->tbl->loop && !note->shake.isRunning()) startShake(note);
  bounceNote(note);
}

// Ends only this finger's voice. With two fingers on a looping note, the first release fades one
// voice and the note keeps rocking; the second fades the other and stops the rock.
void song2Band::stopNote(const bandNotePtr& note, engine::TouchId finger) {
  const auto voice = note->voices.end(finger);
  if (!voice) return;
  // A voice that already ended (its channel perhaps playing another sound now) is left alone.
  context_.mixer.fadeOut(*voice, fadeOutMs);
  if (!note->voices.held()) stopShake(note);
}

void song2Band::stopHeldNotes() {
  auto& input = context_.runtime.input();
  for (auto& note : notes_) {
    if (!note) continue;
    // The fingers are read before endAll empties the record. A focus that has since moved to
    // another object is left alone.
    for (const auto finger : note->voices.fingers())
      if (input.focusOf(finger) == note) input.setFocus(nullptr, finger);
    for (const auto& voice : note->voices.endAll()) context_.mixer.fadeOut(voice, fadeOutMs);
    stopShake(note);
  }
}

void song2Band::bounceNote(const bandNotePtr& note) {
  auto& tweens = context_.runtime.tweens();
  // A jump still running starts again from the resting place, so the note never creeps up.
  if (note->posY) {
    // Without this reset a second touch in mid-jump would take the raised y as rest: from 100 with
    // a jump of 20, a touch at 88 would aim for 68 instead of 80.
    note->transID.cancel();
    note->y = *note->posY;
  }
  const float rest = jumpRule::restingY(note->posY, note->y);
  note->posY = rest;
  std::weak_ptr<bandNote> weak = note;
  note->transID = tweens.to(note, {{"y", rest - jumpRule::height}},
                            {.time = jumpRule::upMs, .onComplete = [&tweens, weak, rest] { landJump(tweens, weak, rest); }});
  if (!note->line) return;  // the decoration's notes only jump
  // Unlike the jump, the swing is not put back first: the new leg sets out from the angle reached
  // so far.
  note->swingTrans.cancel();
  auto& g = context_.globals;
  const int direction = g.random(1, 2) == 1 ? -1 : 1;
  const int size = g.random(swingStart::smallest, swingStart::largest);
  note->swingTrans = tweens.to(note, {{"rotation", swingStart::target(direction, size)}},
                               {.time = swingStart::ms, .easing = engine::easing::outQuad,
                                .onComplete = [&tweens, weak] { swingOn(tweens, weak, 0); }});
}

// The caller checks that no rock is running, since a second chain would compete for the same
// rotation.
void song2Band::startShake(const bandNotePtr& note) {
  rock(context_.runtime.tweens(), note);
}

// The tween is cancelled before the angle is cleared, or its next step would tilt the picture
// again.
void song2Band::stopShake(const bandNotePtr& note) {
  note->shake.cancel();
  note->instrument->rotation = 0;
}

}  // namespace app::song2
