/*
 * Fades an object's fill by tweening one number, p, from 0 to 1. Each write of p reaches
 * ColourProgress::setProperty, which blends the two colours, passes the result to
 * setObjectFillColor and stores the components where the object's declared properties read them.
 * The object is held weakly, so a fade does not keep it alive and steps after its destruction
 * change nothing.
 */
#include "app/libs/colortransition.hpp"

#include <array>
#include <memory>

#include "engine/display/shapes.hpp"

namespace app {
namespace {

// The progress value the tween drives. The tween holds its target weakly, so the tween's own
// completion closure keeps this alive exactly as long as the tween exists.
class ColourProgress : public engine::PropertyTarget {
 public:
  ColourProgress(std::weak_ptr<engine::DisplayObject> object, engine::Color from, engine::Color to)
      : object_(std::move(object)), from_(from), to_(to) {}

  std::optional<double> getProperty(std::string_view name) const override {
    if (name == "p") return p_;
    return std::nullopt;
  }
  bool setProperty(std::string_view name, double value) override {
    if (name != "p") return false;
    p_ = value;
    apply();
    return true;
  }

 private:
  void apply() {
    auto object = object_.lock();
    if (!object) return;
    const float p = static_cast<float>(p_);
    // Linear blend per component: from 1 to 0, p = 0.25 gives 0.75. p is not clamped, so an easing
    // that overshoots 1 goes past the end colour.
    const float r = from_.r + p * (to_.r - from_.r);
    const float g = from_.g + p * (to_.g - from_.g);
    const float b = from_.b + p * (to_.b - from_.b);
    // An object that takes no fill colour stops here, so it never gets the three properties.
    if (!setObjectFillColor(*object, r, g, b)) return;
    // rCol, gCol, bCol: this transition's components, declared on the object at its first step
    // (a later transition declares its own in their place).
    if (!declared_) {
      declared_ = true;
      static const char* names[3] = {"rCol", "gCol", "bCol"};
      // The closures share recorded_ instead of capturing this, so the properties stay usable
      // after this target is gone. Writing one changes the stored number, not the fill.
      for (std::size_t i = 0; i < 3; ++i)
        object->declareProperty(
            names[i], [holder = recorded_, i] { return (*holder)[i]; },
            [holder = recorded_, i](double v) { (*holder)[i] = v; });
    }
    *recorded_ = {r, g, b};
  }

  std::weak_ptr<engine::DisplayObject> object_;
  engine::Color from_, to_;
  double p_ = 0;
  bool declared_ = false;
  std::shared_ptr<std::array<double, 3>> recorded_ = std::make_shared<std::array<double, 3>>();
};

}  // namespace

bool setObjectFillColor(engine::DisplayObject& object, float r, float g, float b) {
  if (auto* image = dynamic_cast<engine::Image*>(&object)) {
    image->setFillColor({r, g, b, image->fillColor().a});
    return true;
  }
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&object)) {
    sprite->setFillColor({r, g, b, sprite->fillColor().a});
    return true;
  }
  if (auto* shape = dynamic_cast<engine::Shape*>(&object)) {
    // Stays 1 when the shape's fill is not a SolidFill; otherwise that fill's alpha is kept.
    float a = 1;
    if (auto* solid = std::get_if<engine::SolidFill>(&shape->fill())) a = solid->color.a;
    shape->setFillColor({r, g, b, a});
    return true;
  }
  return false;
}

engine::TweenHandle colorTransition(engine::Tweens& tweens, const engine::DisplayObjectPtr& object,
                                    engine::Color from, engine::Color to, double timeMs,
                                    ColorTransitionOptions options) {
  auto progress = std::make_shared<ColourProgress>(object, from, to);
  auto onComplete = std::move(options.onComplete);
  // onStart writes p = 0, which paints the from colour; an empty ease falls back to linear.
  return tweens.to(progress, {{"p", 1.0}},
                   {.time = timeMs,
                    .delay = options.delay,
                    .easing = options.ease ? options.ease : engine::easing::linear,
                    .onStart = [progress] { progress->setProperty("p", 0); },
                    .onComplete =
                        [progress, onComplete] {
                          if (onComplete) onComplete();
                        }});
}

}  // namespace app
