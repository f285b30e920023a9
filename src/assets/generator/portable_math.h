#pragma once

// The transcendental functions the drawings and sounds use, computed from
// nothing but +, -, *, / and sqrt on doubles, which IEEE 754 rounds exactly
// the same everywhere. The C libraries' own sin, exp and the rest are not
// exactly rounded and differ in the last bit between glibc and the browser
// build's libc, which moved pixels across a shade boundary here and there.
// With these (and the build's -ffp-contract=off) the generator writes the
// same bytes whatever compiler and C library build it.
//
// Accuracy: within a few units in the last place of the exact value over the
// ranges used here (angles up to some thousands of radians).

namespace plumora::assetgen::math {

double Sin(double x);
double Cos(double x);
// The angle of the point (x, y), in [-pi, pi], quadrants as std::atan2.
double Atan2(double y, double x);
// sqrt(x*x + y*y), for the moderate sizes of a picture's coordinates.
double Hypot(double x, double y);
double Exp(double x);
double Log(double x);
// x to the power y, for x >= 0.
double Pow(double x, double y);
double Tanh(double x);

}  // namespace plumora::assetgen::math
