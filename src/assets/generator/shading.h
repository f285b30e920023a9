#pragma once

#include <functional>

#include "picture_canvas.h"
#include "colour.h"

namespace plumora::assetgen {

// Brightness in [0, 1] of a point on a rounded body lit from the upper left.
// (nx, ny) is the point's offset from the body's centre divided by its radii.
double RoundLight(double nx, double ny);

// A painter that shades a rounded body (centre cx, cy; radii rx, ry) with a
// ramp, in hard bands; `bias` moves every pixel up (+) or down (-) the ramp.
std::function<Rgb(int, int)> RoundShade(const Ramp& ramp, double cx, double cy, double rx, double ry,
                                        double bias = 0.0);

// An ellipse painted as a rounded body, as part `part`.
void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, int part,
                   double bias = 0.0);
// A stroke (as Canvas::ForCapsule) shaded across its width, its side towards
// the upper left lit.
void ShadedCapsule(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& ramp, int part,
                   double bias = 0.0);

}  // namespace plumora::assetgen
