/*
 * Fills a horizontal scroll view with one stage's icons and turns touches on them into picks.
 * loadIcons builds the view on first use, swaps the icons and starts the fade; each icon's
 * listener leads to onIconTouch, which either gives the finger to the scroll view or reports a
 * pick through onPick_. Loading and fading out both replace fade_, and isFullyShown reads it to
 * decide whether a release counts. focused_ carries the pressed icon from the began phase to the
 * later ones.
 */
#include "app/song4/song4IconStrip.hpp"

#include <cmath>

#include "app/context.hpp"

namespace app::song4 {

namespace {
constexpr engine::Color highlightBlue{0, 0, 1, 1};
constexpr float highlightStroke = 4;
}  // namespace

song4IconStrip::song4IconStrip(AppContext& context, const song4Sheets& sheets, engine::GroupPtr iconGroup,
                               std::function<void(const iconSprite&)> onPick)
    : context_(context), sheets_(sheets), iconGroup_(std::move(iconGroup)), onPick_(std::move(onPick)) {}

song4IconStrip::~song4IconStrip() { detachAll(); }

void song4IconStrip::makeStrip() {
  const auto& g = context_.globals;
  iconStrip = engine::widgets::ScrollView::create(context_.runtime.input(), context_.runtime.frames(),
                                                  {.width = g.physicalWidth,
                                                   .height = height,
                                                   .direction = engine::widgets::ScrollDirection::horizontal,
                                                   .leftPadding = 0,
                                                   .rightPadding = rightMargin,
                                                   .hideBackground = true});
  iconStrip->name = "iconStrip";
  iconStrip->anchorX = 0;
  iconStrip->anchorY = 0;
  iconStrip->x = g.leftX;
  // The strip hangs from its top left corner, so its lower edge stays 6.2% of the screen height
  // above the bottom: at a height of 1000 the top is 135 + 62 = 197 above bottomY.
  iconStrip->y = g.bottomY - height - g.physicalHeight * 0.062f;
  iconGroup_->insert(0, iconStrip);
}

void song4IconStrip::removeIcons() {
  for (auto& icon : iconSprites) {
    icon.handler.remove();
    icon.sprite->removeSelf();
    icon.rect->removeSelf();
  }
  iconSprites.clear();
}

void song4IconStrip::loadIcons(int stage, bool showScrolls) {
  // An unknown stage returns before anything is touched, so the icons already shown stay.
  const auto* items = itemsOfStage(stage);
  if (!items) return;
  if (!iconStrip) makeStrip();
  removeIcons();
  const auto& sheet = items->sheet == itemSheet::bowsToys ? sheets_.bowsToys : sheets_.wrapsRibbons;
  std::vector<std::pair<float, float>> sizes;
  for (const auto& item : items->items) sizes.push_back(shownSize(sheet, item.name));
  const auto row = layoutIcons(items->items, sizes, items->iconScale);
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; i < row.slots.size(); ++i) {
    const auto& slot = row.slots[i];
    iconSprite icon;
    icon.name = std::string(items->items[i].name);
    icon.idx = static_cast<int>(i) + 1;
    icon.sprite = spriteOf(sheet, icon.name);
    icon.sprite->name = icon.name;
    icon.sprite->anchorX = 0;
    icon.sprite->anchorY = 1;
    icon.sprite->xScale = icon.sprite->yScale = items->iconScale;
    icon.sprite->x = slot.x;
    icon.sprite->y = slot.y;
    iconStrip->insertContent(icon.sprite);
    icon.rect = engine::Rect::create(slot.rectWidth, slot.rectHeight);
    icon.rect->setFillColor({0, 0, 0, 0});
    icon.rect->setStrokeColor(highlightBlue);
    icon.rect->strokeWidth = highlightStroke;
    icon.rect->anchorX = 0;
    icon.rect->anchorY = 1;
    icon.rect->x = slot.rectX;
    icon.rect->y = slot.rectY;
    // The rectangle lies over its icon, so it must not be hit testable, or it would take the
    // touches meant for the sprite.
    icon.rect->alpha = 0;
    icon.rect->isHitTestable = false;
    iconStrip->insertContent(icon.rect);
    // The listener holds a raw this. Once the strip object is destroyed, alive has expired and the
    // event is consumed without touching this.
    icon.handler = context_.runtime.input().addTouchListener(icon.sprite, [this, alive](const engine::TouchEvent& e) {
      return !alive.lock() || onIconTouch(e);
    });
    iconSprites.push_back(std::move(icon));
  }
  // A fade-out may still be running and would go on pulling alpha towards 0 against the new
  // fade-in.
  fade_.cancel();
  iconStrip->alpha = 0;
  iconStrip->scrollToPosition({.x = 0.0f, .time = 0});
  fade_ = context_.runtime.tweens().to(iconStrip, {{"alpha", 1.0}}, {.time = fadeMs, .delay = fadeInDelayMs});
  if (showScrolls) {
    // Measured after the icons are in, because the target depends on their total length. The
    // callback holds the strip weakly, so the pending glide does not keep it alive.
    const float far = stripGlideTarget(iconStrip->scrollLength(), context_.globals.physicalWidth);
    std::weak_ptr<engine::widgets::ScrollView> weakStrip = iconStrip;
    iconStrip->scrollToPosition({.x = far, .time = glideOutMs, .onComplete = [weakStrip] {
                                   if (auto strip = weakStrip.lock())
                                     strip->scrollToPosition({.x = 0.0f, .time = glideBackMs});
                                 }});
  }
}

void song4IconStrip::fadeOut() {
  if (!iconStrip) return;
  fade_.cancel();
  fade_ = context_.runtime.tweens().to(iconStrip, {{"alpha", 0.0}}, {.time = fadeMs});
}

void song4IconStrip::highlight(const iconSprite& picked) {
  for (const auto& icon : iconSprites) icon.rect->alpha = icon.sprite == picked.sprite ? 1.0f : 0.0f;
}

// Both tests are needed: a fade-out that has just begun still has alpha 1, and a finished one no
// longer runs but has alpha 0.
bool song4IconStrip::isFullyShown() const {
  return iconStrip && !fade_.isRunning() && iconStrip->alpha >= 1.0f;
}

void song4IconStrip::detachAll() {
  for (auto& icon : iconSprites) icon.handler.remove();
}

bool song4IconStrip::onIconTouch(const engine::TouchEvent& event) {
  auto& input = context_.runtime.input();
  const auto target = event.target;
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(target, event.id);
      focused_ = target;
      return true;
    case engine::TouchPhase::moved:
      // Only sideways distance counts, in either direction: from 200, a move to 205 keeps the icon
      // pressed, one to 211 hands over. Clearing focused_ first means the later release cannot
      // pick.
      if (focused_.lock() == target && std::abs(event.x - event.xStart) > handOverDistance) {
        focused_.reset();
        iconStrip->takeFocus(event);
      }
      return true;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      break;
  }
  // A release counts only on the icon that took the press and still holds it.
  if (!target || focused_.lock() != target) return true;
  focused_.reset();
  input.setFocus(nullptr, event.id);
  // The previous stage's icons stay in the strip while it fades: a release there picks nothing.
  if (!isFullyShown()) return true;
  for (const auto& icon : iconSprites)
    if (icon.sprite == target) {
      if (onPick_) onPick_(icon);
      break;
    }
  return true;
}

}  // namespace app::song4
