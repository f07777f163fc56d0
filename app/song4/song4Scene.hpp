#pragma once
// Song 4, gifts and delivery. Scene A: Santa walks in with his list, a crane hand lowers a box and
// the child picks a toy, a wrap, a ribbon and a bow from the icon strip, confirming each with the
// check button; the gift is lifted and the sleigh carries its picture away. A page turn leads to
// scene B: the sleigh flies back and forth over six houses, the child lights one, and the gift
// floats down its chimney. The back button turns the page back for the next gift. Registered as
// "song4Scene". Event thread only.

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/scenes/songSceneFrame.hpp"
#include "app/song4/song4Box.hpp"
#include "app/song4/song4Delivery.hpp"
#include "app/song4/song4Handle.hpp"
#include "app/song4/song4House.hpp"
#include "app/song4/song4IconStrip.hpp"
#include "app/song4/song4Layout.hpp"
#include "app/song4/song4Sheets.hpp"
#include "app/song4/song4Voices.hpp"
#include "engine/core/subscription.hpp"
#include "engine/pagecurl/page_curl.hpp"

namespace app {

class song4Scene : public songSceneFrame {
 public:
  static constexpr const char* sceneName = "song4Scene";
  /// The snapshot of scene A that the page shows, in the temporary folder.
  static constexpr const char* snapshotName = "sceneA.png";

  /// Loads the four sheets at once (the scene is made anew on every visit).
  explicit song4Scene(AppContext& context);
  ~song4Scene() override;

  /// A new gift: Santa walks in, a new box and hand come down, stage 1.
  void restart();
  /// Fills the icon strip with the current stage's items (stages 1 to 4).
  void loadIcons();
  /// The page turns from scene A to the houses (the snapshot of A is taken on the first trip).
  void toSceneB();
  /// The page turns back to scene A, and a new gift starts.
  void toSceneA();
  /// Puts out the light of every house but house `idx`.
  void offHouseLight(int idx);
  /// The touch handler of the check and back buttons, the list Santa, the sleighs and the
  /// penguins. True for every event.
  bool onSceneObjectTouch(const engine::TouchEvent& event);

  int gameStage = 1;
  int deliveredCount = 0;
  bool touchEnabled = false;
  std::optional<song4::song4Layout> layout;
  song4::song4Sheets sheets;
  engine::pagecurl::PageCurlPtr curlPage;
  song4::song4BoxPtr giftBox;
  song4::song4HandlePtr craneHand;
  std::unique_ptr<song4::song4IconStrip> icons;
  engine::ImagePtr giftImage;
  engine::TimerHandle pressHereTimer, chooseHouseTimer;
  song4::houseList houses{};
  std::unique_ptr<song4::song4Delivery> delivery;
  /// The voice guards of the list Santa and the two sleighs.
  song4::song4VoiceGuard santaVoice, sleigh1Voice, sleigh2Voice;
  /// How many snapshots of scene A this visit has taken (at most one).
  int snapshotsTaken = 0;
  /// Waits for the snapshot's pixels and its file "sceneA.png" in the temporary folder; true once
  /// it is written.
  bool snapshotWritten();

  /// A timer of the visit that fires `iterations` times (cancelled when the scene is left).
  engine::TimerHandle addRepeatingSceneTimer(double delayMs, int iterations, std::function<void()> callback);
  /// Wraps a callback so that it does nothing once the scene is gone or leaving.
  std::function<void()> whileLive(std::function<void()> callback);
  /// The app context, for the scene's parts.
  AppContext& appContext() { return context; }
  /// The frame's timer keeper, for the scene's parts.
  engine::TimerHandle sceneTimer(double delayMs, std::function<void()> callback) {
    return addSceneTimer(delayMs, std::move(callback));
  }

 protected:
  void createScene() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

 private:
  void onIconPicked(const song4::iconSprite& icon);
  void startPressHere();
  void onCheckOrBackRelease(const engine::TouchEvent& event, const song4::pressButton& button);
  void onStageDone();
  void pressSanta(const engine::DisplayObjectPtr& target);
  void pressSleigh(const engine::DisplayObjectPtr& target, song4::song4VoiceGuard& guard);
  void pressPenguin(const engine::DisplayObjectPtr& target);
  void freezeCharacters();
  engine::TexturePtr takeSnapshot();
  std::future<bool> snapshotWrite_;
  bool snapshotReading_ = false;  // its pixels are still to come back from the renderer
  bool snapshotSaved_ = false;
  std::vector<engine::Subscription> objectHandlers_;
  std::set<const engine::DisplayObject*> focused_;
  engine::TweenHandle promptTween_;
};

/// Registers "song4Scene" with the context's scene manager.
void registerSong4Scene(AppContext& context);

}  // namespace app
