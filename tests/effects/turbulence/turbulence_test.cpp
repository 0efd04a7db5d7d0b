// Simplex noise against a second implementation written here from the noise's definition, its
// tables, and the two turbulence passes on a small set of particles.
#include "effects/turbulence/turbulence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "effects/core/calculation_work_item.h"
#include "effects/turbulence/simplex_noise.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

using engine::Vector3;

// Zero and negative whole numbers go one lower than a true floor: 0 gives -1 and -1 gives -2.
// SimplexNoise::FastFloor has the same rule, and the two must agree or whole-number inputs would
// fall in different cells.
int Floor(double x) { return x > 0 ? static_cast<int>(x) : static_cast<int>(x) - 1; }

// The noise written a second way: corners ordered by the rank of each coordinate, one loop over
// the corners and the dimensions. `offsets` holds each corner's skew offset.
template <std::size_t D>
double Reference(const std::array<double, D>& p, double F, const std::array<double, D + 1>& offsets,
                 double scale) {
  double sum = 0;
  for (std::size_t d = 0; d < D; ++d) sum += p[d];
  const double s = sum * F;
  std::array<int, D> cell{};
  int cellSum = 0;
  // Each coordinate's cell is stored and added to the sum in one expression. The sum is needed
  // next to undo the skew.
  for (std::size_t d = 0; d < D; ++d) cellSum += cell[d] = Floor(p[d] + s);
  // The first corner's offset equals the unskew factor, so offsets[1] serves as both.
  const double t = cellSum * offsets[1];
  std::array<double, D> d0{};
  std::array<std::size_t, D> rank{};
  for (std::size_t d = 0; d < D; ++d) d0[d] = p[d] - (cell[d] - t);
  // A coordinate's rank is the number of others it exceeds: (0.3, 0.1, 0.2) gives ranks 2, 0, 1.
  // In 3-D a tie goes to the earlier axis, so the ranks are always distinct there; in 4-D a tie
  // counts for neither.
  for (std::size_t d = 0; d < D; ++d)
    for (std::size_t e = 0; e < D; ++e)
      if (e != d && (d0[d] > d0[e] || (D == 3 && d0[d] == d0[e] && d < e))) ++rank[d];
  const auto& perm = SimplexNoise::perm;
  double total = 0;
  for (std::size_t corner = 0; corner <= D; ++corner) {
    std::array<int, D> step{};
    double r = corner == 0 ? 0.5 : 0.6;
    std::array<double, D> at{};
    for (std::size_t d = 0; d < D; ++d) {
      // Each corner steps along one axis more than the last, largest coordinate first. With ranks
      // 2, 0, 1 the corners after the origin are (1,0,0), (1,0,1) and (1,1,1).
      step[d] = corner > 0 && rank[d] >= D - corner ? 1 : 0;
      at[d] = d0[d] - step[d] + offsets[corner];
      r -= at[d] * at[d];
    }
    int hash = 0;
    // The hash is chained from the last axis to the first. Masking with 255 also brings negative
    // cells into range, as -1 becomes 255. The largest index is 255 + 1 + 255 = 511, which is why
    // perm holds its table twice.
    for (std::size_t d = D; d-- > 0;) hash = perm[static_cast<std::size_t>((cell[d] & 255) + step[d] + hash)];
    // A corner out of reach must be skipped, because the fourth power below would turn a negative
    // r into a positive contribution.
    if (r < 0) continue;
    double dot = 0;
    for (std::size_t d = 0; d < D; ++d) {
      const int g = D == 3 ? SimplexNoise::grad3[static_cast<std::size_t>(hash % 12)][d]
                           : SimplexNoise::grad4[static_cast<std::size_t>(hash % 32)][d];
      dot += g * at[d];
    }
    total += r * r * r * r * dot;
  }
  return scale * total;
}

TEST(SimplexNoise, MatchesASecondImplementationAtAThousandPoints) {
  // The fixed seed repeats the same points on each run, so a failure can be reproduced. The range
  // covers cells on both sides of zero.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-40.0, 40.0);
  const SimplexNoise noise;
  // The offset of corner n is n times this factor, so the last 3-D corner has 3/6 = 0.5.
  const double G3 = 0.16666666666666666;
  const double G4 = 0.13819659948349;
  for (int n = 0; n < 1000; ++n) {
    // Separate declarators are evaluated in order, which fixes which draw becomes which
    // coordinate. Drawing inside the call's argument list would leave that order unspecified.
    const double x = coordinate(random), y = coordinate(random), z = coordinate(random),
                 w = coordinate(random);
    EXPECT_NEAR(noise.Noise3(x, y, z),
                Reference<3>({x, y, z}, 0.3333333333333333, {0, G3, 2 * G3, 0.5}, 32.0), 1e-12)
        << x << ", " << y << ", " << z;
    EXPECT_NEAR(noise.Noise4(x, y, z, w),
                Reference<4>({x, y, z, w}, 0.30901700258255005,
                             {0, G4, 0.27639319896698, 0.41458979845047, 0.55278639793396}, 27.0),
                1e-12)
        << x << ", " << y << ", " << z << ", " << w;
  }
  // Whole-number inputs, where the floor of 0 and of negative whole numbers matters.
  for (const double v : {0.0, -1.0, -2.0, 1.0, 3.0})
    EXPECT_NEAR(noise.Noise3(v, 0, -v),
                Reference<3>({v, 0, -v}, 0.3333333333333333, {0, G3, 2 * G3, 0.5}, 32.0), 1e-12);
}

TEST(SimplexNoise, FloorAndTables) {
  const std::pair<double, int> floors[] = {{2.7, 2}, {-2.7, -3}, {0.0, -1}, {-1.0, -2}, {1.0, 1}, {-2.0, -3}};
  for (const auto& [x, expected] : floors) EXPECT_EQ(SimplexNoise::FastFloor(x), expected) << x;

  EXPECT_EQ(SimplexNoise::simplexOrder[0], (SimplexNoise::Int4{0, 1, 2, 3}));
  EXPECT_EQ(SimplexNoise::simplexOrder[63], (SimplexNoise::Int4{3, 2, 1, 0}));
  EXPECT_EQ(SimplexNoise::simplexOrder[2], (SimplexNoise::Int4{0, 0, 0, 0}));
  // Four coordinates can be ordered in 4! = 24 ways, so exactly 24 entries are permutations of 0
  // to 3. The rest stand for comparison results that can't occur together and must be all zeros.
  int valid = 0;
  for (const auto& entry : SimplexNoise::simplexOrder) {
    auto sorted = entry;
    std::sort(sorted.begin(), sorted.end());
    if (sorted == SimplexNoise::Int4{0, 1, 2, 3})
      ++valid;
    else
      EXPECT_EQ(entry, (SimplexNoise::Int4{0, 0, 0, 0}));
  }
  EXPECT_EQ(valid, 24);

  // 256 distinct values between 0 and 255 mean that each byte value is present. The second half of
  // perm repeats the first, so the sums used as indices need no further wrapping.
  const std::set<int> values(SimplexNoise::permutation.begin(), SimplexNoise::permutation.end());
  EXPECT_EQ(values.size(), 256u);
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), 255);
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(SimplexNoise::perm[i], SimplexNoise::perm[i + 256]);
  for (const auto& g : SimplexNoise::grad4) EXPECT_EQ(std::count(g.begin(), g.end(), 0), 1);
  EXPECT_EQ(std::set<SimplexNoise::Int4>(SimplexNoise::grad4.begin(), SimplexNoise::grad4.end()).size(), 32u);
}

// Beyond the range of an int the lattice still repeats: 3-D noise repeats every 768 units along
// each axis (its skewed cell moves by whole multiples of 256), and 3 * 2^30 is 2^22 such periods.
TEST(SimplexNoise, FarPointsWrapOnTheLatticeAndNonFinitePointsHaveNone) {
  const SimplexNoise noise;
  constexpr double kFar = 3.0 * 1073741824.0;
  for (const double x : {0.3, -5.2, 17.75})
    for (const double far : {kFar, -kFar, 4 * kFar}) {
      // The tolerance is far wider than 1e-12 because the sum itself is rounded: near 3.2e9
      // neighbouring doubles are about 5e-7 apart, so the fraction of x is slightly off before the
      // noise sees it.
      EXPECT_NEAR(noise.Noise3(x + far, 0.7, 1.1), noise.Noise3(x, 0.7, 1.1), 1e-4) << x << " + " << far;
      EXPECT_NEAR(noise.Noise3(0.7, x + far, 1.1), noise.Noise3(0.7, x, 1.1), 1e-4) << x << " + " << far;
    }
  // At these sizes little or nothing is left of the fraction, so only the bound is checked. A NaN
  // result would fail it too.
  for (const double far : {1e15, -3e38, 3e38})
    for (const double value : {noise.Noise3(far, 0.5, -far), noise.Noise4(far, 0.5, -far, far)})
      EXPECT_LE(std::abs(value), 1.0) << far;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (const double bad : {kNaN, kInf, -kInf}) {
    EXPECT_EQ(noise.Noise3(bad, 0.5, 0.5), 0.0) << bad;
    EXPECT_EQ(noise.Noise4(0.5, 0.5, 0.5, bad), 0.0) << bad;
  }
}

// Four particles: 0 alive, 1 not reborn, 2 alive, 3 alive with the y axis locked for the pass.
struct TurbulenceFixture {
  ParticleArrays arrays;
  CalculationWorkItem work;
  TurbulenceWorkItem item;

  // Kind 1 is the simplex pass and kind 2 the Perlin pass. The item keeps a pointer to this
  // fixture's own work, so a copied fixture would still point into the one it came from.
  explicit TurbulenceFixture(int kind) {
    arrays.rebirth = {1, 0, 1, 1};
    arrays.position = {{0.3f, 0.7f, 0.1f}, {1, 1, 1}, {2.2f, -0.4f, 5.1f}, {-3.3f, 1.9f, 0.6f}};
    arrays.velocity.assign(4, Vector3::zero);
    // With a lifetime of 1 these values are also the fraction of life passed. Particle 0 is at
    // exactly 0, which the curve test relies on.
    arrays.life = {0.0f, 0.5f, 0.5f, 0.9f};
    work.settings.turbulenceKind = kind;
    work.settings.particleCount = 4;
    work.settings.lifetime = 1;
    work.step = 0.02f;
    work.engineTime = 3;
    item.workItem = &work;
  }
  std::vector<Vector3> Run() {
    // Clearing first makes the result the push of a single pass. The vector is returned by value,
    // so an earlier result survives later runs and can be compared with them.
    arrays.velocity.assign(4, Vector3::zero);
    ApplyTurbulence(item, arrays, 4);
    return arrays.velocity;
  }
};

TEST(Turbulence, PassesPushOnlyLivingParticlesOnUnlockedAxes) {
  for (const int kind : {1, 2}) {
    TurbulenceFixture f(kind);
    auto v = f.Run();
    EXPECT_EQ(v[1], Vector3::zero) << kind;
    EXPECT_NE(v[0], Vector3::zero) << kind;
    // Settings build up within one round: the y lock stays on for the curve check below, so
    // particle 2's push there has to come from x or z.
    f.work.settings.velocityAxisLock.y = true;
    v = f.Run();
    for (const auto& velocity : v) EXPECT_EQ(velocity.y, 0.0f) << kind;
    // A curve rising from 0 over the age gives a newborn particle nothing.
    f.work.settings.applyTurbulenceCurve = true;
    f.work.settings.turbulenceCurve =
        std::make_shared<engine::AnimationCurve>(std::initializer_list<engine::Keyframe>{{0, 0}, {1, 1}});
    v = f.Run();
    EXPECT_EQ(v[0], Vector3::zero) << kind;
    EXPECT_NE(v[2], Vector3::zero) << kind;
  }
}

TEST(Turbulence, SimplexUsesTheClockOnlyWithATimeScale) {
  TurbulenceFixture f(1);
  f.work.settings.turbulenceTimeScale = 0;
  const auto still = f.Run();
  f.work.engineTime = 7.5f;
  // Exact equality is intended: with a time scale of 0 the clock must not enter the calculation at
  // all. The same change of clock must show once the scale is 1.
  EXPECT_EQ(f.Run(), still);
  f.work.settings.turbulenceTimeScale = 1;
  const auto moving = f.Run();
  f.work.engineTime = 3;
  EXPECT_NE(f.Run(), moving);
  // The push is the 3-D noise at (position + (1, 2, 3)) times strength, step and factor.
  const SimplexNoise noise;
  // Position and offset are added as floats and only then widened. Adding them as doubles would
  // sample a slightly different point.
  const Vector3 p = f.arrays.position[0];
  EXPECT_FLOAT_EQ(still[0].x,
                  static_cast<float>(noise.Noise3(static_cast<double>(p.x + 1), static_cast<double>(p.y + 2),
                                                  static_cast<double>(p.z + 3))) *
                      10.0f * 0.02f);
}

// Each axis samples the noise at its own argument order (simplex) or its own position component
// (Perlin), with the clock and without; a swapped order or axis changes the push.
TEST(Turbulence, EachAxisSamplesItsOwnArgumentsOfTheNoise) {
  const SimplexNoise noise;
  const float k = 10.0f * 0.02f;  // strength x step
  for (const float timeScale : {0.0f, 1.0f}) {
    TurbulenceFixture f(1);
    f.work.settings.turbulenceTimeScale = timeScale;
    const Vector3 v = f.Run()[2];
    // Particle 2 gives the distinct arguments 3.2, 1.6 and 8.1, so a swapped pair can't pass
    // unnoticed.
    const Vector3 p = f.arrays.position[2];
    const auto a = static_cast<double>(p.x + 1), b = static_cast<double>(p.y + 2),
               c = static_cast<double>(p.z + 3), tau = 3.0 * static_cast<double>(timeScale);
    // A positive time scale switches to the 4-D noise, with the scaled clock as fourth coordinate:
    // 3 x 1 = 3 here. At 0 the 3-D noise is used.
    const auto sample = [&](double u, double w, double x) {
      return static_cast<float>(timeScale > 0 ? noise.Noise4(u, w, x, tau) : noise.Noise3(u, w, x)) * k;
    };
    EXPECT_FLOAT_EQ(v.x, sample(a, b, c)) << timeScale;
    EXPECT_FLOAT_EQ(v.y, sample(b, a, c)) << timeScale;
    EXPECT_FLOAT_EQ(v.z, sample(c, a, b)) << timeScale;
  }
  TurbulenceFixture f(2);
  f.work.settings.turbulenceScale = 0.5f;
  const Vector3 v = f.Run()[2];
  const Vector3 p = f.arrays.position[2];
  // Perlin noise lies around 0.5, so subtracting that lets the push go either way. The clock is
  // the first coordinate and a scaled position component the second. The components are crossed
  // over: x is pushed by z, y by x and z by y.
  const auto perlin = [&](float at) { return (engine::Mathf::PerlinNoise(3.0f, at * 0.5f) - 0.5f) * k; };
  EXPECT_FLOAT_EQ(v.x, perlin(p.z));
  EXPECT_FLOAT_EQ(v.y, perlin(p.x));
  EXPECT_FLOAT_EQ(v.z, perlin(p.y));
}

TEST(Turbulence, SimplexWithANaNScaleLeavesTheVelocities) {
  TurbulenceFixture f(1);
  f.work.settings.turbulenceScale = std::numeric_limits<float>::quiet_NaN();
  // A NaN added to a velocity would never leave it, so the push has to be exactly zero, in line
  // with the noise returning 0 for a point that isn't finite.
  for (const auto& v : f.Run()) EXPECT_EQ(v, Vector3::zero);
}

TEST(Turbulence, PerlinPushStaysWithinHalfTheStrengthTimesTheStep) {
  TurbulenceFixture f(2);
  for (int frame = 0; frame < 200; ++frame) {
    f.work.engineTime = static_cast<float>(frame) * 0.37f;
    // The bound is strength x step x 0.5 = 10 x 0.02 x 0.5 = 0.1, with a little room for float
    // rounding. The clock runs from 0 to about 73.6, so many places along the noise are tried.
    for (const auto& v : f.Run())
      for (const float c : {v.x, v.y, v.z}) EXPECT_LE(std::abs(c), 0.1f + 1e-6f);
  }
}

}  // namespace
}  // namespace effects
