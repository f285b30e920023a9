#include "portable_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Only exactly rounded operations below: + - * / and sqrt, and floor, fabs,
// signbit and bit copies, which are exact. The series are Taylor's, long
// enough that the part left off is far below the last bit on the reduced
// ranges; the coefficients are quotients the compiler rounds to nearest.

namespace plumora::assetgen::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// pi, pi/2 and pi/4 as the nearest double and what that leaves over.
constexpr double kPi = 0x1.921fb54442d18p+1, kPiLow = 0x1.1a62633145c07p-53;
constexpr double kHalfPi = 0x1.921fb54442d18p+0, kHalfPiLow = 0x1.1a62633145c07p-54;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1, kQuarterPiLow = 0x1.1a62633145c07p-55;
// atan(1/2) the same way.
constexpr double kAtanHalf = 0x1.dac670561bb4fp-2, kAtanHalfLow = 0x1.a2b7f222f65e2p-56;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts, the first two of 33 significant bits: n times either
// is exact for n below 2^20, so x - n pi/2 keeps its precision.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// ln 2 in two parts, the first of 32 significant bits.
constexpr double kLn2Hi = 0x1.62e42ffp-1;
constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

// sin r = r - r^3/6 + r^5 (c0 + c1 r^2 + ...), |r| <= pi/4.
constexpr double kSinSeries[] = {1.0 / 120,           -1.0 / 5040,     1.0 / 362880,
                                 -1.0 / 39916800,     1.0 / 6227020800, -1.0 / 1307674368000,
                                 1.0 / 355687428096000};
// cos r = 1 - r^2/2 + r^4 (c0 + c1 r^2 + ...), |r| <= pi/4.
constexpr double kCosSeries[] = {1.0 / 24,         -1.0 / 720,           1.0 / 40320,
                                 -1.0 / 3628800,   1.0 / 479001600,      -1.0 / 87178291200,
                                 1.0 / 20922789888000, -1.0 / 6402373705728000};
// e^r - 1 = r (c0 + c1 r + ...), |r| <= ln(2)/2.
constexpr double kExpSeries[] = {1.0,          1.0 / 2,        1.0 / 6,         1.0 / 24,       1.0 / 120,
                                 1.0 / 720,    1.0 / 5040,     1.0 / 40320,     1.0 / 362880,   1.0 / 3628800,
                                 1.0 / 39916800, 1.0 / 479001600, 1.0 / 6227020800};
// atan v = v + v^3 (c0 + c1 v^2 + ...), |v| <= 7/16.
constexpr double kAtanSeries[] = {-1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9,  -1.0 / 11, 1.0 / 13, -1.0 / 15,
                                  1.0 / 17,  -1.0 / 19, 1.0 / 21, -1.0 / 23, 1.0 / 25, -1.0 / 27, 1.0 / 29,
                                  -1.0 / 31, 1.0 / 33, -1.0 / 35, 1.0 / 37, -1.0 / 39, 1.0 / 41, -1.0 / 43,
                                  1.0 / 45};
// log(1 + f) = f - f^2/2 + s (f^2/2 + z (c0 + c1 z + ...)), s = f / (2 + f),
// z = s^2, |s| <= 0.172.
constexpr double kLogSeries[] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13,
                                 2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23, 2.0 / 25};

// c[0] + c[1] z + c[2] z^2 + ..., by Horner's rule.
template <size_t N>
double Polynomial(const double (&c)[N], double z) {
    double sum = c[N - 1];
    for (size_t i = N - 1; i-- > 0;) sum = sum * z + c[i];
    return sum;
}

// The angle r + tail, tail far below the last bit of r.
struct Reduced {
    double R, Tail;
    int Quadrant;  // n mod 4
};

// sin(r + tail) and cos(r + tail) for |r| <= pi/4, to first order in tail.
double SinKernel(Reduced a) {
    const double r = a.R, z = r * r, cube = z * r;
    return r - ((z * (0.5 * a.Tail - cube * Polynomial(kSinSeries, z)) - a.Tail) + cube * (1.0 / 6));
}

double CosKernel(Reduced a) {
    const double r = a.R, z = r * r, half = 0.5 * z, w = 1.0 - half;
    // w is 1 - r^2/2 rounded; (1 - w) - half is what the rounding lost.
    return w + (((1.0 - w) - half) + (z * z * Polynomial(kCosSeries, z) - r * a.Tail));
}

// x = n pi/2 + r + tail with |r| about pi/4 at most.
Reduced Reduce(double x) {
    const double n = std::floor(x * kTwoOverPi + 0.5);
    const double a = x - n * kHalfPi1, b = n * kHalfPi2;
    const double r1 = a - b;
    // (a - r1) - b is what rounding a - b lost (exactly so while |a| >= |b|).
    const double tail = ((a - r1) - b) - n * kHalfPi3;
    const double r = r1 + tail;
    return Reduced{r, tail - (r - r1), int(int64_t(n) & 3)};
}

// A double's bits and back (std::bit_cast is missing from the browser
// build's library).
uint64_t BitsOf(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits) {
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// 2^n as a double, for -1022 <= n <= 1023.
double TwoTo(int n) { return FromBits(uint64_t(n + 1023) << 52); }

// v * 2^n for v in [0.5, 2], rounded once.
double Scale(double v, int n) {
    if (n > 1023) return v * TwoTo(1023) * TwoTo(n - 1023);
    if (n < -1022) return v * TwoTo(n + 1022) * TwoTo(-1022);
    return v * TwoTo(n);
}

// e^x - 1 for |x| <= ln(2)/2, without the loss of subtracting 1.
double ExpM1Small(double x) { return x * Polynomial(kExpSeries, x); }

// x = n ln 2 + r with |r| <= ln(2)/2.
double ReduceLn2(double x, int& n) {
    const double k = std::floor(x * kInvLn2 + 0.5);
    n = int(k);
    return (x - k * kLn2Hi) - k * kLn2Lo;
}

// e^x - 1 for 0 <= x < 709: 2^n - 1 is exact, so the one rounding of
// (2^n - 1) + 2^n (e^r - 1) is all there is beyond e^r - 1's.
double ExpM1(double x) {
    if (x <= 0.5 * kLn2Hi) return ExpM1Small(x);
    int n = 0;
    const double small = ExpM1Small(ReduceLn2(x, n));
    if (n > 60) return Scale(1.0 + small, n);  // the 1 is far below the last bit
    const double power = TwoTo(n);
    return (power - 1.0) + power * small;
}

double AtanSeries(double v) {
    const double z = v * v;
    return v + v * z * Polynomial(kAtanSeries, z);
}

// atan t for 0 <= t <= 1: the series on t itself up to 7/16, beyond that
// about the nearer of atan(1/2) and atan(1):
//   atan t = atan(1/2) + atan((2t - 1) / (2 + t)) = pi/4 + atan((t - 1) / (t + 1)).
// 2t - 1 and t - 1 are exact there.
double AtanUnit(double t) {
    if (t < 7.0 / 16) return AtanSeries(t);
    if (t < 11.0 / 16) return kAtanHalf + (AtanSeries((2.0 * t - 1.0) / (2.0 + t)) + kAtanHalfLow);
    return kQuarterPi + (AtanSeries((t - 1.0) / (t + 1.0)) + kQuarterPiLow);
}

}  // namespace

double Sin(double x) {
    if (!(std::fabs(x) < 0x1p52)) return kNaN;  // infinite, NaN or beyond any sensible angle
    const Reduced a = Reduce(x);
    switch (a.Quadrant) {
        case 0: return SinKernel(a);
        case 1: return CosKernel(a);
        case 2: return -SinKernel(a);
        default: return -CosKernel(a);
    }
}

double Cos(double x) {
    if (!(std::fabs(x) < 0x1p52)) return kNaN;
    const Reduced a = Reduce(x);
    switch (a.Quadrant) {
        case 0: return CosKernel(a);
        case 1: return -SinKernel(a);
        case 2: return -CosKernel(a);
        default: return SinKernel(a);
    }
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = 0;  // the angle of (ax, ay), in [0, pi/2]
    if (ay <= ax) {
        if (ax > 0) a = AtanUnit(ay / ax);
    } else {
        a = kHalfPi - (AtanUnit(ax / ay) - kHalfPiLow);
    }
    if (std::signbit(x)) a = (kPi - a) + kPiLow;
    return std::signbit(y) ? -a : a;
}

double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }

double Exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.79) return kInfinity;
    if (x < -745.2) return 0.0;
    // x = n ln 2 + r; e^x = 2^n e^r.
    int n = 0;
    const double r = ReduceLn2(x, n);
    return Scale(1.0 + ExpM1Small(r), n);
}

double Log(double x) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -kInfinity;
    if (x == kInfinity) return x;
    // x = 2^e m with m in [sqrt(1/2), sqrt(2)].
    int e = 0;
    if (x < 0x1p-1022) x *= 0x1p54, e = -54;  // subnormal: make it normal first
    const uint64_t bits = BitsOf(x);
    e += int(bits >> 52) - 1023;
    double m = FromBits((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    if (m > kSqrt2) m *= 0.5, ++e;
    const double f = m - 1.0;  // exact
    const double s = f / (2.0 + f), z = s * s, halfSquare = 0.5 * f * f;
    const double logM = f - halfSquare + s * (halfSquare + z * Polynomial(kLogSeries, z));
    return e * kLn2Hi + (logM + e * kLn2Lo);
}

double Pow(double x, double y) {
    if (std::isnan(x) || std::isnan(y) || x < 0) return kNaN;
    if (y == 0 || x == 1) return 1.0;
    if (x == 0) return y > 0 ? 0.0 : kInfinity;
    return Exp(y * Log(x));
}

double Tanh(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    double t = 1.0;  // tanh is 1 to the last bit beyond 22
    if (a < 22) {
        // tanh a = (e^2a - 1) / (e^2a + 1).
        const double m1 = ExpM1(2.0 * a);
        t = m1 / (m1 + 2.0);
    }
    return std::signbit(x) ? -t : t;
}

}  // namespace plumora::assetgen::math
