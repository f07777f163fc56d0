// Checks song 2's end-to-end run: its screenshots (a 1136 × 640 window showing the 960 × 640
// content area 88 pixels in, one pixel a unit), its captured mix, and a chord played on the
// headless app through the runtime's touch injection.
//   e2e_song2_check where INSTRUMENT N...            prints where a finger presses notes N (content units)
//   e2e_song2_check band SHOT ASSETS INSTRUMENT      the night sky, that instrument's notes and its icon
//   e2e_song2_check menu SHOT FIRST_MENU             the menu's background is back
//   e2e_song2_check tune MIX ASSETS FROM TO INSTRUMENT N...
//                                                    between FROM and TO seconds of mix (as the program
//                                                    wrote them in the trees before the first note and
//                                                    after the last) its notes N sound in this order,
//                                                    and no others
//   e2e_song2_check chord WORK_DIR INSTRUMENT N...   fingers at once on notes N: the chord is heard
// Exit status 0 when the check holds; every finding is printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/libs/globals.hpp"
#include "app/song2/song2Instruments.hpp"
#include "app/song2/song2Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/support/mix_analysis.hpp"

namespace {

namespace s2 = app::song2;

constexpr float originX = -88;  // content x of the window's left edge

int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

// The screen frame of the 1136 × 640 window the tour opens.
app::ScreenFrame windowFrame() {
  app::ScreenFrame f;
  f.leftX = f.safeLeftX = -88;
  f.rightX = f.safeRightX = 1048;
  f.physicalWidth = 1136;
  return f;
}

// Where a finger presses note n: the middle of its picture (instruments on plain strings only).
engine::Point pressPoint(const s2::instrumentEntry& entry, int n) {
  const auto f = windowFrame();
  const auto place = s2::placeNote(entry, n, f);
  const auto i = static_cast<size_t>(n - 1);
  return {place.x, f.topY + (1 - entry.posY[i]) * f.physicalHeight + entry.lineY[i]};
}

// ---- pictures ----

double colourDistance(const engine::Color& a, const engine::Color& b) {
  return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
}

// A sheet's 1x picture and descriptor.
struct SheetPicture {
  engine::Picture pixels;
  std::optional<engine::SheetDescriptor> info;
  static SheetPicture load(const std::string& assets, const std::string& sheet) {
    return {engine::loadPicture(assets + "/" + sheet + ".png"),
            engine::loadSheetDescriptor(assets + "/" + sheet + ".json")};
  }
  const engine::SheetFrame* frame(std::string_view name) const {
    auto number = info ? info->getFrameIndex(name) : std::nullopt;
    return number ? &info->getSheet().frames[static_cast<size_t>(*number - 1)] : nullptr;
  }
};

// Mean colour difference between a frame drawn at `scale` centred on content point (cx, cy) and
// the shot, over the frame's opaque middle.
double frameDifference(const engine::Picture& shot, const SheetPicture& sheet, const engine::SheetFrame& f, float cx,
                       float cy, float scale) {
  double sum = 0;
  int n = 0;
  for (double v = 0.3; v <= 0.7; v += 0.02)
    for (double u = 0.3; u <= 0.7; u += 0.02) {
      const auto ref = sheet.pixels.pixel(f.x + static_cast<int>(u * f.width), f.y + static_cast<int>(v * f.height));
      if (ref.a < 0.95) continue;
      const float x = cx + static_cast<float>((u - 0.5) * f.shownWidth() * scale);
      const float y = cy + static_cast<float>((v - 0.5) * f.shownHeight() * scale);
      sum += colourDistance(shot.pixel(static_cast<int>(std::lround(x - originX)), static_cast<int>(std::lround(y))), ref);
      ++n;
    }
  return n > 20 ? sum / n : 1;
}

int checkBand(const engine::Picture& shot, const std::string& assets, const std::string& icon) {
  const auto* entry = s2::findInstrument(icon);
  if (!entry) return fail("no instrument " + icon);
  int failures = 0;
  // The night sky between the notes, above the hills.
  const auto sky = shot.pixel(static_cast<int>(480 - originX), 330);
  std::cout << "sky " << sky.r << " " << sky.g << " " << sky.b << "\n";
  if (!(sky.b > sky.r + 0.1 && sky.b < 0.7)) failures += fail("no night sky");

  std::array<SheetPicture, 3> sheets{SheetPicture::load(assets, "song2/images/instruments-0"),
                                     SheetPicture::load(assets, "song2/images/instruments-1"),
                                     SheetPicture::load(assets, "song2/images/instruments-2")};
  int shown = 0;
  for (int n = 1; n <= 9; ++n) {
    const auto frame = s2::pictureFrame(*entry, n);
    for (const auto& sheet : sheets) {
      const auto* f = sheet.frame(frame);
      if (!f) continue;
      const auto p = pressPoint(*entry, n);
      const double d = frameDifference(shot, sheet, *f, p.x, p.y, s2::pictureScale(*entry, n));
      std::cout << "note " << n << " (" << frame << ") difference " << d << "\n";
      shown += d < 0.12;
      break;
    }
  }
  if (shown < 8) failures += fail("the notes of " + icon + " do not hang where they belong");

  const auto icons = SheetPicture::load(assets, "song2/images/icons");
  const auto* f = icons.frame(entry->icon);
  size_t index = 0;
  while (s2::instrumentTable[index].icon != entry->icon) ++index;
  if (!f) return failures + fail("no icon frame");
  // Icons stand on the strip's content 100 down, bottom-anchored, 90 apart, from leftX.
  const float scale = 0.35f;
  const float cx = -88 + 50 + 90 * static_cast<float>(index), cy = 530 + 100 - f->shownHeight() * scale / 2;
  const double d = frameDifference(shot, icons, *f, cx, cy, scale);
  std::cout << "icon " << entry->icon << " difference " << d << "\n";
  if (d > 0.12) failures += fail("the strip does not show the icon of " + icon);
  return failures;
}

int checkMenu(const engine::Picture& shot, const engine::Picture& first) {
  // The background beside the signs (which may swing), below the Parents button.
  double sum = 0;
  int n = 0;
  for (int y = 80; y < 620; y += 3)
    for (int x = 2; x < 108; x += 3) {
      sum += colourDistance(shot.pixel(x, y), first.pixel(x, y));
      ++n;
    }
  const double d = sum / n;
  std::cout << "menu background difference " << d << "\n";
  return d < 0.04 ? 0 : fail("the menu is not back");
}

// ---- sound ----

using mix_analysis::Sound;

// Magnitudes at every semitone from 110 Hz up five octaves, over 93 ms from `from` (Hann window):
// a pitch's fingerprint that ignores the phase and the level.
std::vector<double> semitoneBank(const Sound& s, size_t from) {
  const size_t n = static_cast<size_t>(s.rate) * 93 / 1000;
  std::vector<double> bank;
  for (int k = 0; k <= 60; ++k) {
    const double hz = 110.0 * std::pow(2.0, k / 12.0);
    const double w = 2 * std::numbers::pi * hz / s.rate;
    double re = 0, im = 0;
    for (size_t i = 0; i < n && from + i < s.mono.size(); ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
      re += s.mono[from + i] * hann * std::cos(w * double(i));
      im -= s.mono[from + i] * hann * std::sin(w * double(i));
    }
    bank.push_back(std::sqrt(re * re + im * im));
  }
  return bank;
}

double similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Where sounds start: the 10 ms frames where the level rises above `threshold` and to more than
// twice its lowest over the 80 ms before (so a note struck while another still fades counts too),
// at least 150 ms apart.
std::vector<size_t> onsets(const std::vector<double>& e, double threshold) {
  std::vector<size_t> found;
  for (size_t i = 8; i < e.size(); ++i) {
    const double before = *std::min_element(e.begin() + static_cast<long>(i) - 8, e.begin() + static_cast<long>(i));
    if (e[i] > threshold && e[i] > 2 * before + threshold / 4 && (found.empty() || i >= found.back() + 15))
      found.push_back(i);
  }
  return found;
}

// What starts at frame `at` (10 ms frames): the fingerprint just after it, less what was already
// sounding 100 ms before.
std::vector<double> newSound(const Sound& s, size_t at) {
  const auto frame = static_cast<size_t>(s.rate / 100);
  auto after = semitoneBank(s, (at + 3) * frame);
  if (at >= 10) {
    const auto before = semitoneBank(s, (at - 10) * frame);
    for (size_t i = 0; i < after.size(); ++i) after[i] = std::max(0.0, after[i] - before[i]);
  }
  return after;
}

// The fingerprints of an instrument's nine notes, from their files, just after they start.
std::vector<std::vector<double>> noteFingerprints(const std::string& sfx, const std::string& prefix,
                                                  const std::string& ending) {
  std::vector<std::vector<double>> refs;
  for (int n = 1; n <= 9; ++n) {
    const auto s = Sound::read(sfx + "/" + prefix + std::to_string(n) + ending);
    if (s.mono.empty()) return {};
    const auto e = s.envelope();
    const auto start = onsets(e, 0.1 * *std::max_element(e.begin(), e.end()));
    refs.push_back(semitoneBank(s, ((start.empty() ? 0 : start[0]) + 3) * static_cast<size_t>(s.rate / 100)));
  }
  return refs;
}

std::string endingOf(const std::string& prefix) {
  return prefix == "angel" || prefix == "trumpet" || prefix == "violin" ? ".wav" : ".mp3";
}

int checkTune(const std::string& mixPath, const std::string& assets, double fromS, double toS,
              const std::string& icon, const std::vector<int>& played) {
  const auto* entry = s2::findInstrument(icon);
  if (!entry) return fail("no instrument " + icon);
  const std::string prefix(entry->soundPrefix);
  const auto mix = Sound::read(mixPath);
  const auto refs = noteFingerprints(assets + "/song2/sfx", prefix, endingOf(prefix));
  if (mix.mono.empty() || refs.size() != 9) return fail("cannot read the mix or the notes");
  const auto e = mix.envelope();
  std::vector<int> heard;
  for (const auto at : onsets(e, 0.01)) {
    // The span is the program's own mix clock from the instrument at rest to after the last
    // note: the song stopped before it, and home comes after it.
    if (static_cast<double>(at) / 100 < fromS || static_cast<double>(at) / 100 > toS) continue;
    const auto bank = newSound(mix, at);
    int best = 0;
    double bestSim = 0, second = 0;
    for (int n = 1; n <= 9; ++n) {
      const double sim = similarity(bank, refs[static_cast<size_t>(n - 1)]);
      if (sim > bestSim) second = bestSim, bestSim = sim, best = n;
      else second = std::max(second, sim);
    }
    std::cout << "sound at " << at / 100.0 << " s: most like " << prefix << best << " (" << bestSim << ", next "
              << second << ")\n";
    if (bestSim > 0.85 && bestSim - second > 0.05) heard.push_back(best);
  }
  std::cout << "heard";
  for (int n : heard) std::cout << " " << n;
  std::cout << ", played";
  for (int n : played) std::cout << " " << n;
  std::cout << "\n";
  return heard == played ? 0 : fail("the notes heard are not the notes played, in their order");
}

// The chord: the whole app headless with its mix captured; three fingers go down together on
// three notes, hold them, and lift.
int checkChord(const std::string& work, const std::string& icon, const std::vector<int>& chord) {
  const auto* entry = s2::findInstrument(icon);
  if (!entry) return fail("no instrument " + icon);
  const std::string prefix(entry->soundPrefix);
  const std::string mixPath = work + "/chord.wav";
  std::string assets;
  {
    app::testing::ScratchFolder scratch;
    auto options = app::testing::scratchApplicationOptions(scratch);
    options.captureAudio = mixPath;
    app::Application application(std::move(options));
    // As in the headless harness: the slide waits for the decodes, whatever the machine's speed.
    application.context().preloads.setWaitsForDecodes(true);
    application.start();
    auto& runtime = application.runtime();
    assets = application.context().folders.resource().string();
    auto until = [&](const std::function<bool()>& done) {
      for (int frame = 0; frame < 600 && !done(); ++frame) runtime.advance(1000.0 / 60);
      return done();
    };
    auto scene = [&] {
      return std::dynamic_pointer_cast<app::song2Scene>(runtime.scenes().getScene("song2Scene"));
    };
    runtime.advance(2500);
    runtime.tap(720, 170);  // sign 2
    if (!until([&] { return scene() && !runtime.scenes().isTransitioning(); })) return fail("song 2 did not open");
    runtime.advance(1500);
    auto s = scene();
    // The song stops: only the band is heard.
    const auto stop = s->playStopButtons.stop->contentBounds();
    runtime.tap((stop.xMin + stop.xMax) / 2, (stop.yMin + stop.yMax) / 2);
    runtime.advance(3000);
    if (s->band->currentInstrument() != entry->icon) {
      for (const auto& icon : s->band->instrumentIcons())
        if (icon.sprite->name == entry->icon) {
          s->band->strip()->scrollToPosition({.x = std::min(0.0f, 300 - icon.sprite->x), .time = 0});
          const auto b = icon.sprite->contentBounds();
          runtime.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        }
      runtime.advance(2000);
    }
    if (s->band->currentInstrument() != entry->icon) return fail("the instrument was not chosen");
    for (size_t k = 0; k < chord.size(); ++k) {
      const auto b = s->band->notes().at(static_cast<size_t>(chord[k] - 1))->instrument->contentBounds();
      runtime.touch(engine::TouchPhase::began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, engine::TouchId(k + 1));
    }
    runtime.advance(600);
    for (size_t k = 0; k < chord.size(); ++k) {
      const auto b = s->band->notes().at(static_cast<size_t>(chord[k] - 1))->instrument->contentBounds();
      runtime.touch(engine::TouchPhase::ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, engine::TouchId(k + 1));
    }
    runtime.advance(1000);
  }  // the app ends: the capture is complete

  const auto mix = Sound::read(mixPath);
  const auto refs = noteFingerprints(assets + "/song2/sfx", prefix, endingOf(prefix));
  if (mix.mono.empty() || refs.size() != 9) return fail("cannot read the chord's mix or the notes");
  const auto e = mix.envelope();
  const auto starts = onsets(e, 0.01);
  if (starts.empty()) return fail("nothing heard");
  const auto bank = semitoneBank(mix, (starts.back() + 3) * static_cast<size_t>(mix.rate / 100));
  std::vector<double> together(bank.size(), 0.0);
  int failures = 0;
  for (int n = 1; n <= 9; ++n) {
    const double sim = similarity(bank, refs[static_cast<size_t>(n - 1)]);
    const bool inChord = std::find(chord.begin(), chord.end(), n) != chord.end();
    std::cout << prefix << n << ": " << sim << (inChord ? " (in the chord)" : "") << "\n";
    if (inChord) {
      for (size_t i = 0; i < bank.size(); ++i) together[i] += refs[static_cast<size_t>(n - 1)][i];
      if (sim < 0.3) failures += fail("note " + std::to_string(n) + " of the chord is not heard");
    }
  }
  const double chordSim = similarity(bank, together);
  std::cout << "the chord's notes together: " << chordSim << "\n";
  if (chordSim < 0.85) failures += fail("the mix is not the chord's notes sounding together");
  return failures;
}

std::vector<int> numbers(const std::vector<std::string>& args, size_t from) {
  std::vector<int> out;
  for (size_t i = from; i < args.size(); ++i) out.push_back(std::stoi(args[i]));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "where") {
    const auto* entry = s2::findInstrument(args[1]);
    if (!entry) return fail("no instrument " + args[1]);
    for (int n : numbers(args, 2)) {
      const auto p = pressPoint(*entry, n);
      std::cout << std::lround(p.x) << " " << std::lround(p.y) << "\n";
    }
    return 0;
  }
  if (args.size() == 4 && args[0] == "band") {
    const auto shot = engine::loadPicture(args[1]);
    if (shot.isEmpty()) return fail("cannot read " + args[1]);
    return checkBand(shot, args[2], args[3]) ? 1 : 0;
  }
  if (args.size() == 3 && args[0] == "menu") {
    const auto shot = engine::loadPicture(args[1]), first = engine::loadPicture(args[2]);
    if (shot.isEmpty() || first.isEmpty()) return fail("cannot read the menu shots");
    return checkMenu(shot, first) ? 1 : 0;
  }
  if (args.size() >= 7 && args[0] == "tune")
    return checkTune(args[1], args[2], std::stod(args[3]), std::stod(args[4]), args[5], numbers(args, 6)) ? 1 : 0;
  if (args.size() >= 4 && args[0] == "chord") return checkChord(args[1], args[2], numbers(args, 3)) ? 1 : 0;
  std::cerr << "usage: see the head of e2e_song2_check.cpp\n";
  return 2;
}
