/*
 * Builds a clipped box with a background and a content group, and slides that group to follow a
 * ScrollAxis. Touches and frames arrive through two listeners and drive axis_; applyPosition then
 * copies its offset onto content_. The limits are worked out again when a finger takes hold, when
 * content is inserted, when a scroll is asked for, and on frames while the content moves by
 * itself. finger_ has a meaning only while hasFinger_ is set. Views come from create, since the
 * constructor alone builds no box and adds no listeners.
 */
#include "engine/widgets/scroll_view.hpp"

#include <algorithm>

namespace engine::widgets {
namespace {

// The view's box: whatever the content holds, it measures as the box, so that the view's
// anchor places the box (the group lays its children out about its anchor).
class ViewFrame : public Group {
 public:
  ViewFrame(float width, float height) : width_(width), height_(height) {}
  Bounds localBounds() const override { return {0, 0, width_, height_}; }
  float width() const override { return width_; }
  float height() const override { return height_; }

 private:
  float width_, height_;
};

}  // namespace

ScrollView::ScrollView(Input& input, ScrollViewOptions options) : input_(input), options_(options) {}

ScrollView::~ScrollView() {
  touchSubscription_.remove();
  frameSubscription_.remove();
}

std::shared_ptr<ScrollView> ScrollView::create(Input& input, FrameListeners& frames,
                                               ScrollViewOptions options) {
  auto view = std::make_shared<ScrollView>(input, options);
  view->anchorChildren = true;
  view->frame_ = view->add(std::make_shared<ViewFrame>(options.width, options.height));
  view->frame_->anchorX = view->frame_->anchorY = 0.0f;
  view->background_ = view->frame_->add(Rect::create(options.width, options.height));
  view->background_->anchorX = view->background_->anchorY = 0.0f;
  // A hidden background still catches the touches that fall between the items.
  view->background_->setFillColor(options.hideBackground ? Color{0, 0, 0, 0} : options.backgroundColor);
  view->content_ = view->frame_->add(Group::create());
  view->frame_->setClip(Bounds{0, 0, options.width, options.height});
  view->updateExtent();
  // The axis starts at 0, so without this jump a start padding would not show at first.
  view->axis_.jumpTo(view->axis_.upperLimit());
  view->applyPosition();

  // The listeners hold the view weakly; a shared pointer inside them would keep it alive for as
  // long as they exist.
  std::weak_ptr<ScrollView> weak = view;
  view->touchSubscription_ = input.addTouchListener(view, [weak](const TouchEvent& event) {
    auto self = weak.lock();
    return self && self->onTouch(event);
  });
  view->frameSubscription_ = frames.add([weak](const FrameEvent& event) {
    if (auto self = weak.lock()) self->onFrame(event.dt);
  });
  return view;
}

DisplayObjectPtr ScrollView::insertContent(DisplayObjectPtr child) {
  content_->insert(child);
  updateExtent();
  return child;
}

float ScrollView::scrollLength() const {
  // A length set by hand wins from then on, so inserting or hiding items no longer changes the
  // limits.
  if (scrollLength_) return *scrollLength_;
  // The content's far edge as seen from its origin: items start where the app put them.
  float extent = 0.0f;
  // The furthest edge counts, gaps included: boxes ending at 80 and 300 give 300, and no visible
  // child gives 0.
  for (const auto& child : content_->children()) {
    if (!child->isVisible) continue;
    const Bounds b = child->localTransform().applyBox(child->drawnBounds());
    extent = std::max(extent, vertical() ? b.yMax : b.xMax);
  }
  return extent;
}

void ScrollView::setScrollHeight(float height) {
  if (!vertical()) return;
  scrollLength_ = height;
  updateExtent();
}

void ScrollView::setScrollWidth(float width) {
  if (vertical()) return;
  scrollLength_ = width;
  updateExtent();
}

void ScrollView::updateExtent() {
  if (vertical()) {
    axis_.setExtent(options_.height, scrollLength(), options_.topPadding, options_.bottomPadding);
  } else {
    axis_.setExtent(options_.width, scrollLength(), options_.leftPadding, options_.rightPadding);
  }
}

void ScrollView::applyPosition() {
  content_->x = vertical() ? 0.0f : axis_.position();
  content_->y = vertical() ? axis_.position() : 0.0f;
}

Point ScrollView::contentPosition() const {
  return {content_->x, content_->y};
}

void ScrollView::scrollToPosition(const ScrollToOptions& options) {
  const std::optional<float>& target = vertical() ? options.y : options.x;
  // A target for the locked axis alone ends here, and onComplete is not called.
  if (!target) return;
  if (hasFinger_) {
    // Focus is given up only while this view still has it, as another object may have taken the
    // finger since. With hasFinger_ cleared, onTouch ignores the finger's later moves.
    if (input_.focusOf(finger_).get() == this) input_.setFocus(nullptr, finger_);
    hasFinger_ = false;
  }
  updateExtent();
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  auto onComplete = options.onComplete;
  axis_.glideTo(*target, options.time, [weak, onComplete] {
    // The axis calls this before onFrame has applied the last step, so the offset is applied here
    // for onComplete to see the final position.
    if (auto self = weak.lock()) self->applyPosition();
    if (onComplete) onComplete();
  });
  applyPosition();
}

void ScrollView::scrollToTop(double time) {
  updateExtent();
  ScrollToOptions options{.time = time};
  (vertical() ? options.y : options.x) = axis_.upperLimit();
  scrollToPosition(options);
}

float ScrollView::along(const TouchEvent& event) const {
  // Fingers are followed in the view's own units, so a scaled view scrolls with the finger.
  const Point local = contentToLocal(event.x, event.y);
  return vertical() ? local.y : local.x;
}

void ScrollView::takeFocus(const TouchEvent& event) {
  auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
  input_.setFocus(self, event.id);
  finger_ = event.id;
  hasFinger_ = true;
  updateExtent();
  // Offset and finger are both taken as they are now, so the distance a child's touch covered
  // before handing over is not added to the scroll.
  axis_.beginDrag(along(event), event.time);
}

bool ScrollView::onTouch(const TouchEvent& event) {
  switch (event.phase) {
    case TouchPhase::began:
      if (hasFinger_) return true;  // one finger scrolls at a time
      takeFocus(event);
      return true;
    case TouchPhase::moved:
      if (!hasFinger_ || event.id != finger_) return true;
      axis_.dragTo(along(event), event.time);
      applyPosition();
      return true;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      if (!hasFinger_ || event.id != finger_) return true;
      hasFinger_ = false;
      input_.setFocus(nullptr, event.id);
      // A cancelled touch ends like a lifted one and may still coast or spring back.
      axis_.endDrag(event.time);
      return true;
  }
  return true;
}

void ScrollView::onFrame(double dtMs) {
  if (!axis_.isMoving()) return;
  // Items may change size or visibility during the motion, so coasting is checked against fresh
  // limits. A spring under way keeps the target it started with.
  if (!axis_.isDragging()) updateExtent();
  axis_.advance(dtMs);
  applyPosition();
}

}  // namespace engine::widgets
