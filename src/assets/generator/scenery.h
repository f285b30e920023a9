#pragma once

#include <cstdint>

#include "picture_canvas.h"
#include "colour.h"

namespace plumora::assetgen {

// Painting helpers shared by the backgrounds. All colours come from ramps and
// are ordered-dithered between neighbouring shades, so a background uses few
// colours and keeps the crisp look of the sprites.

// Rows y0..y1-1 get the ramp from shade t0 (top) to t1 (bottom).
void SkyGradient(Canvas& c, int y0, int y1, const Ramp& ramp, double t0, double t1);

// The height of a ridge line at x: base + amplitude * noise, in pixels.
double RidgeY(double x, double base, double amplitude, double scale, uint32_t seed);

// Fills everything below a ridge line down to the bottom, shaded from t0 at
// the ridge to t1 `depth` pixels below it.
void Ridge(Canvas& c, double base, double amplitude, double scale, uint32_t seed, const Ramp& ramp, double t0,
           double t1, double depth);

// A tree trunk from `top` to `bottom` standing on cx at its foot: `halfWidth`
// wide there, narrowing to `taper` times that at the top, its upper part
// bent `bend` pixels sideways, flaring into roots over the ground.
void Trunk(Canvas& c, double cx, int top, int bottom, double halfWidth, const Ramp& bark, uint32_t seed,
           double taper = 0.6, double bend = 0.0);
// Where that trunk's centre lies at row y, and its half width there.
double TrunkCentre(double cx, int top, int bottom, double bend, double y);
double TrunkHalfWidth(int top, int bottom, double halfWidth, double taper, double y);

// A crown of leaves: clusters with scalloped edges, each lit on its upper
// left and shadowed underneath, lower clusters overlapping higher ones.
void Crown(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& leaves, uint32_t seed);

// A soft cloud of overlapping puffs.
void Cloud(Canvas& c, double cx, double cy, double width, const Ramp& ramp, uint32_t seed);

// Blades of grass standing on the rows y0..y1, denser and taller further down.
void GrassBlades(Canvas& c, int y0, int y1, const Ramp& ramp, uint32_t seed, int count);

// A small flower: petals round a centre.
void Flower(Canvas& c, int x, int y, Rgb petal, Rgb petalShade, Rgb centre);


// A boulder: a lumpy round shape lit from the upper left, with cracks.
void Boulder(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, uint32_t seed);

// Tiny stars (single pixels and small crosses) scattered over the rows
// y0..y1, none inside the rectangle `keepClear`.
void StarField(Canvas& c, int y0, int y1, int count, const Ramp& ramp, uint32_t seed, int clearX0, int clearY0,
               int clearX1, int clearY1);

// A branch: a tapering stroke of bark from a to b.
void Branch(Canvas& c, Point a, Point b, double ra, double rb, const Ramp& bark);

}  // namespace plumora::assetgen
