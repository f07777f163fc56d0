#pragma once
// Song 2, the band in a night landscape: the child picks one of sixteen instruments from the strip
// along the bottom and plays its nine hanging notes with several fingers at once, while the song
// plays with its words and snowmen, rabbits and santas come and go on the hills. Registered as
// "song2Scene". Event thread only.

#include <memory>
#include <optional>

#include "app/scenes/songSceneFrame.hpp"
#include "app/song2/song2Band.hpp"
#include "app/song2/song2Characters.hpp"
#include "app/song2/song2Landscape.hpp"
#include "app/song2/song2Sheets.hpp"

namespace app {

class song2Scene : public songSceneFrame {
 public:
  /// The scene manager's name of this scene.
  static constexpr const char* sceneName = "song2Scene";
  /// Where the note sounds are.
  static constexpr const char* noteFolder = "song2/sfx/";
  /// The instrument on stage when the scene shows.
  static constexpr const char* firstInstrument = "angel";
  /// The words' bottom edge stands this far above the bottom of the screen, over the strip.
  static constexpr float wordsAboveBottom = 100;
  /// The strip runs to its far end while the scene slides in, then glides back once on screen.
  static constexpr double stripOutMs = 250, stripBackMs = 2500;

  /// Loads the four sheets at once (the scene module is loaded anew on every visit).
  explicit song2Scene(AppContext& context);
  ~song2Scene() override;

  /// loadInstrumentSounds: the 144 note sounds, whole, keyed by file name without its ending (the
  /// menu has had them decoded while its signs fell).
  void loadInstrumentSounds();

  /// The note sounds (empty before create and once the scene is left).
  song2::noteSounds instrumentSounds;
  /// The groups and the landscape, the band and the characters (valid after create).
  std::optional<song2::song2Landscape> landscape;
  std::unique_ptr<song2::song2Band> band;
  std::unique_ptr<song2::song2Characters> characters;

 protected:
  void createScene() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;

 private:
  void releaseInstrumentSounds();
  song2::song2Sheets sheets_;
};

/// Registers "song2Scene" with the context's scene manager.
void registerSong2Scene(AppContext& context);

}  // namespace app
