#pragma once
// A sheet, its descriptor and its frames by name: what a scene holds for every sheet whose frames
// it places by name. Looking up a name that is not in the sheet is a mistake in the code (or in
// the studio's recipe), so it logs one line naming the frame, the sheet and the fix, once per name,
// and answers frame 0 (which draws nothing) instead of failing.
//
//   auto ui = engine::NamedSheet::load("images/ui.png");   // reads ui.png and ui.json
//   auto tab = engine::Sprite::create(ui.sheet(), ui.frame("icon-box-white"));
//
// Event thread only.

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/gfx/sheet.hpp"

namespace engine {

class NamedSheet {
 public:
  /// An empty sheet: not loaded, every look-up misses (and logs).
  NamedSheet() = default;
  /// From parts already loaded or decoded; `picturePath` names the sheet in log lines.
  NamedSheet(std::string picturePath, SpriteSheetPtr sheet, std::optional<SheetDescriptor> descriptor);

  /// Reads the picture and the descriptor beside it (`descriptorPathOf`). A missing or broken file
  /// leaves the sheet (or both) empty, with the loader's log line; frame numbers still come from
  /// a good descriptor whose picture is missing.
  static NamedSheet load(std::string_view picturePath);

  /// The picture's asset path ("images/ui.png").
  const std::string& path() const { return path_; }
  /// The texture and frames, for sprites and fills; null when the picture did not load.
  const SpriteSheetPtr& sheet() const { return sheet_; }
  /// The descriptor; null when it did not load.
  const SheetDescriptor* descriptor() const { return descriptor_ ? &*descriptor_ : nullptr; }
  /// True when both the picture and its descriptor loaded.
  bool isLoaded() const { return sheet_ && descriptor_; }
  /// Number of frames (0 when not loaded).
  int frameCount() const;

  /// Whether the sheet has a frame of that name. Quiet: for code that asks before it looks.
  bool has(std::string_view name) const;
  /// The number (from 1) of the named frame; 0 and one log line per missing name.
  int frame(std::string_view name) const;
  /// The rectangle of the named frame; nullptr (logged as `frame` does) when it is missing.
  const SheetFrame* frameRect(std::string_view name) const;

 private:
  friend const NamedSheet* sheetOfFrame(std::span<const NamedSheet* const> sheets, std::string_view name);
  // Returns true the first time `name` is reported missing by this sheet (and its copies made later).
  bool firstMiss(std::string_view name) const;

  std::string path_;
  SpriteSheetPtr sheet_;
  std::optional<SheetDescriptor> descriptor_;
  mutable std::set<std::string, std::less<>> reported_;
};

/// The first of `sheets` that has the named frame; nullptr and one log line per name (listing the
/// sheets searched) when none has it. Null entries are skipped.
const NamedSheet* sheetOfFrame(std::span<const NamedSheet* const> sheets, std::string_view name);
/// The same for sheets kept side by side (an array or vector of them).
const NamedSheet* sheetOfFrame(std::span<const NamedSheet> sheets, std::string_view name);

}  // namespace engine
