/*
 * Loads an animated character and keeps it moving without a timer: each finished animation
 * triggers the completion listener, which starts a random idle. Actions use the same track of
 * events, so they need no return step of their own. Clothing is a map from category to skin,
 * combined anew at each change.
 */
#include "app/song1/snowmanRig.hpp"

#include "app/context.hpp"

namespace app::song1 {

std::shared_ptr<snowman> snowman::load(AppContext& context, const engine::GroupPtr& group, float scale, float x,
                                       float y) {
  auto made = std::make_shared<snowman>();
  made->context_ = &context;
  made->rig = context.skeletons.loadSkeletonFromAtlas({.skeletonJson = std::string(skeletonJson),
                                                       .atlasFile = std::string(atlasFile),
                                                       .atlasImagePath = std::string(imageFolder),
                                                       .displayGroup = group,
                                                       .scale = scale,
                                                       .x = x,
                                                       .y = y,
                                                       .animationName = "idle1",
                                                       .loop = true,
                                                       .autoplay = true});
  made->rig->group->name = "snowman";
  made->rig->state->data().defaultMix = crossfadeSeconds;
  made->dress("body", "body1");
  // Whenever an animation ends (the looping first idle at the end of its first loop), another
  // idle follows, chosen at random.
  std::weak_ptr<snowman> weak = made;
  // The listener is held by the rig, which the snowman owns, so a shared pointer in it would keep
  // the snowman alive for good. The context is captured raw and must outlive the rig.
  AppContext* ctx = &context;
  made->rig->state->setCompleteListener([weak, ctx](const engine::skeleton::TrackEntry&) {
    auto self = weak.lock();
    if (!self || !self->rig->isLive()) return;
    // Idles are played without looping so that each one ends and calls this listener again.
    self->rig->changeAnimation("idle" + std::to_string(ctx->globals.random(idleCount)),
                               {.loop = false, .transitionTime = crossfadeSeconds});
  });
  return made;
}

void snowman::dress(std::string_view category, const std::string& skinName) {
  // A second skin for the same category replaces the first, so changing "body1" to "body2" leaves
  // `categoryCount` at 1.
  skins[std::string(category)] = skinName;
  rig->combineSkins(skins);
}

std::string snowman::currentAnimation() const {
  auto entry = rig->state->current(0);
  return entry ? entry->animation().name : "";
}

void snowman::playAction(int n) {
  rig->changeAnimation("action" + std::to_string(n), {.loop = false, .transitionTime = crossfadeSeconds});
}

}  // namespace app::song1
