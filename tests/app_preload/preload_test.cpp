// Decoding ahead: what the chosen song loads is decoded while the menu's signs fall and the
// scene takes it as it is; the slide waits for it; song 3 fetches its outside pictures while the
// box glides; leaving or ending while decodes run leaves nothing behind; missing and broken files
// are logged by their loaders exactly as without decoding ahead.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <variant>

#include "app/scenes/menuScene.hpp"
#include "app/snow/snowClass.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/app_song3/song3Fixture.hpp"

namespace {

using app::song3::song3Layout;
using app::testing::AppHarness;
using song3_testing::Song3World;

// Holds every worker of a runtime until opened (or destroyed), so that decodes posted meanwhile
// wait in the queue: jobs start in the order posted.
class WorkerGate {
 public:
  explicit WorkerGate(engine::BackgroundJobs& jobs) {
    auto opened = open_.get_future().share();
    for (int i = 0; i < jobs.threadCount(); ++i)
      jobs.post([opened]() -> engine::Delivery {
        opened.wait();
        return {};
      });
  }
  ~WorkerGate() { open(); }
  void open() {
    if (opened_) return;
    opened_ = true;
    open_.set_value();
  }

 private:
  std::promise<void> open_;
  bool opened_ = false;
};

std::shared_ptr<app::menuScene> menuOf(AppHarness& h) {
  return std::dynamic_pointer_cast<app::menuScene>(h.runtime().scenes().getScene("menuScene"));
}

engine::TexturePtr fillOf(const engine::RectPtr& rect) {
  const auto* fill = std::get_if<engine::PictureFill>(&rect->fill());
  return fill ? fill->texture : nullptr;
}

bool onScreen(AppHarness& h, const char* scene) {
  return h.currentScene() == scene && !h.runtime().scenes().isTransitioning();
}

// Lets the workers finish and the next step deliver what they made.
void finishDecodes(AppHarness& h) {
  h.runtime().background().waitIdle();
  h.advance(1000.0 / 60);
}

TEST(Preload, TheChosenSongIsDecodedWhileTheSignsFallAndItsSceneTakesItAsItIs) {
  Song3World w;
  auto& h = w.h;
  ASSERT_TRUE(h.advanceToMenu());
  const auto& assets = h.context().assetsOf("song3Scene");
  EXPECT_EQ(assets.pictures.size(), 10u) << "seven sheets, the inside backdrop and tree, the lyrics font";
  EXPECT_EQ(assets.sounds.size(), 4u) << "the effects";
  EXPECT_EQ(engine::findTexture("song3/images/lights.png"), nullptr);
  const int menuEntries = h.runtime().input().objectEntryCount();

  h.tap(h.find("sign3"));
  finishDecodes(h);
  EXPECT_EQ(h.currentScene(), "menuScene");
  for (const auto& picture : assets.pictures) EXPECT_NE(engine::findTexture(picture), nullptr) << picture;
  EXPECT_EQ(h.mixer().heldDecoded().size(), 4u);
  const auto ui = engine::findTexture("song3/images/ui.png");
  const auto inside = engine::findTexture(song3Layout::insidePicture);

  ASSERT_TRUE(h.advanceUntil([&] { return onScreen(h, "song3Scene"); }, 2200));
  auto scene = w.scene();
  EXPECT_EQ(scene->layout->boxFrame->sheet()->texture(), ui) << "the sheets are the pictures decoded ahead";
  EXPECT_EQ(fillOf(scene->layout->backdrop), inside);
  EXPECT_TRUE(h.mixer().heldDecoded().empty()) << "the sound set took every effect";
  EXPECT_EQ(h.context().sounds.sfx().size(), 4u);

  // Once the scene is gone, so is everything decoded for it, and every touch listener entry of its
  // objects (whose functions held its sheets).
  h.tap(scene->homeButton);
  scene.reset();
  ASSERT_TRUE(h.advanceUntil([&] { return onScreen(h, "menuScene"); }, 1000));
  h.advance(100);
  EXPECT_EQ(h.runtime().scenes().getScene("song3Scene"), nullptr);
  for (const char* picture : {"song3/images/lights.png", "song3/images/treewraps.png"})
    EXPECT_EQ(engine::findTexture(picture), nullptr) << picture;
  h.advance(app::menuScene::laterTouchDelayMs);  // the signs take touches again
  EXPECT_EQ(h.runtime().input().objectEntryCount(), menuEntries);
}

TEST(Preload, TheSlideWaitsWithLoadingShowingUntilTheDecodesAreDone) {
  Song3World w;
  auto& h = w.h;
  ASSERT_TRUE(h.advanceToMenu());
  h.context().preloads.setWaitsForDecodes(false);  // as in the app: frames go on while decoding
  auto menu = menuOf(h);
  WorkerGate gate(h.runtime().background());

  h.tap(h.find("sign3"));
  h.advance(menu->songDelayMs + 500);
  EXPECT_EQ(h.currentScene(), "menuScene");
  EXPECT_FALSE(h.runtime().scenes().isTransitioning());
  EXPECT_FLOAT_EQ(menu->loadingText->alpha, 1.0f);
  EXPECT_TRUE(menu->isChangingScene);
  const auto played = h.playedSounds().size();
  h.tap(h.find("sign3"));
  EXPECT_EQ(h.playedSounds().size(), played) << "the sign left hanging takes no second tap";

  gate.open();
  h.runtime().background().waitIdle();
  h.advance(1000.0 / 60);
  EXPECT_TRUE(h.runtime().scenes().isTransitioning()) << "the slide begins on the frame the decodes arrive";
  ASSERT_TRUE(h.advanceUntil([&] { return onScreen(h, "song3Scene"); }, 1000));
  EXPECT_FALSE(menu->isChangingScene);
  EXPECT_TRUE(h.isChannelPlaying(1)) << "the song starts as ever once the scene is on screen";
}

TEST(Preload, Song3FetchesItsOutsidePicturesWhileTheBoxGlides) {
  Song3World w;
  auto scene = w.enter();
  finishDecodes(w.h);
  const auto backdrop = engine::findTexture(song3Layout::outsidePicture);
  const auto tree = engine::findTexture(song3Layout::outsideTree);
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(engine::findTexture(app::snowClass::defaultSheet), nullptr);

  w.h.advance(2600);
  w.h.tap(scene->layout->outsideButton);
  EXPECT_EQ(fillOf(scene->layout->backdrop), backdrop);
  EXPECT_EQ(fillOf(scene->layout->treeImage), tree);
}

TEST(Preload, LeavingOrEndingWhileDecodesRunLeavesNothingBehind) {
  {
    Song3World w;
    auto& h = w.h;
    ASSERT_TRUE(h.advanceToMenu());
    h.tap(h.find("sign3"));
    ASSERT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2200));
    // The outside pictures are asked for once the scene is on screen: hold them in the queue.
    WorkerGate gate(h.runtime().background());
    ASSERT_TRUE(h.advanceUntil([&] { return !h.runtime().scenes().isTransitioning(); }, 1000));
    // The slide back waits for the menu's backdrop, queued behind them: frames go on meanwhile.
    h.context().preloads.setWaitsForDecodes(false);
    h.tap(w.scene()->homeButton);
    h.advance(200);
    EXPECT_EQ(h.currentScene(), "song3Scene") << "no slide without the menu's backdrop";
    gate.open();
    finishDecodes(h);
    ASSERT_TRUE(h.advanceUntil([&] { return onScreen(h, "menuScene"); }, 1000));
    h.advance(100);
    ASSERT_EQ(h.runtime().scenes().getScene("song3Scene"), nullptr);

    finishDecodes(h);
    EXPECT_EQ(h.runtime().background().outstanding(), 0);
    EXPECT_EQ(engine::findTexture(song3Layout::outsidePicture), nullptr) << "a result nobody wants is freed";
    EXPECT_TRUE(h.mixer().heldDecoded().empty());

    // A set let go before its decodes ran holds nothing once they have.
    WorkerGate again(h.runtime().background());
    h.context().preloads.start({.pictures = {std::string(song3Layout::outsideTree)},
                                .sounds = {"song3/sfx/select.mp3"}});
    again.open();
    finishDecodes(h);
    EXPECT_EQ(engine::findTexture(song3Layout::outsideTree), nullptr);
    EXPECT_TRUE(h.mixer().heldDecoded().empty());
  }
  // The app ends while the chosen song decodes: the workers are taken down first.
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  h.tap(h.find("sign3"));
}

TEST(Preload, MissingAndBrokenFilesAreLoggedOnceByTheirLoaders) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  const auto broken = h.documents() / "broken.png";
  const auto brokenSound = h.documents() / "broken.wav";
  std::filesystem::create_directories(h.documents());
  std::ofstream(broken) << "not a picture";
  std::ofstream(brokenSound) << "RIFF but not a sound";
  const std::vector<std::string> pictures{"song3/images/nothing.png", broken.string()};
  const std::vector<std::string> sounds{"song3/sfx/nothing.mp3", brokenSound.string()};

  auto set = h.context().preloads.start({.pictures = pictures, .sounds = sounds});
  bool ready = false;
  set->whenReady([&] { ready = true; });
  EXPECT_TRUE(ready);
  EXPECT_TRUE(set->textures().empty());
  EXPECT_TRUE(h.mixer().heldDecoded().empty());
  EXPECT_EQ(h.log().count(" picture: "), 0) << "decoding ahead logs nothing";
  EXPECT_EQ(h.log().count("cannot load sound"), 0);

  EXPECT_EQ(engine::loadTexture(pictures[0]), nullptr);
  EXPECT_EQ(h.log().count("missing picture: " + pictures[0]), 1);
  EXPECT_EQ(engine::loadTexture(pictures[1]), nullptr);
  EXPECT_EQ(h.log().count("broken picture: " + pictures[1]), 1);
  for (const auto& sound : sounds) {
    const std::string file = h.context().folders.resourcePath(sound).string();
    EXPECT_FALSE(h.mixer().loadSound(file).valid());
    EXPECT_EQ(h.log().count("audio: cannot load sound " + file), 1) << sound;
  }
}

}  // namespace
