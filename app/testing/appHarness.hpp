#pragma once
// A fresh app for scenario tests: the whole app on the stepped runtime (logic mode, or headless
// pixels), the null audio device and the recording OS services, with its own scratch documents
// folder. Touches are given in content units; time moves only with advance(ms). Assets decoded
// ahead are waited for when a scene needs them, so no timeline depends on the machine's speed.
//
//   app::testing::AppHarness h;          // starts the app: the loading scene is entered
//   h.advanceToMenu();                   // menu on screen and taking touches
//   h.tap(h.find("sign3")); h.advance(1600);
//
// Event thread only; one harness at a time per thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/application.hpp"
#include "app/context.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/recording_services.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/scratch_folder.hpp"

namespace app::testing {

/// How the test app is made.
struct HarnessOptions {
  std::string platform = "google";
  engine::RecordingServicesSettings services{};           ///< version, model, OS version, simulator
  int screenWidth = 1136, screenHeight = 640;             ///< pixels of the simulated screen
  engine::SafeInsets insets{};                            ///< the screen's safe-area insets (content units)
  engine::RuntimeMode mode = engine::RuntimeMode::logic;  ///< headless for screenshots
  std::optional<nlohmann::json> savedRecord{};            ///< written as gamedata.json before start
  std::optional<std::string> savedBytes{};                ///< or these raw bytes
  bool start = true;                                      ///< run start-up in the constructor
  std::uint64_t randomSeed = 1;
  std::set<std::string, std::less<>> leaveOutScenes{};  ///< scenes the app is to run without
  std::filesystem::path assets{};  ///< the asset folder (the `--assets` switch); empty: the build's
};

/// The tests' one scratch folder, removed with its contents when the object goes.
using ScratchFolder = testsupport::ScratchFolder;

/// The options of an app whose documents and temporary folders live in `scratch`, reading the
/// build's generated assets, with the null audio device and recording OS services. The harness
/// and the benchmarks start from these and change what they need.
ApplicationOptions scratchApplicationOptions(const ScratchFolder& scratch,
                                             engine::RuntimeMode mode = engine::RuntimeMode::logic);

class AppHarness {
 public:
  explicit AppHarness(HarnessOptions options = {});
  ~AppHarness();

  /// Runs start-up (when the options said start = false).
  void start();

  // Parts.
  Application& application() { return *app_; }
  engine::Runtime& runtime() { return app_->runtime(); }
  AppContext& context() { return app_->context(); }
  engine::RecordingServices& services() { return *services_; }
  engine::Mixer& mixer() { return app_->audio().mixer(); }
  /// Every line logged since the harness was made.
  engine::LogCapture& log() { return *log_; }
  /// The documents folder (holds gamedata.json).
  std::filesystem::path documents() const;
  std::filesystem::path saveFile() const { return documents() / "gamedata.json"; }
  /// The saved file parsed (null JSON when missing or broken).
  nlohmann::json savedRecord() const;

  // Time.
  /// Steps whole frames of 1000/60 ms until `ms` has passed.
  void advance(double ms);
  /// Advances until the menu is on screen and its signs take touches (about 1.5 s on the first
  /// visit); returns false when that did not happen within 5 s.
  bool advanceToMenu();
  /// Advances in frames until `done` holds or `limitMs` passed; true when it held.
  bool advanceUntil(const std::function<bool()>& done, double limitMs = 5000);

  // Touches in content units (finger 0 unless given).
  bool touchDown(float x, float y, engine::TouchId id = 0);
  bool touchMove(float x, float y, engine::TouchId id = 0);
  bool touchUp(float x, float y, engine::TouchId id = 0);
  bool touchCancel(float x, float y, engine::TouchId id = 0);
  /// Down and up at one point without time passing.
  void tap(float x, float y, engine::TouchId id = 0);
  /// Down and up at the centre of an object's content bounds.
  void tap(const engine::DisplayObjectPtr& object, engine::TouchId id = 0);
  /// Down at a point, `ms` of frames, up at the same point.
  void hold(float x, float y, double ms, engine::TouchId id = 0);
  /// Down at `from`, moves in `steps` frames to `to` over `ms`, up at `to`.
  void drag(engine::Point from, engine::Point to, double ms, int steps = 10, engine::TouchId id = 0);
  /// The centre of an object's content bounds.
  static engine::Point centreOf(const engine::DisplayObjectPtr& object);

  // Keys.
  /// "down" and "up" of the back key; returns what "up" reported.
  bool pressBack();
  void pressKey(const std::string& name) { runtime().pressKey(name); }

  // Looking.
  /// The first object of that name on the stage (nullptr when none).
  engine::DisplayObjectPtr find(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> find(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  /// Every object of that name on the stage, back to front.
  std::vector<engine::DisplayObjectPtr> findAll(std::string_view name) const;
  /// The menu's signs (1 to 4) whose song scene is built and registered, in order: tours and
  /// monkeys take every song scene as it joins.
  std::vector<int> builtSongs() const;
  /// True when the object is on the stage, visible along its whole chain and not fully transparent.
  static bool isShown(const engine::DisplayObjectPtr& object);
  /// Name of the current scene, and of the overlay showing ("" when none).
  std::string currentScene() const;
  std::string overlayName() const;
  /// True while a source plays on the channel.
  bool isChannelPlaying(int channel) const;
  /// The file names (without folders) of the sounds the app's shared controls played, oldest first.
  std::vector<std::string> playedSounds() const;

 private:
  HarnessOptions options_;
  ScratchFolder scratch_;
  std::unique_ptr<engine::LogCapture> log_;
  engine::RecordingServices* services_ = nullptr;
  std::unique_ptr<Application> app_;
};

}  // namespace app::testing
