/*
 * Finds a sheet's frames by name through its descriptor. A failed lookup gives 0 or null instead
 * of stopping the caller, and is logged once per name and sheet, because firstMiss remembers the
 * names already reported. Searching several sheets probes each with has, which logs nothing, and
 * reports only when all have missed.
 */
#include "engine/gfx/named_sheet.hpp"

#include <vector>

#include "engine/core/log.hpp"

namespace engine {

NamedSheet::NamedSheet(std::string picturePath, SpriteSheetPtr sheet, std::optional<SheetDescriptor> descriptor)
    : path_(std::move(picturePath)), sheet_(std::move(sheet)), descriptor_(std::move(descriptor)) {}

NamedSheet NamedSheet::load(std::string_view picturePath) {
  auto descriptor = loadSheetDescriptor(descriptorPathOf(picturePath));
  // The descriptor says how the picture is cut, so without one no sheet is made; the object is
  // still returned and answers lookups as misses.
  SpriteSheetPtr sheet = descriptor ? newImageSheet(picturePath, descriptor->getSheet()) : nullptr;
  return NamedSheet(std::string(picturePath), std::move(sheet), std::move(descriptor));
}

int NamedSheet::frameCount() const {
  return descriptor_ ? descriptor_->frameCount() : 0;
}

bool NamedSheet::has(std::string_view name) const {
  return descriptor_ && descriptor_->getFrameIndex(name).has_value();
}

bool NamedSheet::firstMiss(std::string_view name) const {
  // The insertion succeeds only for a name not yet recorded, so the first call gives true and
  // later ones false.
  return reported_.emplace(name).second;
}

int NamedSheet::frame(std::string_view name) const {
  if (descriptor_)
    if (auto number = descriptor_->getFrameIndex(name)) return *number;
  if (firstMiss(name)) {
    const std::string frameName(name);
    if (descriptor_)
      log(path_ + ": no frame \"" + frameName + "\"; check the name against " + descriptorPathOf(path_) +
          " or add the frame to the sheet's recipe in the studio");
    else
      log(path_ + ": frame \"" + frameName + "\" asked of a sheet that did not load (see the line above)");
  }
  return 0;
}

const SheetFrame* NamedSheet::frameRect(std::string_view name) const {
  const int number = frame(name);
  // The name is looked up before the sheet is tested, so a miss is logged even when there is no
  // sheet.
  if (number == 0 || !sheet_) return nullptr;
  return sheet_->frame(number);
}

const NamedSheet* sheetOfFrame(std::span<const NamedSheet* const> sheets, std::string_view name) {
  const NamedSheet* first = nullptr;
  for (const NamedSheet* sheet : sheets) {
    if (!sheet) continue;
    if (sheet->has(name)) return sheet;
    if (!first) first = sheet;
  }
  // The first sheet keeps the record, so that a name missing from the whole set is told once.
  if (!first || first->firstMiss(name)) {
    std::string searched;
    for (const NamedSheet* sheet : sheets)
      if (sheet) searched += (searched.empty() ? "" : ", ") + sheet->path();
    log("no frame \"" + std::string(name) + "\" in any of the sheets [" + searched +
        "]; check the name or add the frame to one of them");
  }
  return nullptr;
}

const NamedSheet* sheetOfFrame(std::span<const NamedSheet> sheets, std::string_view name) {
  std::vector<const NamedSheet*> pointers;
  pointers.reserve(sheets.size());
  // Points at the caller's own elements, not copies, so the result outlives this vector but not
  // the caller's sheets.
  for (const auto& sheet : sheets) pointers.push_back(&sheet);
  return sheetOfFrame(std::span<const NamedSheet* const>(pointers), name);
}

}  // namespace engine
