#pragma once
// The motion of a scroll view along one axis: finger drags with an elastic edge, momentum
// after a flick, the spring back into range, and timed glides to a position. Pure logic,
// stepped by the view each frame; positions are the content's offset in content units
// (0 with the content's top at the view's top, negative once scrolled down or right).

#include <functional>
#include <vector>

namespace engine::widgets {

/// One axis of a scroll view. Event thread only.
class ScrollAxis {
 public:
  /// Range of rest positions: `upper` (the start padding) down to `lower`, which lays the
  /// content's end plus the end padding against the view's far edge; lower = upper when the
  /// content fits.
  void setExtent(float viewSize, float contentSize, float paddingStart, float paddingEnd);
  float upperLimit() const { return upper_; }
  float lowerLimit() const { return lower_; }

  /// The content offset now.
  float position() const { return position_; }
  /// Jumps there (no limits applied), stopping any motion.
  void jumpTo(float position);

  /// A finger goes down (or takes the view over) at `finger` (content units along the axis).
  void beginDrag(float finger, double timeMs);
  /// The finger is at `finger` now: the content follows it, at half speed past either limit.
  void dragTo(float finger, double timeMs);
  /// The finger lifts: a flick keeps moving and slows down; past a limit it springs back.
  void endDrag(double timeMs);
  bool isDragging() const { return dragging_; }

  /// Glides to `target` (no limits applied) over `durationMs` with an out-quad curve and calls
  /// `onComplete` when there; a duration of 0 jumps and calls it at once. A finger, another
  /// glide or a jump cancels the glide without calling it.
  void glideTo(float target, double durationMs, std::function<void()> onComplete = {});

  /// Advances momentum, spring and glide by `ms`.
  void advance(double ms);
  /// True while something still moves without a finger.
  bool isMoving() const { return mode_ != Mode::Still; }

 private:
  enum class Mode { Still, Momentum, Spring, Glide };
  struct Sample {
    float position;
    double timeMs;
  };

  void startGlide(float target, double durationMs, std::function<void()> onComplete);
  float outsideBy(float position) const;
  float limitNear(float position) const;

  float upper_ = 0.0f;
  float lower_ = 0.0f;
  float position_ = 0.0f;

  bool dragging_ = false;
  float fingerStart_ = 0.0f;
  float positionStart_ = 0.0f;
  std::vector<Sample> samples_;

  Mode mode_ = Mode::Still;
  float velocity_ = 0.0f;  // units per ms
  float glideFrom_ = 0.0f;
  float glideTo_ = 0.0f;
  double glideElapsed_ = 0.0;
  double glideDuration_ = 0.0;
  std::function<void()> onGlideComplete_;
};

}  // namespace engine::widgets
