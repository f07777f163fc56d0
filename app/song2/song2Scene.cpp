#include "app/song2/song2Scene.hpp"

#include "app/songdata/songLyrics.hpp"

namespace app {

namespace {

// Everything a visit shows and plays, decoded ahead while the menu's signs fall: the sheets, the
// landscape, the characters' atlas pictures (the first rabbit comes 3 s in) and the 144 notes.
sceneAssets song2Assets() {
  sceneAssets assets;
  assets.pictures.emplace_back(song2::song2Sheets::iconsPath);
  for (int i = 0; i < 3; ++i) assets.pictures.push_back(song2::song2Sheets::instrumentsPath(i));
  for (const auto& item : song2::landscapeTable)
    if (!item.path.empty()) assets.pictures.emplace_back(item.path);
  for (const char* rig : {song2::song2Characters::snowmanRig, song2::song2Characters::rabbitRightRig,
                          song2::song2Characters::rabbitLeftRig, song2::song2Characters::santaRig})
    assets.pictures.push_back(std::string(rig) + ".png");
  for (const auto& note : song2::noteSoundFiles()) assets.sounds.push_back(song2Scene::noteFolder + note.file);
  return assets;
}

songFrameSettings song2Settings() {
  return {.sfxFolder = "song2/sfx",
          .sfxFiles = {"pop.mp3", "snowman1.mp3", "snowman2.mp3", "snowman3.mp3", "snowman4.mp3", "rabbit1.mp3",
                       "rabbit2.mp3", "rabbit3.mp3", "rabbit4.mp3", "rabbit5.mp3", "rabbit6.mp3", "select.mp3"},
          .musicFolder = "song2/music",
          .lyrics = songdata::song2Lyrics,
          .multitouch = true,
          .assets = song2Assets()};
}

}  // namespace

song2Scene::song2Scene(AppContext& context)
    : songSceneFrame(context, song2Settings()), sheets_(song2::song2Sheets::load()) {}

song2Scene::~song2Scene() {
  // The band and the characters hold the landscape's groups: they go first.
  characters.reset();
  band.reset();
  releaseInstrumentSounds();
}

void song2Scene::loadInstrumentSounds() {
  instrumentSounds.clear();
  for (const auto& note : song2::noteSoundFiles()) {
    auto sound = context.mixer.loadSound(context.folders.resourcePath(noteFolder + note.file).string());
    if (sound) instrumentSounds.emplace(note.key, std::move(sound));
  }
}

void song2Scene::releaseInstrumentSounds() {
  for (auto& [key, sound] : instrumentSounds) context.mixer.release(sound);
  instrumentSounds.clear();
}

void song2Scene::createScene() {
  loadSound();
  loadMusic();
  loadInstrumentSounds();
  visit().rigs();
  const auto& g = context.globals;
  landscape = song2::song2Landscape::load(view(), g);
  band = std::make_unique<song2::song2Band>(context, *landscape, view(), sheets_, instrumentSounds);
  band->loadButtons();
  loadLyrics(landscape->TopUIGroup, g.bottomY - wordsAboveBottom);
  loadControls(landscape->TopUIGroup);
  characters = std::make_unique<song2::song2Characters>(context, *landscape, visit());
}

void song2Scene::willShow() {
  band->scrollStripToEnd(stripOutMs);
}

void song2Scene::didShow() {
  band->loadInstrument(firstInstrument);
  characters->start();
  // The angel notes answer at once, while they are still dropping in.
  band->setNotesEnabled(true);
  band->scrollStripToStart(stripBackMs);
}

void song2Scene::willHide() {
  if (band) band->setNotesEnabled(false);
  if (characters) characters->forgetAll();
  // Every sound has stopped by now (leaving cleans up the sound set first).
  releaseInstrumentSounds();
}

void registerSong2Scene(AppContext& context) {
  AppContext* ctx = &context;
  context.registerScene(
      song2Scene::sceneName, [ctx] { return std::make_shared<song2Scene>(*ctx); }, preloadList(song2Settings()));
}

}  // namespace app
