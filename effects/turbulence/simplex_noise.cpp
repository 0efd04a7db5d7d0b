/*
 * Computes smooth pseudo-random values at 3-D and 4-D points by summing contributions from the
 * corners of the simplex around the point. Noise3 and Noise4 skew the point to find its cell,
 * unskew the cell to get offsets, and rank the offsets to choose the corners. Each corner is
 * hashed through perm to a gradient, which Corner3 or Corner4 weights by distance. The tables are
 * built from one another in order of definition.
 */
#include "effects/turbulence/simplex_noise.h"

#include <cmath>

#include "platform/math/noise_permutation.h"

namespace effects {
namespace {

// The 32 vectors with one component 0 and the other three +1 or -1, grouped by the zero's axis.
std::array<SimplexNoise::Int4, 32> BuildGrad4() {
  std::array<SimplexNoise::Int4, 32> g{};
  int n = 0;
  for (int zero = 0; zero < 4; ++zero)
    for (int signs = 0; signs < 8; ++signs) {
      // The first axis other than the zero takes the highest sign bit, so the last flips fastest:
      // zero 1 with signs 5 (binary 101) is entry 13, {-1, 0, 1, -1}.
      int bit = 2;
      for (int axis = 0; axis < 4; ++axis) {
        if (axis == zero) continue;
        g[static_cast<std::size_t>(n)][static_cast<std::size_t>(axis)] = (signs >> bit & 1) ? -1 : 1;
        --bit;
      }
      ++n;
    }
  return g;
}

std::array<int, 512> BuildPerm() {
  // Two copies of the 256 entries end to end, so a sum such as 255 + 1 + 255 = 511 can index the
  // table without being wrapped first.
  std::array<int, 512> p{};
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = SimplexNoise::permutation[i & 255];
  return p;
}

// Code bits: 32 x>y, 16 x>z, 8 y>z, 4 x>w, 2 y>w, 1 z>w. A code no four numbers can produce (the
// ranks are not 0..3 each once) holds zeros.
std::array<SimplexNoise::Int4, 64> BuildSimplexOrder() {
  std::array<SimplexNoise::Int4, 64> order{};
  for (int c = 0; c < 64; ++c) {
    const int xy = c >> 5 & 1, xz = c >> 4 & 1, yz = c >> 3 & 1, xw = c >> 2 & 1, yw = c >> 1 & 1, zw = c & 1;
    // Each axis counts the comparisons it wins, and a tie goes to the later axis: code 0 gives {0,
    // 1, 2, 3}. Code 40 claims x>y and y>z but not x>z; its ranks 1, 1, 1, 3 fail the test below.
    const SimplexNoise::Int4 rank{xy + xz + xw, (1 - xy) + yz + yw, (1 - xz) + (1 - yz) + zw,
                                  (1 - xw) + (1 - yw) + (1 - zw)};
    int seen = 0;
    for (const int r : rank) seen |= 1 << r;
    if (seen == 0b1111) order[static_cast<std::size_t>(c)] = rank;
  }
  return order;
}

double Corner3(double radius, const SimplexNoise::Int3& g, double x, double y, double z) {
  // The radius is set against a squared distance, and the fourth power fades the corner out
  // smoothly: radius 0.6 at offset (0.5, 0, 0) leaves 0.35, which weighs about 0.015.
  double r = radius - x * x - y * y - z * z;
  if (r < 0) return 0;
  r *= r;
  return r * r * SimplexNoise::Dot(g, x, y, z);
}

double Corner4(double radius, const SimplexNoise::Int4& g, double x, double y, double z, double w) {
  double r = radius - x * x - y * y - z * z - w * w;
  if (r < 0) return 0;
  r *= r;
  return r * r * SimplexNoise::Dot(g, x, y, z, w);
}

int P(int i) { return SimplexNoise::perm[static_cast<std::size_t>(i)]; }

}  // namespace

const std::array<SimplexNoise::Int3, 12> SimplexNoise::grad3{{{1, 1, 0},
                                                              {-1, 1, 0},
                                                              {1, -1, 0},
                                                              {-1, -1, 0},
                                                              {1, 0, 1},
                                                              {-1, 0, 1},
                                                              {1, 0, -1},
                                                              {-1, 0, -1},
                                                              {0, 1, 1},
                                                              {0, -1, 1},
                                                              {0, 1, -1},
                                                              {0, -1, -1}}};

const std::array<SimplexNoise::Int4, 32> SimplexNoise::grad4 = BuildGrad4();

const std::array<int, 256> SimplexNoise::permutation = [] {
  std::array<int, 256> p{};
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = engine::kNoisePermutation[i];
  return p;
}();

// Must stay below permutation, because BuildPerm reads that table and statics here are initialised
// from top to bottom.
const std::array<int, 512> SimplexNoise::perm = BuildPerm();
const std::array<SimplexNoise::Int4, 64> SimplexNoise::simplexOrder = BuildSimplexOrder();

double SimplexNoise::Noise3(double x, double y, double z) const {
  constexpr double F3 = 0.3333333333333333;
  constexpr double G3 = 0.16666666666666666;
  const double s = (x + y + z) * F3;
  // Tests the skewed sums, since finite inputs can still overflow when added; past this line
  // LatticeIndex never has to turn a NaN into an int.
  if (!std::isfinite(x + s) || !std::isfinite(y + s) || !std::isfinite(z + s)) return 0;
  // For the point (0, 0, 0) each cell is -1, t is -0.5 and the three offsets are 0.5.
  const double i = FastFloor(x + s), j = FastFloor(y + s), k = FastFloor(z + s);
  const double t = (i + j + k) * G3;
  const double x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t);
  int i1, j1, k1, i2, j2, k2;
  // The order of the offsets picks one of six tetrahedra: the first step follows the largest
  // offset, the second adds the middle one. Offsets (0.3, 0.1, 0.2) give (1, 0, 0), then (1, 0,
  // 1).
  if (x0 >= y0) {
    if (y0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    } else if (x0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
    } else {
      i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
    }
  } else if (y0 < z0) {
    i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
  } else if (x0 < z0) {
    i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
  } else {
    i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
  }
  // Each lattice step adds one G3 back, so the last corner, three steps away, adds 0.5.
  const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
  const double x2 = x0 - i2 + 2 * G3, y2 = y0 - j2 + 2 * G3, z2 = z0 - k2 + 2 * G3;
  const double x3 = x0 - 1 + 0.5, y3 = y0 - 1 + 0.5, z3 = z0 - 1 + 0.5;
  // Cell -1 becomes index 255; its neighbour, 256, reads the second copy in perm and so acts as
  // index 0.
  const int ii = LatticeIndex(i), jj = LatticeIndex(j), kk = LatticeIndex(k);
  const auto g = [](int n) { return grad3[static_cast<std::size_t>(n % 12)]; };
  const double n0 = Corner3(0.5, g(P(ii + P(jj + P(kk)))), x0, y0, z0);
  const double n1 = Corner3(0.6, g(P(ii + i1 + P(jj + j1 + P(kk + k1)))), x1, y1, z1);
  const double n2 = Corner3(0.6, g(P(ii + i2 + P(jj + j2 + P(kk + k2)))), x2, y2, z2);
  const double n3 = Corner3(0.6, g(P(ii + 1 + P(jj + 1 + P(kk + 1)))), x3, y3, z3);
  return 32.0 * (n0 + n1 + n2 + n3);
}

double SimplexNoise::Noise4(double x, double y, double z, double w) const {
  constexpr double F4 = 0.30901700258255005;
  constexpr double G4 = 0.13819659948349;
  const double s = (x + y + z + w) * F4;
  if (!std::isfinite(x + s) || !std::isfinite(y + s) || !std::isfinite(z + s) || !std::isfinite(w + s))
    return 0;
  const double i = FastFloor(x + s), j = FastFloor(y + s), k = FastFloor(z + s), l = FastFloor(w + s);
  const double t = (i + j + k + l) * G4;
  const double x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t), w0 = w - (l - t);
  // The bits must match those of BuildSimplexOrder. Offsets (0.4, 0.1, 0.3, 0.2) give 32 + 16 + 4
  // + 1 = 53, whose ranks are {3, 0, 2, 1}.
  const int c = (x0 > y0 ? 32 : 0) + (x0 > z0 ? 16 : 0) + (y0 > z0 ? 8 : 0) + (x0 > w0 ? 4 : 0) +
                (y0 > w0 ? 2 : 0) + (z0 > w0 ? 1 : 0);
  const Int4& r = simplexOrder[static_cast<std::size_t>(c)];
  const auto step = [&r](int axis, int rank) { return r[static_cast<std::size_t>(axis)] >= rank ? 1 : 0; };
  const int ii = LatticeIndex(i), jj = LatticeIndex(j), kk = LatticeIndex(k), ll = LatticeIndex(l);
  const auto g = [](int n) { return grad4[static_cast<std::size_t>(n % 32)]; };
  double sum = Corner4(0.5, g(P(ii + P(jj + P(kk + P(ll))))), x0, y0, z0, w0);
  constexpr double kOffsets[] = {0.13819659948349, 0.27639319896698, 0.41458979845047};
  for (int corner = 0; corner < 3; ++corner) {
    // Lowering the threshold from 3 to 1 adds one axis per corner, largest offset first: ranks {3,
    // 0, 2, 1} step to (1, 0, 0, 0), (1, 0, 1, 0) and (1, 0, 1, 1).
    const int rank = 3 - corner;
    const int a = step(0, rank), b = step(1, rank), cc = step(2, rank), d = step(3, rank);
    const double o = kOffsets[corner];
    sum += Corner4(0.6, g(P(ii + a + P(jj + b + P(kk + cc + P(ll + d))))), x0 - a + o, y0 - b + o,
                   z0 - cc + o, w0 - d + o);
  }
  constexpr double G4x4 = 0.55278639793396;
  sum += Corner4(0.6, g(P(ii + 1 + P(jj + 1 + P(kk + 1 + P(ll + 1))))), x0 - 1 + G4x4, y0 - 1 + G4x4,
                 z0 - 1 + G4x4, w0 - 1 + G4x4);
  return 27.0 * sum;
}

}  // namespace effects
