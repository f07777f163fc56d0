/*
 * Draws bitmap text as one textured quad per visible character, and keeps the registry of
 * character sets that texts are made from. The kit advances its texts on each frame event and lays
 * them out again when their set's offset or scale changes. It holds texts weakly, while each text
 * shares ownership of its set and texture, so a text can outlive the registry entry it came from.
 */
#include "engine/text/bitmap_text.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/display/draw_context.hpp"
#include "engine/gfx/sheet.hpp"

namespace engine::text {

BitmapText::BitmapText(std::shared_ptr<const CharacterSet> set, TexturePtr texture, float sheetWidth,
                       float sheetHeight)
    : set_(std::move(set)), texture_(std::move(texture)), sheetWidth_(sheetWidth), sheetHeight_(sheetHeight) {
  anchorX = 0.5f;
  anchorY = 1.0f;
}

void BitmapText::setText(std::string text) {
  state_.setText(*set_, std::move(text));
}

void BitmapText::draw(DrawContext& context) const {
  // Beyond the missing texture, this keeps the divisions by the sheet size below from dividing by
  // zero.
  if (!texture_ || sheetWidth_ <= 0 || sheetHeight_ <= 0) return;
  const TextLayout& layout = state_.layout();
  // Layout coordinates have their origin at the bottom centre; anchors move the block.
  const Bounds box = localBounds();
  // Moves the layout's origin to the bottom centre of the box. With a width of 100, a box starting
  // at -50 gives dx 0 and one starting at 0 gives dx 50.
  const float dx = box.xMin + layout.width / 2.0f;
  const float dy = box.yMax;
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const PlacedCharacter& c = layout.characters[i];
    if (c.glyph == nullptr) continue;
    // Looks are indexed by position in the layout, so characters skipped for want of a glyph still
    // count.
    const CharacterLook look = state_.look(static_cast<int>(i));
    if (!look.visible || look.alpha <= 0.0f) continue;
    // Scaling works about the character's centre: a width of 20 at scale 1.5 gives halfW 15, and
    // the centre stays put.
    const float halfW = c.width * look.scale / 2.0f, halfH = c.height * look.scale / 2.0f;
    const Bounds quad{c.centreX + dx - halfW, c.centreY + dy - halfH, c.centreX + dx + halfW,
                      c.centreY + dy + halfH};
    const GlyphFrame& f = c.glyph->frame;
    // Turns the frame into fractions of the sheet: x 32 and width 16 on a sheet 128 wide give 0.25
    // to 0.375.
    const Bounds uv{f.x / sheetWidth_, f.y / sheetHeight_, (f.x + f.width) / sheetWidth_,
                    (f.y + f.height) / sheetHeight_};
    context.emitQuad(texture_, quad, uv, Color{1, 1, 1, look.alpha});
  }
}

// The callback captures this kit's address, so the destructor has to remove the subscription
// before the kit is gone.
BitmapFontKit::BitmapFontKit(FrameListeners& frames)
    : frameSubscription_(frames.add([this](const FrameEvent& event) { update(event.dt); })) {}

BitmapFontKit::~BitmapFontKit() {
  frameSubscription_.remove();
}

bool BitmapFontKit::registerCharacterSet(const std::string& name, std::string_view imagePath,
                                         const CharacterSetOptions& options) {
  // The descriptor is found from the image's path and read first; without it the texture is not
  // loaded at all.
  auto descriptor = loadGlyphDescriptor(assetFile(descriptorPathOf(imagePath)).string());
  if (!descriptor) return false;
  TexturePtr texture = loadTexture(imagePath);
  if (!texture) {
    engine::log("text: font image " + std::string(imagePath) + " of character set " + name + " is missing");
    return false;
  }
  return registerCharacterSet(name, std::move(texture), *descriptor, options);
}

bool BitmapFontKit::registerCharacterSet(const std::string& name, TexturePtr texture,
                                         const GlyphDescriptor& descriptor,
                                         const CharacterSetOptions& options) {
  if (!texture) return false;
  // The texture is copied into the entry, not moved, because its content size may still be read
  // below.
  Registered entry{.set = std::make_shared<CharacterSet>(name, descriptor, options), .texture = texture};
  // Frames are given in the 1x image's units; a descriptor without a sheet size means the texture's own.
  entry.sheetWidth =
      descriptor.sheetContentWidth > 0 ? descriptor.sheetContentWidth : texture->contentWidth();
  entry.sheetHeight =
      descriptor.sheetContentHeight > 0 ? descriptor.sheetContentHeight : texture->contentHeight();
  // An existing name is replaced. Texts made earlier keep the former set and texture, since they
  // share ownership of them.
  sets_.insert_or_assign(name, std::move(entry));
  return true;
}

bool BitmapFontKit::hasCharacterSet(std::string_view name) const {
  return sets_.find(name) != sets_.end();
}

// The pointer is borrowed: replacing the set or clearing the kit can end its life unless a text
// still holds it.
const CharacterSet* BitmapFontKit::characterSet(std::string_view name) const {
  auto found = sets_.find(name);
  return found == sets_.end() ? nullptr : found->second.set.get();
}

void BitmapFontKit::setCharacterOffset(std::string_view name, std::string_view characters, float offsetY) {
  auto found = sets_.find(name);
  if (found == sets_.end()) return;
  // The set is shared, so it is changed once, and then each live text using that name is laid out
  // again to pick up the new offset.
  found->second.set->setOffset(decodeUtf8(characters), offsetY);
  for (auto& weak : texts_)
    if (auto text = weak.lock(); text && text->characterSetName() == name) text->relayout();
}

void BitmapFontKit::scaleCharacterSet(std::string_view name, float scale) {
  auto found = sets_.find(name);
  if (found == sets_.end()) return;
  found->second.set->setScale(scale);
  for (auto& weak : texts_)
    if (auto text = weak.lock(); text && text->characterSetName() == name) text->relayout();
}

std::shared_ptr<BitmapText> BitmapFontKit::newText(const BitmapTextOptions& options) {
  auto found = sets_.find(options.characterSet);
  if (found == sets_.end()) {
    engine::log("text: character set " + options.characterSet + " is not registered");
    return nullptr;
  }
  const Registered& entry = found->second;
  auto text = std::make_shared<BitmapText>(entry.set, entry.texture, entry.sheetWidth, entry.sheetHeight);
  text->x = options.x;
  text->y = options.y;
  text->setText(options.text);
  // Without a parent the returned pointer is the only owner, as the kit keeps just a weak
  // reference; dropping it destroys the text.
  if (options.parent) options.parent->insert(text);
  // Sweeping dead entries at each creation keeps the list from growing with every text ever made.
  std::erase_if(texts_, [](const auto& weak) { return weak.expired(); });
  texts_.push_back(text);
  return text;
}

// Texts leave their parents before the sets are dropped. A text that someone else still holds
// stays usable, but the kit no longer advances it.
void BitmapFontKit::clear() {
  for (auto& weak : texts_)
    if (auto text = weak.lock()) text->removeSelf();
  texts_.clear();
  sets_.clear();
}

void BitmapFontKit::update(double dtMs) {
  // Texts removed while this runs are kept alive until the loop ends.
  std::vector<std::shared_ptr<BitmapText>> live;
  for (auto& weak : texts_)
    if (auto text = weak.lock()) live.push_back(std::move(text));
  // Looping over the copy also means that changes to texts_ during an update cannot upset the
  // iteration.
  for (auto& text : live) {
    // Each text is advanced first; it is removed only when advance returns true and its state does
    // not ask to keep the object.
    if (text->advance(dtMs) && !text->state_.keepsObject()) text->removeSelf();
  }
}

}  // namespace engine::text
