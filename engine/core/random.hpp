#pragma once
// Uniform random whole numbers with an injectable source, so tests can fix every choice.

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

/// Draws uniform whole numbers. Event thread only.
class Random {
 public:
  /// A source gives a whole number from lo to hi, both included.
  using Source = std::function<int(int lo, int hi)>;

  /// Seeded generator; the same seed gives the same sequence.
  explicit Random(std::uint64_t seed = 1);

  /// A whole number from 1 to n (n >= 1; n < 1 gives 1).
  int operator()(int n) { return n < 1 ? 1 : between(1, n); }
  /// A whole number from m to n, both included (swapped when m > n).
  int operator()(int m, int n) { return between(m, n); }
  /// Same as the two-argument call.
  int between(int m, int n);
  /// A real number in [0, 1).
  double unit();

  /// Replaces the generator (tests script their choices); an empty source restores the seeded one.
  void setSource(Source source) { source_ = std::move(source); }
  /// Reseeds the built-in generator.
  void seed(std::uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
  Source source_;
};

}  // namespace engine
