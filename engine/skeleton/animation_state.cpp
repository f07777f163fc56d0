/*
 * Plays animations on numbered tracks and turns them into one skeleton pose. Setting an animation
 * puts a new entry in the track and hangs the replaced one behind it through mixingFrom_, so a
 * running crossfade is a chain of entries. update moves the clocks along these chains and cuts
 * them when their mix time is over; apply samples and blends each chain, using the pose of one
 * track as the base of the next. slotsToRestore_ carries slots from a replaced or cleared entry to
 * the next apply, which resets their attachments before it applies new keys.
 */
#include "engine/skeleton/animation_state.hpp"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/error.hpp"

namespace engine::skeleton {
namespace {

// Crossfades nested deeper than this (many changes within one mix time) drop the oldest.
constexpr size_t maxMixDepth = 6;
// A huge step over a very short loop must not flood the listener.
constexpr int maxCompletionsPerUpdate = 32;

}  // namespace

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw SkeletonError("animation state: no skeleton data");
}

void AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
  for (std::string_view name : {from, to})
    if (!data_->findAnimation(name))
      throw SkeletonError(data_->sourceName + ": animation '" + std::string(name) + "' not found");
  // The pair has a direction: a time set from A to B says nothing about B to A. Negative times
  // become 0, which start treats as a cut.
  pairs_[{std::string(from), std::string(to)}] = std::max(0.0f, seconds);
}

// A pair set to 0 still wins over defaultMix, so one change can be a cut while the others fade.
float AnimationStateData::mix(const Animation& from, const Animation& to) const {
  auto found = pairs_.find({from.name, to.name});
  return found == pairs_.end() ? defaultMix : found->second;
}

float TrackEntry::animationTime() const {
  double duration = animation_->duration;
  // Leaves before fmod, which gives NaN for a zero duration.
  if (duration <= 0) return 0;
  if (!loop_) return static_cast<float>(std::min(trackTime_, duration));
  // With a duration of 2, a track time of 5 shows 1, and exactly 4 shows 0, the first moment of
  // the next loop.
  return static_cast<float>(std::fmod(trackTime_, duration));
}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {
  if (!data_) throw SkeletonError("animation state: no data");
  scratch_.resize(maxMixDepth);  // sized once: poseOf holds references into it while recursing
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  return start(track, name, loop, nullptr);
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop,
                                                         float mixSeconds) {
  // The pointer lets start tell a given time of 0 (a cut) from no time given (ask the data).
  return start(track, name, loop, &mixSeconds);
}

std::shared_ptr<TrackEntry> AnimationState::start(int track, std::string_view name, bool loop,
                                                  const float* mixSeconds) {
  const SkeletonData& skeletonData = *data_->skeletonData();
  // Both checks come before tracks_ changes, so a refused call leaves what is playing alone.
  if (track < 0 || track >= maxTracks)
    throw SkeletonError(skeletonData.sourceName + ": track " + std::to_string(track) + " out of range");
  auto animation = skeletonData.findAnimation(name);
  if (!animation)
    throw SkeletonError(skeletonData.sourceName + ": animation '" + std::string(name) + "' not found");
  // Setting track 3 first makes four places, with 0 to 2 null; loops over tracks_ must expect such
  // gaps.
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);

  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = std::move(animation);
  entry->track_ = track;
  entry->loop_ = loop;
  if (auto& previous = tracks_[static_cast<size_t>(track)]) {
    float mix = mixSeconds ? *mixSeconds : data_->mix(previous->animation(), entry->animation());
    // A mix that is zero, negative or not finite is a cut: the old entry is not linked. An
    // infinite one would never end.
    if (std::isfinite(mix) && mix > 0) {
      entry->mixDuration_ = mix;
      // The previous entry may still be fading from another, so quick changes make the chain
      // longer.
      entry->mixingFrom_ = previous;
    }
    forgetAttachmentKeys(*previous);
  }
  tracks_[static_cast<size_t>(track)] = entry;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  // Runs while the entry is still in its place; the emptied place stays, so other track indices
  // keep their meaning.
  if (auto& entry = tracks_[static_cast<size_t>(track)]) forgetAttachmentKeys(*entry);
  tracks_[static_cast<size_t>(track)] = nullptr;
}

void AnimationState::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

// A slot may be listed twice, which is harmless because it is reset to the same setup attachment.
// Slots without attachment keys are left out and keep what they show.
void AnimationState::forgetAttachmentKeys(const TrackEntry& entry) {
  for (const SlotTimelines& timelines : entry.animation().slots)
    if (!timelines.attachment.empty()) slotsToRestore_.push_back(timelines.slot);
}

void AnimationState::advance(TrackEntry& entry, double seconds,
                             std::vector<std::shared_ptr<TrackEntry>>& completed) {
  double previousTime = entry.trackTime_;
  entry.trackTime_ += seconds * entry.timeScale;
  if (entry.mixingFrom_) {
    std::vector<std::shared_ptr<TrackEntry>> ignored;  // fading-out entries report nothing
    advance(*entry.mixingFrom_, seconds, ignored);
    // Mix time ignores timeScale: a slowed entry still fades in over the same number of seconds.
    entry.mixTime_ += seconds;
    if (entry.mixTime_ >= entry.mixDuration_) entry.mixingFrom_ = nullptr;
  }
  double duration = entry.animation_->duration;
  int completions = 0;
  // Loop ends are counted as boundaries crossed: with a duration of 0.5, going from 0.4 to 1.6
  // gives floor(3.2) - floor(0.8) = 3. A zero duration can't be divided by, so it counts one per
  // update in which time moves forward.
  if (entry.loop_) {
    if (duration <= 0)
      completions = entry.trackTime_ > previousTime ? 1 : 0;
    else
      completions = static_cast<int>(
          std::min<double>(maxCompletionsPerUpdate,
                           std::floor(entry.trackTime_ / duration) - std::floor(previousTime / duration)));
  } else if (!entry.complete_ && entry.trackTime_ >= duration) {
    entry.complete_ = true;
    completions = 1;
  }
  for (int i = 0; i < std::max(0, completions); ++i) {
    ++entry.loops_;
    // The place in tracks_ supplies the shared pointer that keeps the entry alive through the
    // callbacks. An entry that is fading out is no longer there and so is not reported.
    if (entry.track_ >= 0 && static_cast<size_t>(entry.track_) < tracks_.size() &&
        tracks_[static_cast<size_t>(entry.track_)].get() == &entry)
      completed.push_back(tracks_[static_cast<size_t>(entry.track_)]);
  }
}

void AnimationState::update(float seconds) {
  if (frozen_ || !std::isfinite(seconds) || seconds < 0) return;
  // Completions are gathered first because a listener may set animations, which can resize tracks_
  // during the loop.
  std::vector<std::shared_ptr<TrackEntry>> completed;
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (auto entry = tracks_[i]) advance(*entry, seconds, completed);
  if (completed.empty()) return;
  CompleteListener listener = onComplete_;  // the listener may replace itself
  for (const auto& entry : completed) {
    // An entry replaced by an earlier callback of this update has nothing more to say.
    if (current(entry->trackIndex()) != entry) continue;
    if (listener) listener(*entry);
  }
}

void AnimationState::poseOf(const TrackEntry& entry, const Pose& base, Pose& out, size_t depth) {
  const SkeletonData& data = *data_->skeletonData();
  out = base;
  sampleAnimation(entry.animation(), entry.animationTime(), data, out);
  if (!entry.mixingFrom_) return;
  if (depth + 1 >= maxMixDepth) return;  // too deep: show this entry alone
  // Each depth has its own buffer, so the deeper call can't overwrite this one. The chain is
  // resolved from its oldest entry up.
  Pose& from = scratch_[depth];
  poseOf(*entry.mixingFrom_, base, from, depth + 1);
  // 0.1 s into a 0.4 s mix gives 0.25; alpha reaches 1 as the old entry is dropped.
  float alpha =
      entry.mixDuration_ > 0 ? static_cast<float>(std::min(1.0, entry.mixTime_ / entry.mixDuration_)) : 1;
  blendPoses(from, out, alpha, out);
}

void AnimationState::apply(Skeleton& skeleton) {
  const SkeletonData& data = *data_->skeletonData();
  if (skeleton.bones().size() != data.bones.size() || skeleton.slots().size() != data.slots.size())
    throw SkeletonError(data.sourceName + ": animation state applied to a skeleton of other data");
  // Must come before the attachment keys below, so that a slot the new animation also keys ends
  // with the new value.
  for (int slot : slotsToRestore_) {
    const std::string& setupName = data.slots[static_cast<size_t>(slot)].setupAttachment;
    skeleton.slots()[static_cast<size_t>(slot)].attachment =
        setupName.empty() ? nullptr : skeleton.findAttachment(slot, setupName);
  }
  bool restored = !slotsToRestore_.empty();
  slotsToRestore_.clear();
  bool any = std::any_of(tracks_.begin(), tracks_.end(), [](const auto& entry) { return entry != nullptr; });
  if (!any) {
    // No pose is written on this path, so the bones keep their last pose and only the reset
    // attachments need announcing.
    if (restored) skeleton.touch();
    return;
  }
  base_.setToSetup(data);
  for (const auto& entry : tracks_) {
    if (!entry) continue;
    poseOf(*entry, base_, result_, 0);
    // The finished pose becomes the next track's base without a copy; after the loop base_ holds
    // the final pose, even if the last tracks are empty.
    std::swap(base_, result_);
  }
  writePose(base_, skeleton);
  // Attachments can't be blended, so only the current entry of each track sets them, not those
  // fading out. Going upward lets higher tracks win.
  for (const auto& entry : tracks_)
    if (entry) applyAttachmentKeys(entry->animation(), entry->animationTime(), skeleton);
}

}  // namespace engine::skeleton
