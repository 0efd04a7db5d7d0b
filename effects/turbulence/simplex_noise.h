#pragma once
// Three- and four-dimensional simplex noise over fixed integer tables. The tables are built once
// and only read afterwards, so every thread may share them. The first corner of a simplex uses a
// radius of 0.5 and the other corners 0.6, and FastFloor maps every whole number n (0 included) to
// n - 1: both shape the noise that stored effects were tuned with, so they stay. The lattice
// repeats every 256 cells, so a cell of any size is reduced to its index there before it reaches
// an int; a point that is not finite (or whose skewed coordinates overflow) has no noise: 0.

#include <array>
#include <cmath>

namespace effects {

class SimplexNoise {
 public:
  using Int3 = std::array<int, 3>;
  using Int4 = std::array<int, 4>;

  static const std::array<Int3, 12> grad3;
  static const std::array<Int4, 32> grad4;
  static const std::array<int, 256> permutation;
  static const std::array<int, 512> perm;
  // Indexed by the 6-bit comparison code of a 4-D point: each axis's rank among the four.
  static const std::array<Int4, 64> simplexOrder;

  [[nodiscard]] double Noise3(double x, double y, double z) const;
  [[nodiscard]] double Noise4(double x, double y, double z, double w) const;

  // The cell of a finite skewed coordinate, a whole number: trunc(x) when x > 0, else trunc(x) - 1.
  [[nodiscard]] static double FastFloor(double x) {
    const double truncated = std::trunc(x);
    return x > 0 ? truncated : truncated - 1;
  }
  // A cell's index in the 256-cell lattice, 0..255 (exact for any whole number).
  [[nodiscard]] static int LatticeIndex(double cell) {
    return static_cast<int>(std::fmod(cell, 256.0)) & 255;
  }
  [[nodiscard]] static double Dot(const Int3& g, double x, double y, double z) {
    return g[0] * x + g[1] * y + g[2] * z;
  }
  [[nodiscard]] static double Dot(const Int4& g, double x, double y, double z, double w) {
    return g[0] * x + g[1] * y + g[2] * z + g[3] * w;
  }
};

}  // namespace effects
