/*
 * Turns the atlas text and the category table into the picker's hidden buttons. load reads and
 * parses the atlas, then walks the table, asking a per-page sheet cache for each item's picture
 * and building a button from it; the default item gets a second, category button. Failures degrade
 * in steps: an unusable atlas yields no categories, a missing image yields a button with just its
 * ring. Selection is stored nowhere but in the ring's stroke width.
 */
#include "app/song1/bodyPartButtonsClass.hpp"

#include <exception>
#include <map>

#include "app/libs/atlasToSheets.hpp"
#include "app/song1/pickerRules.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/platform/files.hpp"

namespace app::song1 {

std::shared_ptr<bodyPartButton> bodyPartButton::create(const songdata::BodyPartCategory& category, int n,
                                                       engine::SpriteSheetPtr sheet, int frame,
                                                       bool categoryButton) {
  auto button = std::make_shared<bodyPartButton>();
  button->ring = button->add(engine::Circle::create(ringRadius));
  button->ring->setFillColor({1, 1, 1, 1});
  const auto& c = category.ring255;
  button->ring->setStrokeColor(engine::Color::from255(c[0], c[1], c[2]));
  button->ring->strokeWidth = ringStrokeWidth;
  button->defaultStrokeWidth = ringStrokeWidth;
  if (sheet) {
    button->picture = button->add(engine::Sprite::create(std::move(sheet), frame));
    const float w = button->picture->width(), h = button->picture->height();
    // The two kinds of button scale the same picture by different rules, so a default item can
    // differ in size between its part button and its category button.
    const float scale = categoryButton ? categoryPictureScale(w, h) : partPictureScale(w, h);
    button->picture->xScale = button->picture->yScale = scale;
  }
  button->skinName = songdata::skinName(category, n);
  // A category button shares its skin name with the default item's part button; the prefix keeps
  // their display names apart.
  button->name = categoryButton ? "category-" + std::string(category.key) : button->skinName;
  button->isVisible = false;
  return button;
}

void bodyPartButton::setSelected(bool selected) {
  ring->strokeWidth = selected ? 2 * defaultStrokeWidth : defaultStrokeWidth;
}

bool bodyPartButton::isSelected() const {
  // Read back from the stroke itself, so any other code that changes either width also changes
  // this answer.
  return ring->strokeWidth > defaultStrokeWidth;
}

// Drops the remembered choice without touching the button: a ring that was doubled stays doubled
// until setSelected(false) is called on it.
void categoryState::reset() {
  selectedBodyPartButton.reset();
  scrollPositionX.reset();
  scrollPositionY.reset();
}

categoryStatePtr bodyParts::find(std::string_view key) const {
  for (const auto& state : categories)
    if (state->data->key == key) return state;
  return nullptr;
}

namespace bodyPartButtonsClass {

namespace {

// The pages' sprite sheets, made once per page, and the frame of an image name.
class pageSheets {
 public:
  pageSheets(atlasToSheets::Sheets sheets, std::string folder)
      : sheets_(std::move(sheets)), folder_(std::move(folder)) {}

  std::pair<engine::SpriteSheetPtr, int> find(const std::string& image) {
    auto page = sheets_.lookup.find(image);
    if (page == sheets_.lookup.end()) {
      engine::log("song1: the snowman's atlas has no image \"" + image + "\"");
      return {nullptr, 0};
    }
    // The lookup inserts a null entry for a new page, which the next line fills. A page whose
    // sheet could not be made stays null and is tried again for its next image.
    auto& sheet = made_[page->second->name];
    if (!sheet) sheet = engine::newImageSheet(folder_ + page->second->name, page->second->getSheet());
    return {sheet, page->second->getFrameIndex(image).value_or(0)};
  }

 private:
  atlasToSheets::Sheets sheets_;
  std::string folder_;
  std::map<std::string, engine::SpriteSheetPtr> made_;
};

}  // namespace

bodyParts load(std::string_view atlas, std::string_view folder) {
  bodyParts parts;
  const engine::FileContents text = engine::readWholeFile(engine::assetFile(atlas));
  if (text.status != engine::ReadStatus::ok) {
    engine::log("song1: the snowman's atlas " + std::string(atlas) + " cannot be read; the picker stays empty");
    return parts;
  }
  // Optional because parsing can throw: the object is built inside the try block but needed after
  // it.
  std::optional<pageSheets> pages;
  try {
    pages.emplace(atlasToSheets::getSheets(text.bytes), std::string(folder));
  } catch (const std::exception& error) {
    engine::log("song1: " + std::string(atlas) + ": " + error.what() + "; the picker stays empty");
    return parts;
  }
  for (const auto& category : songdata::song1Categories) {
    auto state = std::make_shared<categoryState>();
    // Points into the table itself, which is why the loop takes its entries by reference; a copy
    // would leave this dangling after each round.
    state->data = &category;
    state->idx = category.idx;
    for (int n = 1; n <= category.numObjects; ++n) {
      auto [sheet, frame] = pages->find(songdata::imageName(category, n));
      state->buttons.push_back(bodyPartButton::create(category, n, sheet, frame, false));
      // A defaultItem outside 1..numObjects matches no round and leaves defaultButton null.
      if (n == category.defaultItem) {
        auto button = bodyPartButton::create(category, n, sheet, frame, true);
        button->category = std::string(category.key);
        // Stored as a weak pointer: the state owns this button, so a strong one back would form a
        // cycle and neither would be freed.
        button->categoryData = state;
        state->defaultButton = std::move(button);
      }
    }
    parts.categories.push_back(std::move(state));
  }
  return parts;
}

}  // namespace bodyPartButtonsClass

}  // namespace app::song1
