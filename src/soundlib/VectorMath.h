// VectorMath: exp, sin and cos of four doubles at once (fdlibm's reductions and
// polynomials), within one unit in the last place of the true value, as the C
// library's are; and the test whether a double and every value within a margin
// of units in its last place round to the same float. A pass that keeps only
// floats of such results computes them four at a time and takes the C library's
// scalar function only for the lanes the test leaves in doubt (about one in a
// million): its floats are then the C library's, bit for bit.
//
// Functions of four lanes take and give references, inlined into their callers
// (VELMORA_WIDE functions among them), so that no 32-byte vector crosses a call.
#pragma once

#include <cstdint>

namespace soundlib::vmath {

using D4 = double __attribute__((vector_size(32)));
using L4 = int64_t __attribute__((vector_size(32)));
using F4 = float __attribute__((vector_size(16)));

#define VELMORA_VMATH static inline __attribute__((always_inline))

// Adding this and taking it away again rounds a double below 2^51 to an integer,
// which the sum's low bits then hold.
inline constexpr double kRoundShift = 0x1.8p52;
inline constexpr int64_t kRoundShiftBits = 0x4338000000000000;

// exp(x) for x in [-700, 0].
VELMORA_VMATH void Exp(const D4& x, D4& result) {
  constexpr double kInvLn2 = 1.44269504088896338700e+00;
  constexpr double kLn2Hi = 6.93147180369123816490e-01;
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                   P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                   P5 = 4.13813679705723846039e-08;
  const D4 shifted = x * kInvLn2 + kRoundShift;
  const D4 k = shifted - kRoundShift;
  const L4 power = (L4)shifted - kRoundShiftBits;
  const D4 hi = x - k * kLn2Hi;
  const D4 lo = k * kLn2Lo;
  const D4 r = hi - lo;
  const D4 t = r * r;
  const D4 c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  const D4 y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  result = y * (D4)((power + 1023) << 52);
}

// sin and cos of r, |r| <= pi / 4.
VELMORA_VMATH void SinCosKernel(const D4& r, D4& s, D4& c) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const D4 z = r * r;
  const D4 v = z * r;
  s = r + v * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
  const D4 w = 1.0 - 0.5 * z;
  c = w + (((1.0 - w) - 0.5 * z) + z * (z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))))));
}

// sin and cos of x. Lanes set in doubtful are those the bound does not hold for:
// |x| of 64 or more (ten turns), and a reduced argument so near a multiple of
// pi / 2 that its rounding weighs.
VELMORA_VMATH void SinCos(const D4& x, D4& s, D4& c, L4& doubtful) {
  constexpr double kInvHalfPi = 6.36619772367581382433e-01;
  constexpr double kHalfPi1 = 1.57079632673412561417e+00;   // the first 33 bits of pi / 2
  constexpr double kHalfPi1t = 6.07710050650619224932e-11;  // pi / 2 less them
  const D4 shifted = x * kInvHalfPi + kRoundShift;
  const D4 q = shifted - kRoundShift;
  const L4 quadrant = ((L4)shifted - kRoundShiftBits) & 3;
  const D4 r = (x - q * kHalfPi1) - q * kHalfPi1t;
  doubtful = ((r < 0x1p-20) & (r > -0x1p-20)) | ~((x < 64.0) & (x > -64.0));
  D4 ks, kc;
  SinCosKernel(r, ks, kc);
  const L4 odd = (quadrant & 1) != 0;
  const D4 sine = odd ? kc : ks;
  const D4 cosine = odd ? ks : kc;
  s = quadrant >= 2 ? -sine : sine;
  c = ((quadrant == 1) | (quadrant == 2)) ? -cosine : cosine;
}

// Sets the lanes of doubtful whose value v may not round to the same float as
// every double within `margin` units in v's last place: those near the midpoint
// between two floats, and those outside the floats' normal range but for 0.
VELMORA_VMATH void MayRoundOtherwise(const D4& v, int64_t margin, L4& doubtful) {
  constexpr int64_t kMidpoint = int64_t{1} << 28;  // of the 29 bits a float drops
  const L4 bits = (L4)v & 0x7fffffffffffffff;
  const L4 dropped = bits & (2 * kMidpoint - 1);
  const L4 clear = (dropped > kMidpoint + margin) | (dropped < kMidpoint - margin);
  const L4 normal = (bits >= 0x3870000000000000) & (bits < 0x47e0000000000000);  // 2^-120 to 2^127
  doubtful |= ~((clear & normal) | (bits == 0));
}

// The margin for results within a few units of the C library's, carried through
// a few more operations: far more than they can stray, far less than 2^28.
inline constexpr int64_t kFloatMargin = 256;

VELMORA_VMATH bool Any(const L4& lanes) { return (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0; }

#undef VELMORA_VMATH

}  // namespace soundlib::vmath
