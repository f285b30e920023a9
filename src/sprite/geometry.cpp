#include "geometry.h"

#include <cmath>
#include <cstdlib>

namespace plumora {

int32_t WrapInt(int32_t a, int32_t b) {
    if (b == 0) return a;
    // 64-bit so that INT32_MIN % -1 and the final addition cannot overflow.
    int64_t r = int64_t(a) % int64_t(b);
    if (r < 0) r += b;
    return SaturateToInt32(r);
}

double WrapFloat(int32_t n, double x) {
    if (n == 0) return x;
    const double quotient = std::trunc(x / n);
    double r;
    // The whole multiple of n is formed as an exact 64-bit product; where it
    // would not fit (or x is not finite) the library remainder does the same.
    constexpr double kProductLimit = 9.0e18;
    if (std::isfinite(quotient) && std::fabs(quotient) * std::abs(double(n)) < kProductLimit) {
        const int64_t multiple = static_cast<int64_t>(quotient) * int64_t(n);
        r = x - static_cast<double>(multiple);
    } else {
        r = std::fmod(x, double(n));
    }
    if (r < 0) r += n;
    return r;
}

int32_t TruncToPixel(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);  // the conversion truncates toward zero
}

}  // namespace plumora
