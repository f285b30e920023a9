/*
 * Rasterises shapes into three parallel arrays, for colour, painted flag and part number, which
 * share one index. The shape walkers clip a bounding box to the canvas and hand each covered pixel
 * to a callback; the flat fills pass one that ends in Set, which writes all three arrays together.
 * Copies and mirrors read painted pixels only, so gaps stay transparent. Outline belongs after the
 * parts are painted, because it works from the flags and part numbers they left.
 */
#include "picture_canvas.h"

#include <algorithm>

namespace plumora::assetgen {

Canvas::Canvas(int width, int height)
    : Width_(width),
      Height_(height),
      Colours_(size_t(width) * size_t(height)),
      Filled_(size_t(width) * size_t(height), 0),
      Parts_(size_t(width) * size_t(height), 0) {}

// Points off the canvas are ignored, so shapes may overhang its border; a later call replaces both
// the colour and the part.
void Canvas::Set(int x, int y, Rgb colour, int part) {
    if (!Inside(x, y)) return;
    const size_t i = Index(x, y);
    Colours_[i] = colour;
    Filled_[i] = 1;
    Parts_[i] = part;
}

// The old colour stays in Colours_, so a reader has to ask Filled before using At.
void Canvas::Clear(int x, int y) {
    if (!Inside(x, y)) return;
    const size_t i = Index(x, y);
    Filled_[i] = 0;
    Parts_[i] = 0;
}

void Canvas::Fill(Rgb colour) {
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x) Set(x, y, colour);
}

void Canvas::ForEllipse(double cx, double cy, double rx, double ry,
                        const std::function<void(int, int)>& paint) const {
    // The radii are divisors below, so an empty ellipse has to leave here.
    if (rx <= 0 || ry <= 0) return;
    const int x0 = std::max(0, int(std::floor(cx - rx))), x1 = std::min(Width_ - 1, int(std::ceil(cx + rx)));
    const int y0 = std::max(0, int(std::floor(cy - ry))), y1 = std::min(Height_ - 1, int(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measuring from the pixel's centre keeps shapes symmetrical: with cx = 10 and rx = 2,
            // a row near the middle gets x = 8 to 11.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) paint(x, y);
        }
}

// Finds where each pixel row's centre line crosses the edges and paints between successive pairs
// of crossings, so areas that the outline covers twice stay unpainted.
void Canvas::ForPolygon(const std::vector<Point>& points, const std::function<void(int, int)>& paint) const {
    if (points.size() < 3) return;
    double top = points[0].Y, bottom = points[0].Y;
    for (const Point& p : points) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(Height_ - 1, int(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            // One end is inclusive and the other strict, so a corner exactly on the line counts
            // once where the outline passes through and twice or not at all at a peak. The
            // crossings therefore stay paired, and a horizontal edge never reaches the division by
            // b.Y - a.Y.
            if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
                crossings.push_back(a.X + (sy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Rounds inwards to pixel centres: crossings at 2.3 and 5.7 paint x = 2 to 5, whose
            // centres run from 2.5 to 5.5.
            const int xa = std::max(0, int(std::ceil(crossings[i] - 0.5)));
            const int xb = std::min(Width_ - 1, int(std::floor(crossings[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) paint(x, y);
        }
    }
}

void Canvas::ForCapsule(Point a, Point b, double ra, double rb, const std::function<void(int, int)>& paint) const {
    const double r = std::max(ra, rb);
    const int x0 = std::max(0, int(std::floor(std::min(a.X, b.X) - r)));
    const int x1 = std::min(Width_ - 1, int(std::ceil(std::max(a.X, b.X) + r)));
    const int y0 = std::max(0, int(std::floor(std::min(a.Y, b.Y) - r)));
    const int y1 = std::min(Height_ - 1, int(std::ceil(std::max(a.Y, b.Y) + r)));
    const double vx = b.X - a.X, vy = b.Y - a.Y, len2 = vx * vx + vy * vy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - a.X, py = y + 0.5 - a.Y;
            // The nearest point on the segment, as a fraction from a to b. Clamping it makes the
            // round ends, and a segment of no length becomes a disc of radius ra.
            const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            const double dx = px - t * vx, dy = py - t * vy;
            const double radius = ra + (rb - ra) * t;
            if (dx * dx + dy * dy <= radius * radius) paint(x, y);
        }
}

// The right and bottom bounds are exclusive: x0 = 266 and x1 = 270 paint four columns.
void Canvas::ForRect(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& paint) const {
    for (int y = std::max(0, y0); y < std::min(Height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(Width_, x1); ++x) paint(x, y);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgb colour, int part) {
    ForEllipse(cx, cy, rx, ry, [&](int x, int y) { Set(x, y, colour, part); });
}

void Canvas::Polygon(const std::vector<Point>& points, Rgb colour, int part) {
    ForPolygon(points, [&](int x, int y) { Set(x, y, colour, part); });
}

void Canvas::Capsule(Point a, Point b, double ra, double rb, Rgb colour, int part) {
    ForCapsule(a, b, ra, rb, [&](int x, int y) { Set(x, y, colour, part); });
}

void Canvas::Rect(int x0, int y0, int x1, int y1, Rgb colour, int part) {
    ForRect(x0, y0, x1, y1, [&](int x, int y) { Set(x, y, colour, part); });
}

// Unpainted source pixels leave what lies beneath them, and part numbers travel along, so Outline
// still sees the borders between parts.
void Canvas::Blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            if (src.Filled(x, y)) Set(x + dx, y + dy, src.At(x, y), src.Part(x, y));
}

// The area may reach beyond the canvas: Filled is false there, which also keeps At from indexing
// outside the arrays, and those pixels stay empty.
Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (Filled(x + i, y + j)) out.Set(i, j, At(x + i, y + j), Part(x + i, y + j));
    return out;
}

Canvas Canvas::MirroredLeftRight() const {
    Canvas out(Width_, Height_);
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x)
            if (Filled(x, y)) out.Set(Width_ - 1 - x, y, At(x, y), Part(x, y));
    return out;
}

Canvas Canvas::FlippedTopBottom() const {
    Canvas out(Width_, Height_);
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x)
            if (Filled(x, y)) out.Set(x, Height_ - 1 - y, At(x, y), Part(x, y));
    return out;
}

// Only colours change, not flags or parts, so a second call would recolour the same pixels again.
void Canvas::Outline(const std::function<Rgb(Rgb)>& outer, const std::function<Rgb(Rgb)>& inner) {
    std::vector<Rgb> result = Colours_;
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x) {
            if (!Filled(x, y)) continue;
            bool edge = false, overlap = false;
            for (const auto& s : kSteps) {
                const int nx = x + s[0], ny = y + s[1];
                // Filled is also false off the canvas, so a figure touching the border gets an
                // outer edge there. Diagonal neighbours don't count.
                if (!Filled(nx, ny)) edge = true;
                else if (Part(x, y) > 0 && Part(nx, ny) < Part(x, y)) overlap = true;
            }
            // The outer edge wins where both apply. Where part 2 meets part 1, only the pixel of
            // part 2 changes, which keeps the inner line one pixel wide.
            if (edge) result[Index(x, y)] = outer(At(x, y));
            else if (overlap) result[Index(x, y)] = inner(At(x, y));
        }
    Colours_ = std::move(result);
}

}  // namespace plumora::assetgen
