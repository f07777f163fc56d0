#include "engine/pagecurl/fold.hpp"

#include <cmath>

namespace engine::pagecurl {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Each quarter turn of the roll is drawn as this many straight strips: enough for a smooth
// shading ramp, few enough to stay cheap.
constexpr int kStripsPerQuarter = 6;

// The paper's light. The front dims as it turns away into the roll; the back is darkest at the
// roll's outer rim (it faces sideways there), brighter on top of the roll, and the flat flap
// brightens to full light over a band beside the fold.
constexpr float kFrontRollDarkest = 0.75f;
constexpr float kBackRimLight = 0.62f;
constexpr float kBackTopLight = 0.84f;
constexpr float kCreaseLight = 0.68f;    // the back right at a sharp (flat) fold
constexpr float kFlapShadeBand = 0.18f;  // as a fraction of the page's shorter side

// The shadow beyond the fold: opacity at the fold, falling off smoothly over a few bands.
constexpr float kShadowOpacity = 0.45f;
constexpr int kShadowBands = 4;

using Polygon = std::vector<PieceVertex>;

PieceVertex mix(const PieceVertex& a, const PieceVertex& b, float t) {
  return {
      {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
      {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t},
      a.tone + (b.tone - a.tone) * t};
}

// Keeps the part of a convex polygon where value(vertex) >= 0, interpolating every attribute.
template <class Value>
Polygon keepWhere(const Polygon& in, Value value) {
  Polygon out;
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PieceVertex& a = in[i];
    const PieceVertex& b = in[(i + 1) % n];
    float va = value(a), vb = value(b);
    if (va >= 0) out.push_back(a);
    if ((va > 0 && vb < 0) || (va < 0 && vb > 0)) out.push_back(mix(a, b, va / (va - vb)));
  }
  if (out.size() < 3) out.clear();
  return out;
}

// The fold line in page coordinates: a point on it and the normal towards the lifted side.
struct Line {
  Point origin;
  Point normal;
  float distance(Point p) const { return (p.x - origin.x) * normal.x + (p.y - origin.y) * normal.y; }
};

class Layout {
 public:
  Layout(const FoldOptions& o, const Line& line)
      : w_(o.width), h_(o.height), radius_(o.curlRadius), line_(line) {}

  // The page points whose distance beyond the fold lies in [from, to].
  Polygon band(float from, float to) const {
    Polygon page = {{{0, 0}, {0, 0}, 1}, {{w_, 0}, {1, 0}, 1}, {{w_, h_}, {1, 1}, 1}, {{0, h_}, {0, 1}, 1}};
    Polygon p = keepWhere(page, [&](const PieceVertex& v) { return line_.distance(v.position) - from; });
    return keepWhere(p, [&](const PieceVertex& v) { return to - line_.distance(v.position); });
  }

  // Moves each page point to where it shows once the page is rolled and folded: a point `s`
  // beyond the line, measured along the paper, lies at `shownAt(s)` beyond it seen from above.
  template <class ShownAt, class Tone>
  Piece place(Polygon polygon, ShownAt shownAt, Tone tone) const {
    for (PieceVertex& v : polygon) {
      float s = line_.distance(v.position);
      float shift = s - shownAt(s);
      v.position = {v.position.x - shift * line_.normal.x, v.position.y - shift * line_.normal.y};
      v.tone = tone(s);
    }
    return {insidePage(std::move(polygon))};
  }

  Polygon insidePage(Polygon p) const {
    p = keepWhere(p, [](const PieceVertex& v) { return v.position.x; });
    p = keepWhere(p, [&](const PieceVertex& v) { return w_ - v.position.x; });
    p = keepWhere(p, [](const PieceVertex& v) { return v.position.y; });
    return keepWhere(p, [&](const PieceVertex& v) { return h_ - v.position.y; });
  }

  float radius() const { return radius_; }
  float shorterSide() const { return std::fmin(w_, h_); }

 private:
  float w_, h_, radius_;
  Line line_;
};

void addIfVisible(std::vector<Piece>& pieces, Piece piece) {
  if (pieceArea(piece) > 1e-6f) pieces.push_back(std::move(piece));
}

bool isFinite(const FoldOptions& o) {
  for (float f : {o.width, o.height, o.fold.edgeX, o.fold.edgeY, o.fold.angle, o.curlRadius, o.shadowWidth})
    if (!std::isfinite(f)) return false;
  return true;
}

}  // namespace

float pieceArea(const Piece& piece) {
  const auto& p = piece.outline;
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i].position;
    const Point& b = p[(i + 1) % p.size()].position;
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

FoldLayout layoutFold(const FoldOptions& options) {
  FoldLayout out;
  if (!isFinite(options) || options.width <= 0 || options.height <= 0) return out;
  FoldOptions o = options;
  o.curlRadius = std::fmax(0.0f, o.curlRadius);
  o.shadowWidth = std::fmax(0.0f, o.shadowWidth);

  // Angles are taken modulo a turn first so that huge values keep their precision in sin/cos.
  float radians = std::fmod(o.fold.angle, 360.0f) * kPi / 180;
  Line line{{o.fold.edgeX * o.width, o.fold.edgeY * o.height}, {std::cos(radians), std::sin(radians)}};
  Layout page(o, line);
  const float r = o.curlRadius;
  const float quarter = kPi * r / 2;  // paper used by a quarter turn of the roll

  auto flat = [](float s) { return s; };
  auto lit = [](float) { return 1.0f; };
  addIfVisible(out.front, page.place(page.band(-INFINITY, 0), flat, lit));

  if (r > 0) {
    auto rolled = [r](float s) { return r * std::sin(s / r); };
    auto frontTone = [r](float s) { return 1 - (1 - kFrontRollDarkest) * std::sin(s / r); };
    auto backTone = [r](float s) {
      return kBackRimLight + (kBackTopLight - kBackRimLight) * -std::cos(s / r);
    };
    for (int i = 0; i < kStripsPerQuarter; ++i) {
      float s0 = quarter * i / kStripsPerQuarter, s1 = quarter * (i + 1) / kStripsPerQuarter;
      addIfVisible(out.front, page.place(page.band(s0, s1), rolled, frontTone));
    }
    for (int i = 0; i < kStripsPerQuarter; ++i) {
      float s0 = quarter * (1 + float(i) / kStripsPerQuarter),
            s1 = quarter * (1 + float(i + 1) / kStripsPerQuarter);
      addIfVisible(out.back, page.place(page.band(s0, s1), rolled, backTone));
    }
  }

  // The flat flap: beyond the roll the paper runs back over the page, mirrored about the fold.
  const float flapStart = 2 * quarter;
  const float shadeBand = kFlapShadeBand * page.shorterSide();
  const float creaseLight = r > 0 ? kBackTopLight : kCreaseLight;
  auto folded = [flapStart](float s) { return flapStart - s; };
  auto flapTone = [&](float s) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (s - flapStart) / shadeBand));
    return creaseLight + (1 - creaseLight) * t;
  };
  addIfVisible(out.back, page.place(page.band(flapStart, flapStart + shadeBand), folded, flapTone));
  addIfVisible(out.back, page.place(page.band(flapStart + shadeBand, INFINITY), folded, lit));

  // The shadow falls on what the page uncovered, from the outer edge of the roll onwards.
  if (o.shadowWidth > 0) {
    const float edge = r;
    auto opacity = [&](float s) {
      float t = std::fmin(1.0f, std::fmax(0.0f, (s - edge) / o.shadowWidth));
      return kShadowOpacity * (1 - t) * (1 - t);
    };
    for (int i = 0; i < kShadowBands; ++i) {
      float s0 = edge + o.shadowWidth * i / kShadowBands, s1 = edge + o.shadowWidth * (i + 1) / kShadowBands;
      addIfVisible(out.shadow, page.place(page.band(s0, s1), flat, opacity));
    }
  }
  return out;
}

}  // namespace engine::pagecurl
