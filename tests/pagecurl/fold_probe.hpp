#pragma once
// What a fold layout shows at a point: the topmost piece there and the page point it shows.

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/pagecurl/fold.hpp"

namespace pagecurl_testing {

enum class Shows { nothing, front, back };

struct Probe {
  Shows shows = Shows::nothing;
  engine::Point uv{};
  float tone = 0;
};

// Barycentric weights of p in triangle abc, or nothing when p lies outside it.
inline std::optional<std::array<float, 3>> weights(engine::Point p, engine::Point a, engine::Point b,
                                                   engine::Point c) {
  float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (std::fabs(det) < 1e-9f) return std::nullopt;
  float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
  float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
  float wc = 1 - wa - wb;
  const float slack = -1e-4f;
  if (wa < slack || wb < slack || wc < slack) return std::nullopt;
  return std::array<float, 3>{wa, wb, wc};
}

// The attributes of the topmost of `pieces` covering p (the last drawn wins).
inline std::optional<Probe> topmost(const std::vector<engine::pagecurl::Piece>& pieces, engine::Point p,
                                    Shows side) {
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    const auto& o = piece->outline;
    for (std::size_t i = 1; i + 1 < o.size(); ++i) {
      auto w = weights(p, o[0].position, o[i].position, o[i + 1].position);
      if (!w) continue;
      Probe probe{side,
                  {(*w)[0] * o[0].uv.x + (*w)[1] * o[i].uv.x + (*w)[2] * o[i + 1].uv.x,
                   (*w)[0] * o[0].uv.y + (*w)[1] * o[i].uv.y + (*w)[2] * o[i + 1].uv.y},
                  (*w)[0] * o[0].tone + (*w)[1] * o[i].tone + (*w)[2] * o[i + 1].tone};
      return probe;
    }
  }
  return std::nullopt;
}

// What the page shows at p: the back lies over the front.
inline Probe probe(const engine::pagecurl::FoldLayout& layout, engine::Point p) {
  if (auto back = topmost(layout.back, p, Shows::back)) return *back;
  if (auto front = topmost(layout.front, p, Shows::front)) return *front;
  return {};
}

// The shadow's opacity at p (0 where there is none).
inline float shadowAt(const engine::pagecurl::FoldLayout& layout, engine::Point p) {
  auto s = topmost(layout.shadow, p, Shows::nothing);
  return s ? s->tone : 0;
}

inline float totalArea(const std::vector<engine::pagecurl::Piece>& pieces) {
  float sum = 0;
  for (const auto& p : pieces) sum += engine::pagecurl::pieceArea(p);
  return sum;
}

}  // namespace pagecurl_testing
