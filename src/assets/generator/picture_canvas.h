#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "colour.h"

namespace plumora::assetgen {

struct Point {
    double X = 0;
    double Y = 0;
};

// A picture being painted: one colour per pixel, or nothing (transparent).
// Each painted pixel also carries the number of the part that painted it, so
// that outlines can be drawn where one part lies over another.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width_ && y < Height_; }

    bool Filled(int x, int y) const { return Inside(x, y) && Filled_[Index(x, y)]; }
    Rgb At(int x, int y) const { return Colours_[Index(x, y)]; }
    int Part(int x, int y) const { return Parts_[Index(x, y)]; }

    void Set(int x, int y, Rgb colour, int part = 0);
    void Clear(int x, int y);
    void Fill(Rgb colour);

    // Calls paint(x, y) for every pixel whose centre lies inside the shape.
    void ForEllipse(double cx, double cy, double rx, double ry, const std::function<void(int, int)>& paint) const;
    void ForPolygon(const std::vector<Point>& points, const std::function<void(int, int)>& paint) const;
    // A stroke from a to b whose radius goes from ra to rb, with round ends.
    void ForCapsule(Point a, Point b, double ra, double rb, const std::function<void(int, int)>& paint) const;
    void ForRect(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& paint) const;

    // Flat fills.
    void Ellipse(double cx, double cy, double rx, double ry, Rgb colour, int part = 0);
    void Polygon(const std::vector<Point>& points, Rgb colour, int part = 0);
    void Capsule(Point a, Point b, double ra, double rb, Rgb colour, int part = 0);
    void Rect(int x0, int y0, int x1, int y1, Rgb colour, int part = 0);

    // Copies the painted pixels of src with its top-left corner at (dx, dy).
    void Blit(const Canvas& src, int dx, int dy);
    Canvas Crop(int x, int y, int width, int height) const;
    Canvas MirroredLeftRight() const;
    Canvas FlippedTopBottom() const;

    // Recolours the edge pixels of the figure: a painted pixel next to an empty
    // one gets outer(colour); a pixel next to a pixel of a lower part number
    // (a part painted before it) gets inner(colour). Parts numbered 0 get no
    // inner edge.
    void Outline(const std::function<Rgb(Rgb)>& outer, const std::function<Rgb(Rgb)>& inner);

private:
    size_t Index(int x, int y) const { return size_t(y) * size_t(Width_) + size_t(x); }

    int Width_;
    int Height_;
    std::vector<Rgb> Colours_;
    std::vector<uint8_t> Filled_;
    std::vector<int> Parts_;
};

}  // namespace plumora::assetgen
