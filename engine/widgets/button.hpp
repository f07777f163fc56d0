#pragma once
// Buttons: a picture button from two frames of a sprite sheet (the over frame shows while it is
// pressed), or a shape button: a rounded rectangle with a label, whose label, fill and stroke
// colours switch to their "over" values while pressed. A button takes the finger's focus on
// "began" and follows that finger; onRelease runs only when the touch ends on the button.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/input/input.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button_tracker.hpp"

namespace engine::widgets {

/// A button callback, given the touch event (its target is the button); the return is ignored
/// (a button always reports its touches handled).
using ButtonCallback = std::function<bool(const TouchEvent&)>;

/// Colours of one state of a shape button.
struct ButtonColours {
  Color label{1, 1, 1, 1};
  Color fill{1, 0, 0, 1};
  Color stroke{0, 0, 0, 1};
};

/// Everything a button needs; give a sheet and frames, or a shape size.
struct ButtonOptions {
  std::string id{};  ///< also the object's name
  // A picture button.
  SpriteSheetPtr sheet{};
  int defaultFrame = 0;  ///< frame number from 1
  int overFrame = 0;     ///< 0: the default frame while pressed too
  // A shape button (used when no sheet is given).
  float width = 100.0f, height = 40.0f, cornerRadius = 0.0f;
  float strokeWidth = 0.0f;
  ButtonColours colours{};
  ButtonColours overColours{.label = {1, 0, 0, 1}, .fill = {1, 1, 1, 1}, .stroke = {1, 0, 0, 1}};
  std::string label{};
  std::string font = std::string(text::kSystemFont);
  float fontSize = 20.0f;
  bool embossed = false;
  // What it does.
  ButtonCallback onPress{};    ///< on "began"
  ButtonCallback onRelease{};  ///< on "ended" on the button
  ButtonCallback onEvent{};    ///< every phase, before onPress / onRelease
};

/// A button widget. Anchors place its box (default anchor of the tree). Event thread only.
class Button : public Group {
 public:
  /// Makes a button that listens to touches through `input`.
  static std::shared_ptr<Button> create(Input& input, ButtonOptions options);

  /// A disabled button ignores touches (they pass to what lies below) and drops a press.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  /// True while a finger holds it pressed.
  bool isPressed() const { return tracker_.isTracking(); }
  const std::string& id() const { return options_.id; }
  /// The label of a shape button (nullptr for a picture button).
  const text::TextPtr& label() const { return label_; }
  /// Shows the over look (true) or the default look.
  void showOver(bool over);
  bool isShowingOver() const { return showingOver_; }

  Button(Input& input, ButtonOptions options);

 private:
  void build();
  bool onTouch(const TouchEvent& event);
  bool isInside(const TouchEvent& event) const;

  Input& input_;
  ButtonOptions options_;
  ButtonTracker tracker_;
  TouchId finger_ = 0;
  bool enabled_ = true;
  bool showingOver_ = false;
  SpritePtr defaultSprite_, overSprite_;
  RectPtr shape_;
  text::TextPtr label_;
  Subscription touchSubscription_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine::widgets
