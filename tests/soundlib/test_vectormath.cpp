// Four-lane exp, sin and cos: within a unit in the last place or two of the C
// library's over the arguments the drone gives them, and where they leave a float
// not in doubt, that float is the C library's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "soundlib/VectorMath.h"

namespace {

using namespace soundlib::vmath;

// |a - b| in units in the last place of b.
double Ulps(double a, double b) {
  if (a == b) return 0.0;
  int exponent = 0;
  std::frexp(b, &exponent);
  return std::fabs(a - b) / std::ldexp(1.0, exponent - 53);
}

struct Range {
  const char* what;
  double low, high;
  bool exp;  // else sin and cos
};
void PrintTo(const Range& r, std::ostream* os) { *os << r.what; }

class VectorMathTest : public ::testing::TestWithParam<Range> {};

TEST_P(VectorMathTest, ResultsAreNearTheCLibrarysAndTheFloatsNotInDoubtAreItsOwn) {
  const Range range = GetParam();
  // A fixed seed, so every run draws the same arguments.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> argument(range.low, range.high);
  constexpr int kLanes = 400000;
  double worst = 0.0;
  int doubted = 0;
  // Each pass fills one four-lane vector, so kLanes counts lanes: 400000 lanes make 100000 calls.
  for (int at = 0; at < kLanes; at += 4) {
    D4 x;
    for (int j = 0; j < 4; ++j) x[j] = argument(random);
    D4 results[2];
    double expected[2][4];
    int count = 1;
    // Exp takes no doubt mask, so for exp only MayRoundOtherwise marks lanes; the zeroing keeps
    // unmarked lanes at zero.
    L4 doubtful = {};
    if (range.exp) {
      Exp(x, results[0]);
      for (int j = 0; j < 4; ++j) expected[0][j] = std::exp(x[j]);
    } else {
      SinCos(x, results[0], results[1], doubtful);
      for (int j = 0; j < 4; ++j) expected[0][j] = std::sin(x[j]), expected[1][j] = std::cos(x[j]);
      count = 2;
    }
    // Sin and cos results are each checked against the float margin, so a lane near a float
    // boundary in either one is left out.
    for (int r = 0; r < count; ++r) MayRoundOtherwise(results[r], kFloatMargin, doubtful);
    for (int j = 0; j < 4; ++j) {
      doubted += doubtful[j] != 0;
      for (int r = 0; r < count; ++r) {
        // Only lanes not in doubt are held to the C library's float exactly; their error in ulps
        // also feeds the worst case.
        if (doubtful[j] == 0) {
          worst = std::max(worst, Ulps(results[r][j], expected[r][j]));
          ASSERT_EQ(static_cast<float>(results[r][j]), static_cast<float>(expected[r][j])) << x[j];
        }
      }
    }
  }
  EXPECT_LE(worst, 2.0);
  // 400000 / 10000 allows fewer than 40 doubtful lanes per range.
  EXPECT_LT(doubted, kLanes / 10000) << "lanes left to the C library";
}

INSTANTIATE_TEST_SUITE_P(Arguments, VectorMathTest,
                         ::testing::Values(Range{"exp of the jawari band's gain", -41.5, 0.0, true},
                                           Range{"sin and cos of a partial's phase", -3.2, 9.5, false},
                                           Range{"sin and cos of a partial's step", 0.0, 1.75, false}));

TEST(VectorMathTest, SinAndCosBeyondTenTurnsOrNearAQuarterTurnAreInDoubt) {
  D4 s, c;
  L4 doubtful;
  // Ten turns is 20π, about 62.8, so 100 and -70 lie beyond it; 1.0 is in range and far from a
  // quarter turn.
  SinCos(D4{100.0, -70.0, 3.0 * M_PI / 2.0, 1.0}, s, c, doubtful);
  EXPECT_NE(doubtful[0], 0);
  EXPECT_NE(doubtful[1], 0);
  EXPECT_NE(doubtful[2], 0) << "cos of three quarter turns is near 0";
  EXPECT_EQ(doubtful[3], 0);
}

TEST(VectorMathTest, AValueNearTheMidpointBetweenTwoFloatsOrOutsideTheirRangeIsInDoubt) {
  // Floats just above 1 are 2^-23 apart, so 1 + 2^-24 lies halfway between two of them.
  const double midpoint = 1.0 + 0x1p-24;  // between 1 and the float above it
  // One double ulp at 1; the cases place the margin between 200 and 300 of these from the
  // midpoint.
  const double ulp = 0x1p-52;
  const struct {
    double value;
    bool doubtful;
  } cases[] = {{1.0, false},
               {midpoint, true},
               {-midpoint, true},
               {midpoint + 200 * ulp, true},
               {midpoint - 200 * ulp, true},
               {midpoint + 300 * ulp, false},
               {midpoint - 300 * ulp, false},
               {0.0, false},
               {1e-40, true},
               {1e39, true},
               {0.3, false}};
  for (const auto& c : cases) {
    L4 doubtful = {};
    // The same value goes into all four lanes, and only lane 0 is checked.
    MayRoundOtherwise(D4{c.value, c.value, c.value, c.value}, kFloatMargin, doubtful);
    EXPECT_EQ(doubtful[0] != 0, c.doubtful) << c.value;
  }
}

}  // namespace
