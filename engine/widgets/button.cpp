/*
 * Shows a button as sheet frames or as a rounded rectangle with an optional label, and turns
 * touches into callbacks. create() builds the children and then registers the touch listener.
 * onTouch() follows one finger at a time: it passes that finger's phases to tracker_, whose
 * reaction decides the look and whether press or release is reported. Input focus is taken when
 * the touch begins and given back when it ends, is cancelled or the button is disabled.
 */
#include "engine/widgets/button.hpp"

namespace engine::widgets {
namespace {

// The rounded rectangle of a shape button. The button measures and anchors by the size it was
// given, with the outline straddling that box, so the stroke does not widen it.
class ButtonShape : public Rect {
 public:
  static std::shared_ptr<ButtonShape> create(float width, float height, float cornerRadius) {
    auto shape = std::make_shared<ButtonShape>();
    shape->setWidth(width);
    shape->setHeight(height);
    shape->cornerRadius = cornerRadius;
    return shape;
  }
  Bounds drawnBounds() const override { return localBounds(); }
};

}  // namespace

Button::Button(Input& input, ButtonOptions options) : input_(input), options_(std::move(options)) {
  name = options_.id;
  // Children are laid out about the button's anchor.
  anchorChildren = true;
}

std::shared_ptr<Button> Button::create(Input& input, ButtonOptions options) {
  auto button = std::make_shared<Button>(input, std::move(options));
  button->build();
  // The button keeps the subscription, so a listener holding a shared pointer could form a cycle
  // that keeps the button alive. Weak pointers need an owned object, which is why this is not done
  // in the constructor.
  std::weak_ptr<Button> weak = button;
  button->touchSubscription_ = input.addTouchListener(button, [weak](const TouchEvent& event) {
    auto self = weak.lock();
    return self && self->onTouch(event);
  });
  return button;
}

void Button::build() {
  // A sheet takes precedence: the size, colours and label in the options are then not used.
  if (options_.sheet) {
    defaultSprite_ = add(Sprite::create(options_.sheet, options_.defaultFrame));
    // Without a distinct over frame, overSprite_ stays null and showOver() leaves the default
    // sprite visible.
    if (options_.overFrame > 0 && options_.overFrame != options_.defaultFrame) {
      overSprite_ = add(Sprite::create(options_.sheet, options_.overFrame));
      overSprite_->isVisible = false;
    }
  } else {
    shape_ = add(ButtonShape::create(options_.width, options_.height, options_.cornerRadius));
    shape_->strokeWidth = options_.strokeWidth;
    if (!options_.label.empty()) {
      label_ = add(text::Text::create(options_.label, {.font = options_.font,
                                                       .size = options_.fontSize,
                                                       .colour = options_.colours.label,
                                                       .embossed = options_.embossed}));
    }
  }
  // Has to follow the add() calls, since it reaches only children already present.
  for (const auto& child : children()) child->anchorX = child->anchorY = 0.5f;
  // Gives a shape its first fill and stroke colours, which creating it did not set.
  showOver(false);
}

void Button::showOver(bool over) {
  showingOver_ = over;
  if (overSprite_) {
    overSprite_->isVisible = over;
    defaultSprite_->isVisible = !over;
  }
  if (shape_) {
    const ButtonColours& c = over ? options_.overColours : options_.colours;
    shape_->setFillColor(c.fill);
    shape_->setStrokeColor(c.stroke);
    // Text::setColour() returns early for an equal colour, so the label is rendered again only
    // when the two colour sets differ.
    if (label_) label_->setColour(c.label);
  }
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling during a press drops it without calling any callback.
  if (!enabled && tracker_.isTracking()) {
    tracker_.reset();
    // Gives up the focus only if this button still holds it, so that another object's focus is
    // left alone.
    if (input_.focusOf(finger_).get() == this) input_.setFocus(nullptr, finger_);
    showOver(false);
  }
}

bool Button::isInside(const TouchEvent& event) const {
  // A hidden button counts as not touched, so a finger lifted after the button was hidden is
  // reported to the tracker as outside.
  return isVisible && containsLocal(contentToLocal(event.x, event.y));
}

// Returns false only when disabled. Touches from a second finger are consumed but change nothing.
bool Button::onTouch(const TouchEvent& event) {
  if (!enabled_) return false;
  auto self = std::static_pointer_cast<Button>(shared_from_this());  // callbacks may remove it
  ButtonReaction reaction;
  switch (event.phase) {
    case TouchPhase::began:
      if (tracker_.isTracking()) return true;  // another finger already holds it
      finger_ = event.id;
      input_.setFocus(self, event.id);
      reaction = tracker_.began();
      break;
    case TouchPhase::moved:
      if (!tracker_.isTracking() || event.id != finger_) return true;
      reaction = tracker_.moved(isInside(event));
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      if (!tracker_.isTracking() || event.id != finger_) return true;
      reaction = event.phase == TouchPhase::ended ? tracker_.ended(isInside(event)) : tracker_.cancelled();
      // Released before the callbacks run, so a focus set by one of them is not cleared here.
      input_.setFocus(nullptr, event.id);
      break;
  }
  showOver(reaction.showOver);
  TouchEvent forwarded = event;
  forwarded.target = self;
  // onEvent sees the touch first, then onPress or onRelease. They receive a copy whose target is
  // this button, leaving the caller's event unchanged.
  if (options_.onEvent) options_.onEvent(forwarded);
  if (reaction.press && options_.onPress) options_.onPress(forwarded);
  if (reaction.release && options_.onRelease) options_.onRelease(forwarded);
  return true;
}

}  // namespace engine::widgets
