#pragma once
// The band: the strip of sixteen instrument icons along the bottom edge and the nine notes of the
// chosen instrument hanging from the top. A touched note plays its sound and jumps and swings on its
// string; the angel, trumpet and violin sound while held and rock meanwhile. Each finger has its
// own focus and its own voice, so several notes (or one note under two fingers) sound together and
// each voice ends with the finger that started it. Choosing another icon lifts the old instrument
// out of view and drops the new one in; the notes are off in between. Event thread only.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/song2/noteRules.hpp"
#include "app/song2/song2Instruments.hpp"
#include "app/song2/song2Landscape.hpp"
#include "app/song2/song2Sheets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/input/events.hpp"
#include "engine/time/tweens.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app {
class AppContext;
}

namespace app::song2 {

/// The note sounds by key ("angel1" … "star9"), held by the scene.
using noteSounds = std::map<std::string, engine::AudioSource, std::less<>>;

/// One note: a group whose reference point is the top centre of its bounds (the string's upper
/// end), so that it swings about it.
class bandNote : public engine::Group {
 public:
  static std::shared_ptr<bandNote> create() { return std::make_shared<bandNote>(); }

  engine::SpritePtr instrument;    ///< the picture
  engine::DisplayObjectPtr line;   ///< the string (the bells' ribbon; none for the decoration)
  int idx = 1;                     ///< 1 to 9
  const instrumentEntry* tbl = nullptr;
  engine::Voice snd;               ///< the last voice started (empty when none)
  fingerVoices voices;             ///< one voice per finger holding the note
  engine::TweenHandle shake;       ///< the rock of a held looping note
  engine::TweenHandle swingTrans;  ///< the running swing leg
  engine::TweenHandle transID;     ///< the running jump leg
  std::optional<float> posY;       ///< the resting y while a jump runs
  engine::Subscription touch;      ///< onNoteTouch
  /// True while a finger holds the note.
  bool _isFocus() const { return voices.held(); }
};
using bandNotePtr = std::shared_ptr<bandNote>;

/// One icon of the strip.
struct instrumentIcon {
  engine::SpritePtr sprite;  ///< named after the instrument
  int idx = 1;
  engine::Subscription touch;
};

class song2Band {
 public:
  static constexpr float stripHeight = 110, iconScale = 0.35f, iconSpacing = 90, iconFirstX = 50, iconY = 100;
  static constexpr float stripRightPadding = 10, dragThreshold = 10;
  static constexpr double liftMs = 400, dropMs = 500, loopFadeInMs = 200, fadeOutMs = 250;
  static constexpr double rockMs = 100;
  static constexpr float rockDegrees = 2;

  /// `context`, the landscape's groups, the sheets and the sounds outlive the band.
  song2Band(AppContext& context, song2Landscape& landscape, const engine::GroupPtr& view, const song2Sheets& sheets,
            const noteSounds& sounds);
  ~song2Band();
  song2Band(const song2Band&) = delete;
  song2Band& operator=(const song2Band&) = delete;

  /// loadButtons: the strip in btnGroup.
  void loadButtons();
  /// The strip to its far end (50 beyond its content) over `ms`, or back to its start.
  void scrollStripToEnd(double ms);
  void scrollStripToStart(double ms);
  /// Builds the nine notes of `name` into the instrument group and drops them in; the notes are
  /// switched on when the drop ends.
  void loadInstrument(const std::string& name);
  /// Switches the notes on or off. Off also ends every held voice and lets its finger go.
  void setNotesEnabled(bool on);
  bool notesEnabled() const { return notesEnabled_; }

  // Touch handlers; each returns true.
  bool onInstrumentIconTouch(const engine::TouchEvent& event, const instrumentIcon& icon);
  bool onNoteTouch(const engine::TouchEvent& event, const bandNotePtr& note);

  // The note's sound and motion, for finger `finger`.
  void playNote(const bandNotePtr& note, engine::TouchId finger);
  void stopNote(const bandNotePtr& note, engine::TouchId finger);
  void bounceNote(const bandNotePtr& note);
  void startShake(const bandNotePtr& note);
  void stopShake(const bandNotePtr& note);
  /// Ends every voice a finger holds on the stage (an instrument switch, leaving).
  void stopHeldNotes();

  /// The icon of the instrument on stage.
  const std::string& currentInstrument() const { return currentInstrument_; }
  /// The instrument a switch under way will bring (the last icon released), if any.
  const std::optional<std::string>& pendingInstrument() const { return pending_; }
  /// The notes on stage (empty before the first loadInstrument).
  const std::array<bandNotePtr, 9>& notes() const { return notes_; }
  const std::vector<instrumentIcon>& instrumentIcons() const { return icons_; }
  const engine::widgets::ScrollViewPtr& strip() const { return strip_; }

 private:
  void chooseInstrument(const std::string& name);
  void onLiftEnded();
  bandNotePtr makeNote(const instrumentEntry& entry, int n);

  AppContext& context_;
  song2Landscape& landscape_;
  engine::GroupPtr view_;
  const song2Sheets& sheets_;
  const noteSounds& sounds_;
  engine::widgets::ScrollViewPtr strip_;
  std::vector<instrumentIcon> icons_;
  std::array<bandNotePtr, 9> notes_{};
  std::string currentInstrument_;
  std::optional<std::string> pending_;
  engine::TweenHandle lift_, drop_;
  bool notesEnabled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app::song2
