#pragma once
// Animation state: animations playing on tracks, crossfades between them, completion
// callbacks. Advance it with update(seconds), then apply() it to a Skeleton. One thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/pose.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine::skeleton {

/// Crossfade times: a default and some per pair of animations (seconds).
class AnimationStateData {
 public:
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data);

  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
  /// Crossfade time between two animations when no pair is set; 0 at first.
  float defaultMix = 0;
  /// Crossfade time from one animation to another; throws SkeletonError for unknown names.
  void setMix(std::string_view from, std::string_view to, float seconds);
  /// The crossfade time for a change from `from` to `to`.
  float mix(const Animation& from, const Animation& to) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::map<std::pair<std::string, std::string>, float> pairs_;
};

/// One animation set on a track. Shared: callbacks and callers may keep it after it ended.
class TrackEntry {
 public:
  /// The animation (with its `name`).
  const Animation& animation() const { return *animation_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  /// Seconds since it was set (scaled by timeScale).
  float trackTime() const { return static_cast<float>(trackTime_); }
  /// The time within the animation now shown: wrapped when looping, held at the end when not.
  float animationTime() const;
  /// Crossfade length (seconds) and how far it has run.
  float mixDuration() const { return mixDuration_; }
  float mixTime() const { return static_cast<float>(mixTime_); }
  /// Speed factor of this entry, 1 by default.
  float timeScale = 1;
  /// True once a non-looping entry has reached its end.
  bool isComplete() const { return complete_; }
  /// Completed loops (1 for a finished once-animation).
  int completedLoops() const { return loops_; }

 private:
  friend class AnimationState;
  std::shared_ptr<const Animation> animation_;
  int track_ = 0;
  bool loop_ = false;
  double trackTime_ = 0;
  float mixDuration_ = 0;
  double mixTime_ = 0;
  bool complete_ = false;
  int loops_ = 0;
  std::shared_ptr<TrackEntry> mixingFrom_;  // faded out while this one fades in
};

class AnimationState {
 public:
  /// Called at the end of every loop (looping) or once at the end (not looping), with the entry,
  /// after the whole update; it may set animations at once.
  using CompleteListener = std::function<void(const TrackEntry& entry)>;

  explicit AnimationState(std::shared_ptr<AnimationStateData> data);

  AnimationStateData& data() { return *data_; }
  const std::shared_ptr<AnimationStateData>& sharedData() const { return data_; }

  /// Sets the animation of a track, crossfading from what it shows over the data's mix time
  /// (no crossfade on an empty track). Throws SkeletonError naming the file for an unknown name.
  std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
  /// The same with this change's own crossfade time (seconds).
  std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop, float mixSeconds);

  /// The entry of a track, or null when it holds no animation.
  std::shared_ptr<TrackEntry> current(int track) const;
  /// Empties a track / every track (the skeleton keeps its last pose).
  void clearTrack(int track);
  void clearTracks();

  /// Advances every track by `seconds`, then delivers completions. Does nothing while frozen.
  void update(float seconds);
  /// Poses `skeleton` (of this data) from the tracks: bones start from the setup pose, higher
  /// tracks override lower ones. Call Skeleton::updateWorldTransform afterwards.
  void apply(Skeleton& skeleton);

  void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
  /// Frozen: update() leaves every track where it is, until unfrozen.
  void setFrozen(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }

  /// Tracks beyond this index are refused (a guard against absurd indices).
  static constexpr int maxTracks = 16;

 private:
  std::shared_ptr<TrackEntry> start(int track, std::string_view name, bool loop, const float* mixSeconds);
  void advance(TrackEntry& entry, double seconds, std::vector<std::shared_ptr<TrackEntry>>& completed);
  void poseOf(const TrackEntry& entry, const Pose& base, Pose& out, size_t depth);
  void forgetAttachmentKeys(const TrackEntry& entry);

  std::shared_ptr<AnimationStateData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  CompleteListener onComplete_;
  bool frozen_ = false;
  std::vector<int> slotsToRestore_;  // attachments keyed by replaced entries go back to setup
  Pose base_, result_;
  std::vector<Pose> scratch_;  // one per crossfade depth
};

}  // namespace engine::skeleton
