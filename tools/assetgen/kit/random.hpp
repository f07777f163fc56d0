#pragma once
// Rng: a small seeded random source whose numbers are the same on every machine and library
// (std::uniform_*_distribution is not). Seed each recipe with a fixed number.
//
//   Rng rng(42);  int i = rng.between(1, 6);  double d = rng.real(0.5, 1.5);

#include <cstdint>

namespace assetgen::kit {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  /// Next raw 64-bit value (splitmix64).
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// A real number in [lo, hi).
  double real(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53; }
  /// A whole number in [lo, hi], both included.
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen::kit
