// Checks song 4's end-to-end run: the display tree the simulator saves beside each screenshot,
// the screenshots themselves and the captured mix. Coordinates printed are window pixels.
//   e2e_song4_check find TREE NAME            the first shown object NAME: "cx cy alpha", or status 1
//   e2e_song4_check inside TREE PARENT NAME   status 0 when NAME lies inside PARENT
//   e2e_song4_check within TREE NAME OUTER    status 0 when NAME's centre lies inside OUTER's box
//   e2e_song4_check scene TREE                the current scene's name
//   e2e_song4_check differs A B X0 Y0 X1 Y1 MIN  two shots differ by more than MIN over a content box
//   e2e_song4_check night SHOT                the village's night sky fills the top of the shot
//   e2e_song4_check audio MIX ASSETS TAP DROP HOME  song from the scene on, the parachute at the
//                                             drop, the song gone after home (script seconds)
// Exit status 0 when the check holds; every finding is printed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/texture.hpp"
#include "tests/support/mix_analysis.hpp"

namespace {

int fail(const std::string& why) {
  std::cout << "FAIL " << why << "\n";
  return 1;
}

// ---- the display tree ----

struct Tree {
  nlohmann::json root;
  double scale = 1, originX = 0, originY = 0;
  static Tree read(const std::string& path) {
    Tree t;
    std::ifstream in(path);
    if (!in) return t;
    try {
      in >> t.root;
      const auto& s = t.root.at("screen");
      t.scale = s.at("scale").get<double>();
      t.originX = s.at("originX").get<double>();
      t.originY = s.at("originY").get<double>();
    } catch (const std::exception&) {
      t.root = nullptr;
    }
    return t;
  }
};

// Depth first: the first object named `name` shown along its whole chain; `alpha` is the product.
const nlohmann::json* findShown(const nlohmann::json& object, const std::string& name, double alpha, double& shownAlpha) {
  if (!object.value("visible", true)) return nullptr;
  alpha *= object.value("alpha", 1.0);
  if (alpha <= 0) return nullptr;
  if (object.value("name", "") == name) {
    shownAlpha = alpha;
    return &object;
  }
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const auto* found = findShown(child, name, alpha, shownAlpha)) return found;
  return nullptr;
}

const nlohmann::json* findAny(const nlohmann::json& object, const std::string& name) {
  if (object.value("name", "") == name) return &object;
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const auto* found = findAny(child, name)) return found;
  return nullptr;
}

int find(const Tree& tree, const std::string& name) {
  if (tree.root.is_null()) return fail("no display tree");
  double alpha = 0;
  const auto* found = findShown(tree.root.at("stage"), name, 1, alpha);
  if (!found) return 1;
  const auto& b = (*found)["bounds"];
  const double cx = (b[0].get<double>() + b[2].get<double>()) / 2, cy = (b[1].get<double>() + b[3].get<double>()) / 2;
  std::cout << std::lround((cx - tree.originX) * tree.scale) << " " << std::lround((cy - tree.originY) * tree.scale) << " "
            << alpha << "\n";
  return 0;
}

int inside(const Tree& tree, const std::string& parent, const std::string& name) {
  if (tree.root.is_null()) return fail("no display tree");
  const auto* p = findAny(tree.root.at("stage"), parent);
  return p && findAny(*p, name) ? 0 : 1;
}

int within(const Tree& tree, const std::string& name, const std::string& outer) {
  if (tree.root.is_null()) return fail("no display tree");
  const auto* a = findAny(tree.root.at("stage"), name);
  const auto* b = findAny(tree.root.at("stage"), outer);
  if (!a || !b) return fail("no " + (a ? outer : name));
  const auto& ab = (*a)["bounds"];
  const auto& bb = (*b)["bounds"];
  const double cx = (ab[0].get<double>() + ab[2].get<double>()) / 2, cy = (ab[1].get<double>() + ab[3].get<double>()) / 2;
  std::cout << name << " at " << cx << ", " << cy << "\n";
  return cx > bb[0].get<double>() && cx < bb[2].get<double>() && cy > bb[1].get<double>() && cy < bb[3].get<double>()
             ? 0
             : 1;
}

// ---- pictures ----

double difference(const engine::Picture& a, const engine::Picture& b, float x0, float y0, float x1, float y1) {
  // Content units to pixels: the 1136 × 640 window shows the 960 × 640 content area 88 pixels in.
  double sum = 0;
  int n = 0;
  for (float y = y0; y < y1; y += 3)
    for (float x = x0; x < x1; x += 3) {
      const int px = static_cast<int>(x + 88), py = static_cast<int>(y);
      const auto p = a.pixel(px, py), q = b.pixel(px, py);
      sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
      ++n;
    }
  return n ? sum / n : 0;
}

int night(const engine::Picture& shot) {
  // The top third, away from the moon and the buttons: a dark blue sky.
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 120; y < 200; y += 4)
    for (int x = 300; x < 700; x += 4) {
      const auto c = shot.pixel(x, y);
      r += c.r, g += c.g, b += c.b, ++n;
    }
  r /= n, g /= n, b /= n;
  std::cout << "sky " << r << " " << g << " " << b << "\n";
  return b > r + 0.1 && b < 0.7 && r < 0.35 ? 0 : fail("no night sky over the village");
}

// ---- audio ----

constexpr size_t decimation = 10;
using mix_analysis::Sound;

// The song and the effects add up in the mix, so at the right offset the mix's waveform follows
// the sound's whatever else plays: a normalised dot product of the two waveforms, taken at a tenth
// of the sample rate (ten-sample averages keep what lies below about 2 kHz) to be quick.
std::vector<double> decimated(const Sound& sound) {
  std::vector<double> d;
  for (size_t i = 0; i + decimation <= sound.mono.size(); i += decimation) {
    double sum = 0;
    for (size_t k = i; k < i + decimation; ++k) sum += sound.mono[k];
    d.push_back(sum / decimation);
  }
  return d;
}

double follows(const std::vector<double>& mix, long mixFrom, const std::vector<double>& sound, long soundFrom, long n) {
  if (mixFrom < 0 || soundFrom < 0 || mixFrom + n > static_cast<long>(mix.size()) ||
      soundFrom + n > static_cast<long>(sound.size()))
    return -1;
  double ab = 0, aa = 0, bb = 0;
  for (long i = 0; i < n; ++i) {
    const double x = mix[static_cast<size_t>(mixFrom + i)], y = sound[static_cast<size_t>(soundFrom + i)];
    ab += x * y, aa += x * x, bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The offset in [from, to] (decimated samples) where the sound's first `n` samples follow the mix best.
std::pair<long, double> bestOffset(const std::vector<double>& mix, const std::vector<double>& sound, long from, long to,
                                   long n) {
  std::pair<long, double> best{from, -1};
  for (long offset = std::max(0L, from); offset <= to; ++offset) {
    const double c = follows(mix, offset, sound, 0, n);
    if (c > best.second) best = {offset, c};
  }
  return best;
}

int checkAudio(const std::string& mixPath, const std::string& assets, double tapS, double dropS, double homeS) {
  const auto mix = Sound::read(mixPath), song = Sound::read(assets + "/song4/music/song.mp3"),
             chute = Sound::read(assets + "/song4/sfx/parachute.mp3");
  if (mix.mono.empty() || song.mono.empty() || chute.mono.empty()) return fail("cannot read the mix or the sounds");
  if (mix.rate != chute.rate) return fail("the mix and the parachute differ in rate");
  int failures = 0;

  // The song starts 750 ms after the scene is on screen (1600 + 500 ms after the tap). The
  // script's clock and the program's differ by its start-up and by how busy the machine is, so
  // each moment is looked for in a window after the moment the script acted. Its first second
  // adds to the mix sample for sample, whatever else plays; from there on the mix never falls
  // silent until home.
  const auto md = decimated(mix), sd = decimated(song);
  const long perSecond = mix.rate / static_cast<long>(decimation);
  const long expectedD = std::lround((tapS + 2.85) * static_cast<double>(perSecond));
  // Its first three seconds, each looked for on its own: on a very busy machine the stream may
  // stall for a moment, which moves what follows.
  long startD = 0;
  double startFit = -1;
  for (long second = 0; second < 3; ++second) {
    const std::vector<double> piece(sd.begin() + second * perSecond, sd.begin() + (second + 1) * perSecond);
    const auto [at, fit] = bestOffset(md, piece, expectedD - perSecond + second * perSecond,
                                      expectedD + (4 + second) * perSecond, perSecond);
    std::cout << "  second " << second << " of the song at " << static_cast<double>(at) / perSecond << " s, fit "
              << fit << "\n";
    if (fit > startFit) startD = at - second * perSecond, startFit = fit;
  }
  std::cout << "song starts at " << static_cast<double>(startD) / perSecond << " s (expected about "
            << static_cast<double>(expectedD) / perSecond << " s), fit " << startFit << "\n";
  if (startFit < 0.4) failures += fail("the song does not start when the scene is on screen");
  const auto m = mix.envelope(), s = song.envelope();
  const long start = startD * 100 / perSecond, shift = start - std::lround((tapS + 2.85) * 100);
  int silent = 0, seconds = 0;
  for (long t = start; t + 100 <= std::lround(homeS * 100) + shift; t += 100, ++seconds) {
    double level = 0;
    for (long i = t; i < t + 100 && i < static_cast<long>(m.size()); ++i) level += m[static_cast<size_t>(i)];
    silent += level / 100 < 0.01;
  }
  std::cout << silent << " of " << seconds << " seconds of the visit silent\n";
  if (seconds < 10 || silent > 0) failures += fail("the scene falls silent before home");
  // Two seconds after home the song is gone: the mix no longer follows it.
  const long after = std::lround(homeS * 100) + shift + 200;
  std::cout << "the mix lasts " << static_cast<double>(m.size()) / 100 << " s\n";
  if (after + 300 > static_cast<long>(m.size())) {
    failures += fail("the mix ends too soon after home");
  } else {
    const double goesOn = mix_analysis::correlation(m, after, s, after - start, 300);
    std::cout << "two seconds after home the mix follows the song " << goesOn << "\n";
    if (goesOn > 0.6) failures += fail("the song goes on after home");
  }

  // The parachute opens at the drop (the script saw the gift in the house at `dropS`, so the
  // sound began up to a few seconds before; on a busy machine the mix's clock also drifts from
  // the script's by a few seconds over the tour). A whole sound adds to the mix sample for sample.
  const auto pd = decimated(chute);
  const long drop = std::lround((dropS + shift / 100.0) * static_cast<double>(perSecond));
  const long chuteLength = std::min(static_cast<long>(pd.size()), perSecond);
  const auto [chuteAt, chuteFit] = bestOffset(md, pd, drop - 8 * perSecond, drop + 3 * perSecond, chuteLength);
  std::cout << "parachute at " << static_cast<double>(chuteAt) / perSecond << " s (gift seen in the house at about "
            << static_cast<double>(drop) / perSecond << " s), fit " << chuteFit << "\n";
  if (chuteFit < 0.4) failures += fail("the parachute is not heard at the drop");
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "find") return find(Tree::read(args[1]), args[2]);
  if (args.size() == 4 && args[0] == "within") return within(Tree::read(args[1]), args[2], args[3]);
  if (args.size() == 4 && args[0] == "inside") return inside(Tree::read(args[1]), args[2], args[3]);
  if (args.size() == 2 && args[0] == "scene") {
    const auto tree = Tree::read(args[1]);
    if (tree.root.is_null()) return fail("no display tree");
    std::cout << tree.root.value("scene", "") << "\n";
    return 0;
  }
  if (args.size() == 8 && args[0] == "differs") {
    const auto a = engine::loadPicture(args[1]), b = engine::loadPicture(args[2]);
    if (a.isEmpty() || b.isEmpty()) return fail("cannot read the shots");
    const double d = difference(a, b, std::stof(args[3]), std::stof(args[4]), std::stof(args[5]), std::stof(args[6]));
    std::cout << "difference " << d << "\n";
    return d > std::stod(args[7]) ? 0 : 1;
  }
  if (args.size() == 2 && args[0] == "night") {
    const auto shot = engine::loadPicture(args[1]);
    if (shot.isEmpty()) return fail("cannot read " + args[1]);
    return night(shot);
  }
  if (args.size() == 6 && args[0] == "audio")
    return checkAudio(args[1], args[2], std::stod(args[3]), std::stod(args[4]), std::stod(args[5])) ? 1 : 0;
  std::cerr << "usage: see the top of e2e_song4_check.cpp\n";
  return 2;
}
