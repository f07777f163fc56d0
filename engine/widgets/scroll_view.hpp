#pragma once
// Scroll views: a box of a given size that shows part of its content and scrolls it along one
// axis (the other stays locked) by finger, with momentum and an elastic edge, or by
// scrollToPosition. Content outside the box is clipped away (for drawing and for touches).
// A child that gets a touch can hand it over with takeFocus: the view scrolls from there on.

#include <functional>
#include <memory>
#include <optional>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/input.hpp"
#include "engine/time/frames.hpp"
#include "engine/widgets/scroll_axis.hpp"

namespace engine::widgets {

/// The axis a view scrolls along.
enum class ScrollDirection { vertical, horizontal };

/// Everything a scroll view needs; sizes in content units.
struct ScrollViewOptions {
  float width = 200.0f, height = 200.0f;
  ScrollDirection direction = ScrollDirection::vertical;
  float topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
  bool hideBackground = false;  ///< no background drawn (touches still scroll it)
  Color backgroundColor{1, 1, 1, 1};
};

/// Where scrollToPosition goes: the content position along the view's axis (the other one is
/// ignored), over `time` ms.
struct ScrollToOptions {
  std::optional<float> x{}, y{};
  double time = 400.0;
  std::function<void()> onComplete{};
};

/// A scroll view. Its box is width × height about its anchor (its width and height are the box's,
/// whatever the content). Event thread only.
class ScrollView : public Group {
 public:
  /// Makes a view that listens through `input` and moves on every frame of `frames`.
  static std::shared_ptr<ScrollView> create(Input& input, FrameListeners& frames, ScrollViewOptions options);
  ~ScrollView() override;

  /// Puts an object into the scrolled content (content coordinates: 0, 0 is the content's top-left).
  DisplayObjectPtr insertContent(DisplayObjectPtr child);
  template <class T>
  std::shared_ptr<T> addContent(std::shared_ptr<T> child) {
    insertContent(child);
    return child;
  }
  /// The group holding the content.
  const GroupPtr& content() const { return content_; }

  /// Glides the content to a position (0 = its start; negative = scrolled on), beyond the rest
  /// range if asked; a time of 0 jumps and calls onComplete at once.
  void scrollToPosition(const ScrollToOptions& options);
  /// Glides back to the start (the start padding) over `time` ms.
  void scrollToTop(double time = 400.0);
  /// The content's position now (along the locked axis it stays 0).
  Point contentPosition() const;

  /// Length of the content along the axis that the limits use; by default the content's extent.
  void setScrollHeight(float height);
  void setScrollWidth(float width);
  float scrollLength() const;

  /// Takes over a touch that a child received: the view holds the finger and scrolls with it
  /// from the event's point on.
  void takeFocus(const TouchEvent& event);
  /// True while a finger scrolls it.
  bool isDragging() const { return axis_.isDragging(); }

  ScrollView(Input& input, ScrollViewOptions options);

 private:
  bool onTouch(const TouchEvent& event);
  void onFrame(double dtMs);
  void updateExtent();
  void applyPosition();
  float along(const TouchEvent& event) const;
  bool vertical() const { return options_.direction == ScrollDirection::vertical; }

  Input& input_;
  ScrollViewOptions options_;
  GroupPtr frame_;  // the box: background and content, clipped, placed at the box's corner
  RectPtr background_;
  GroupPtr content_;  // moves with the scroll position
  ScrollAxis axis_;
  std::optional<float> scrollLength_;
  TouchId finger_ = 0;
  bool hasFinger_ = false;
  Subscription touchSubscription_, frameSubscription_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine::widgets
