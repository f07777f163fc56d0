/*
 * Draws numbers from a seeded engine, or whole numbers from an injected source.
 */
#include "engine/core/random.hpp"

#include <utility>

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

int Random::between(int m, int n) {
  if (m > n) std::swap(m, n);
  if (source_) {
    int v = source_(m, n);
    // Clamps the source's answer: 9 for a range of 1 to 6 becomes 6.
    return v < m ? m : (v > n ? n : v);
  }
  return std::uniform_int_distribution<int>(m, n)(engine_);
}

double Random::unit() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace engine
