/*
 * Collects everything a scene starts so that one call can stop it all. Listeners and timers go
 * into lists as they are registered, while each shared player gets a session object whose
 * destructor empties that player. end() works through these in a fixed order and runs once; the
 * destructor calls it too. The shared players belong to the context and live on for the next
 * visit.
 */
#include "app/kit/songVisit.hpp"

#include "app/context.hpp"
#include "app/snow/snowClass.hpp"
#include "app/snow/snowService.hpp"

namespace app {

// Runs its clean-up when destroyed. Copying is forbidden because each copy would run the clean-up
// again.
struct songVisit::session {
  explicit session(std::function<void()> cleanUp) : cleanUp(std::move(cleanUp)) {}
  session(const session&) = delete;
  session& operator=(const session&) = delete;
  ~session() {
    if (cleanUp) cleanUp();
  }
  std::function<void()> cleanUp;
};

// These three sessions exist even if the song never touches the players, so ending a visit empties
// all three.
songVisit::songVisit(AppContext& context) : context_(context) {
  // Ended in the order they were started: effects, song, words, then rigs and snow if used.
  for (auto cleanUp : {std::function<void()>([&context] { context.sounds.cleanUp(); }),
                       std::function<void()>([&context] { context.music.cleanUp(); }),
                       std::function<void()>([&context] { context.lyrics.cleanUp(); })})
    sessions_.push_back(std::make_unique<session>(std::move(cleanUp)));
}

songVisit::~songVisit() {
  end();
}

// After the end nothing would remove a late registration, so it is removed here and the caller
// gets a handle that is already dead.
engine::Subscription songVisit::keep(engine::Subscription subscription) {
  if (ended_) {
    subscription.remove();
    return subscription;
  }
  // The list holds a scoped handle, which removes the listener when the list is cleared; the
  // caller's plain copy does not.
  subscriptions_.emplace_back(subscription);
  return subscription;
}

engine::Subscription songVisit::addTouchListener(const engine::DisplayObjectPtr& object,
                                                 engine::TouchListener listener) {
  return keep(context_.runtime.input().addTouchListener(object, std::move(listener)));
}

engine::Subscription songVisit::addTapControl(const engine::DisplayObjectPtr& object,
                                              engine::widgets::TapControlOptions options) {
  return keep(engine::widgets::addTapControl(context_.runtime.input(), object, std::move(options)));
}

engine::Subscription songVisit::addDragControl(const engine::DisplayObjectPtr& object,
                                               engine::widgets::DragControlOptions options) {
  return keep(engine::widgets::addDragControl(context_.runtime.input(), object, std::move(options)));
}

engine::Subscription songVisit::addFrameListener(std::function<void(const engine::FrameEvent&)> listener) {
  return keep(context_.runtime.frames().add(std::move(listener)));
}

// The timer is created even after the end and then cancelled at once, so the caller always gets a
// handle back.
engine::TimerHandle songVisit::performWithDelay(double delayMs, std::function<void()> callback,
                                                engine::TimerOptions options) {
  auto timer = context_.runtime.timers().performWithDelay(delayMs, std::move(callback), options);
  if (ended_)
    timer.cancel();
  else
    timers_.push_back(timer);
  return timer;
}

engine::physics::Physics& songVisit::physics() {
  if (!physics_) physics_ = std::make_unique<engine::physics::Physics>(context_.runtime.frames());
  return *physics_;
}

// The flag makes init and the session happen once per visit, however often a song asks for the
// loader. Later calls just return it.
skeletonLoader& songVisit::rigs() {
  if (!rigsStarted_) {
    rigsStarted_ = true;
    context_.skeletons.init(SkeletonEngineBinding::forRuntime(context_.runtime));
    auto& loader = context_.skeletons;
    sessions_.push_back(std::make_unique<session>([&loader] { loader.cleanUp(); }));
  }
  return context_.skeletons;
}

snowClass& songVisit::snow() {
  // Asked for on every call, but the clean-up is added only on the first, so the snow is cleaned
  // up once per visit.
  auto& snowfall = loadSnowClass(context_);
  if (!snowStarted_) {
    snowStarted_ = true;
    sessions_.push_back(std::make_unique<session>([&snowfall] { snowfall.cleanUp(); }));
  }
  return snowfall;
}

soundClass& songVisit::sounds() {
  return context_.sounds;
}

musicClass& songVisit::music() {
  return context_.music;
}

lyrics& songVisit::words() {
  return context_.lyrics;
}

// The flag is set before anything is torn down: a callback that registers something during the
// teardown then has it removed at once, and a nested call returns immediately.
void songVisit::end() {
  if (ended_) return;
  ended_ = true;
  subscriptions_.clear();
  // From the last to the first, so that a list changed by a cancelled timer is still emptied.
  removeTimers(timers_);
  while (!sessions_.empty()) sessions_.erase(sessions_.begin());
  physics_.reset();
  rigsStarted_ = snowStarted_ = false;
}

}  // namespace app
