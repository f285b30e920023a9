/*
 * Turns a glyph outline into an 8-bit coverage bitmap in two passes. FlattenOutline places each
 * contour in 1/256 pixel units and cuts its curves into directed edges. RasteriseEdges intersects
 * those edges with sample rows, adds up the covered length per pixel and scales the sums to bytes.
 * Edge direction must survive from one pass to the other, because the winding count is built from
 * it. No state is kept between calls.
 */
#include "glyph_raster.h"

#include <algorithm>
#include <stdexcept>

namespace plumora::assetgen {

namespace {

constexpr int64_t kSampleRows = 64;  // sample rows per pixel row
// 256 / 64 = 4 units between sample rows, so kSubpixels has to stay a multiple of kSampleRows for
// the rows to fill the pixel evenly.
constexpr int64_t kSampleStep = kSubpixels / kSampleRows;
// Chords stay within this distance of their curve (1/64 pixel).
constexpr int64_t kFlatness = kSubpixels / 64;
constexpr int64_t kMaxChords = 64;

// Rounds towards minus infinity; d > 0.
int64_t FloorQuotient(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Floors both coordinates, so the result falls on the same side for negative and positive sums: -3
// and 0 give -2, where plain division would give -1.
FixedPoint Midpoint(FixedPoint a, FixedPoint b) {
    return {FloorQuotient(a.X + b.X, 2), FloorQuotient(a.Y + b.Y, 2)};
}

void AddLine(std::vector<Edge>& edges, FixedPoint a, FixedPoint b) {
    if (a.Y != b.Y) edges.push_back({a, b});  // level edges cross no sample row
}

void AddQuadratic(std::vector<Edge>& edges, FixedPoint p0, FixedPoint p1, FixedPoint p2) {
    // A chord's distance from the curve is at most |p0 - 2 p1 + p2| / (4 n^2)
    // for n equal steps of the parameter; 3/2 of the larger component bounds
    // that length.
    const int64_t bend = std::max(Abs(p0.X - 2 * p1.X + p2.X), Abs(p0.Y - 2 * p1.Y + p2.Y));
    // The bound 3/2 * bend / (4 n^2) <= kFlatness becomes 3 * bend <= 8 * kFlatness * n^2, which
    // needs no division. A bend of 256 (one pixel) gives 768 <= 32 n^2, first true at n = 5.
    int64_t n = 1;
    while (n < kMaxChords && 3 * bend > 8 * kFlatness * n * n) ++n;
    FixedPoint from = p0;
    for (int64_t i = 1; i <= n; ++i) {
        // The curve's weights at parameter i / n, multiplied by n^2 to stay whole. They sum to
        // n^2, the divisor below: for n = 2, i = 1 they are 1, 2 and 1 over 4.
        const int64_t a = (n - i) * (n - i), b = 2 * i * (n - i), c = i * i;
        const FixedPoint to = i == n ? p2
                                     : FixedPoint{RoundedQuotient(a * p0.X + b * p1.X + c * p2.X, n * n),
                                                  RoundedQuotient(a * p0.Y + b * p1.Y + c * p2.Y, n * n)};
        AddLine(edges, from, to);
        from = to;
    }
}

// One sample row's crossing of an edge: where, and whether the edge runs
// down (+1) or up (-1).
struct Crossing {
    int64_t X;
    int Direction;
    friend bool operator<(const Crossing& a, const Crossing& b) {
        // Ties at one X cannot change the covered length, as a span closed and reopened there
        // loses nothing.
        return a.X != b.X ? a.X < b.X : a.Direction < b.Direction;
    }
};

// Adds the length of [from, to) that falls into each pixel of a row whose
// first pixel starts at `origin`.
void AddSpan(std::vector<int64_t>& row, int64_t origin, int64_t from, int64_t to) {
    if (to <= from) return;
    const int64_t first = FloorQuotient(from - origin, kSubpixels), last = FloorQuotient(to - origin, kSubpixels);
    const int64_t firstEnd = origin + (first + 1) * kSubpixels, lastStart = origin + last * kSubpixels;
    if (first == last) {
        row[size_t(first)] += to - from;
        return;
    }
    row[size_t(first)] += firstEnd - from;
    for (int64_t px = first + 1; px < last; ++px) row[size_t(px)] += kSubpixels;
    // A span ending exactly on a pixel boundary has `last` one pixel past its final covered one,
    // and nothing is added there.
    if (to > lastStart) row[size_t(last)] += to - lastStart;
}

CoverageBitmap Trimmed(const CoverageBitmap& full) {
    // The limits start inverted, so the first covered pixel sets all four and `right` stays -1
    // when there is none.
    int32_t left = full.Width, right = -1, top = full.Height, bottom = -1;
    for (int32_t y = 0; y < full.Height; ++y)
        for (int32_t x = 0; x < full.Width; ++x)
            if (full.Coverage[size_t(y) * size_t(full.Width) + size_t(x)] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return CoverageBitmap{};
    // left and top are offsets inside the full bitmap; adding them to its position keeps the glyph
    // in place after the cut.
    CoverageBitmap out{full.Left + left, full.Top + top, right - left + 1, bottom - top + 1, {}};
    for (int32_t y = top; y <= bottom; ++y) {
        const auto row = full.Coverage.begin() + std::ptrdiff_t(size_t(y) * size_t(full.Width));
        out.Coverage.insert(out.Coverage.end(), row + left, row + right + 1);
    }
    return out;
}

}  // namespace

// Works on the magnitude in both branches because / truncates towards zero: 8 / 3 becomes 19 / 6 =
// 3, and -8 / 3 becomes -3.
int64_t RoundedQuotient(int64_t n, int64_t d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

std::vector<Edge> FlattenOutline(const std::vector<Contour>& outline, const GlyphPlacement& placement) {
    if (placement.Numerator <= 0 || placement.Denominator <= 0) throw std::invalid_argument("scale must be positive");
    // Scales before subtracting from the baseline, which turns y down. With scale 20 / 1000 and
    // Baseline 20, a font y of 100 is 512 units (2 pixels) up and lands at 5120 - 512 = 4608,
    // pixel 18.
    const auto place = [&](const OutlinePoint& p) {
        return FixedPoint{
            RoundedQuotient(int64_t(p.X) * placement.Numerator * kSubpixels, placement.Denominator),
            int64_t(placement.Baseline) * kSubpixels -
                RoundedQuotient(int64_t(p.Y) * placement.Numerator * kSubpixels, placement.Denominator)};
    };
    std::vector<Edge> edges;
    for (const Contour& contour : outline) {
        const size_t n = contour.size();
        // Fewer than two points enclose no area, and the check also keeps contour[0] valid below.
        if (n < 2) continue;
        // Start on an on-curve point: the first, else the last, else the
        // point implied between them.
        size_t from = 0, count = n;
        FixedPoint start;
        if (contour[0].OnCurve) {
            start = place(contour[0]);
            from = 1;
            count = n - 1;
        } else if (contour[n - 1].OnCurve) {
            start = place(contour[n - 1]);
            count = n - 1;
        } else {
            start = Midpoint(place(contour[n - 1]), place(contour[0]));
        }
        // `at` is the end of the last finished piece. `control` holds an off-curve point still
        // waiting for its end point and means something only while haveControl is true.
        FixedPoint at = start, control;
        bool haveControl = false;
        for (size_t k = 0; k < count; ++k) {
            const OutlinePoint& p = contour[(from + k) % n];
            const FixedPoint q = place(p);
            if (p.OnCurve) {
                if (haveControl)
                    AddQuadratic(edges, at, control, q);
                else
                    AddLine(edges, at, q);
                at = q;
                haveControl = false;
            } else {
                // Two off-curve points in a row imply an on-curve point halfway between them,
                // which ends the first curve and starts the next.
                if (haveControl) {
                    const FixedPoint middle = Midpoint(control, q);
                    AddQuadratic(edges, at, control, middle);
                    at = middle;
                }
                control = q;
                haveControl = true;
            }
        }
        // Closes the contour back to its start, using up a pending control point. Without a closed
        // contour the winding would not return to zero along a sample row.
        if (haveControl)
            AddQuadratic(edges, at, control, start);
        else
            AddLine(edges, at, start);
    }
    return edges;
}

CoverageBitmap RasteriseEdges(const std::vector<Edge>& edges) {
    if (edges.empty()) return CoverageBitmap{};
    int64_t minX = edges[0].A.X, maxX = minX, minY = edges[0].A.Y, maxY = minY;
    for (const Edge& e : edges)
        for (const FixedPoint& p : {e.A, e.B}) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    const int64_t left = FloorQuotient(minX, kSubpixels), top = FloorQuotient(minY, kSubpixels);
    // The + 1 includes the pixel holding maxX even when it lies on a boundary, which keeps
    // AddSpan's `last` inside the row. Trimmed removes the column again if it stays empty.
    const int64_t width = FloorQuotient(maxX, kSubpixels) + 1 - left;
    const int64_t height = FloorQuotient(maxY, kSubpixels) + 1 - top;
    if (width > 4096 || height > 4096) throw std::runtime_error("glyph too large to rasterise");

    CoverageBitmap full{int32_t(left), int32_t(top), int32_t(width), int32_t(height), {}};
    full.Coverage.reserve(size_t(width * height));
    std::vector<int64_t> row(static_cast<size_t>(width));
    std::vector<Crossing> crossings;
    const int64_t origin = left * kSubpixels;
    for (int64_t py = top; py < top + height; ++py) {
        std::fill(row.begin(), row.end(), 0);
        for (int64_t k = 0; k < kSampleRows; ++k) {
            // Samples sit in the middle of their steps, at offsets 2, 6, ... 254 within the pixel.
            const int64_t y = py * kSubpixels + k * kSampleStep + kSampleStep / 2;
            crossings.clear();
            for (const Edge& e : edges) {
                const bool down = e.B.Y > e.A.Y;
                const int64_t y0 = down ? e.A.Y : e.B.Y, y1 = down ? e.B.Y : e.A.Y;
                // The upper end counts and the lower does not, so where two edges meet and run on
                // in the same direction, a sample row through the joint crosses once, not twice.
                if (y < y0 || y >= y1) continue;
                // The sign goes on both numerator and divisor because RoundedQuotient needs a
                // positive divisor and an upward edge has a negative height.
                const int64_t x = e.A.X + RoundedQuotient((y - e.A.Y) * (e.B.X - e.A.X) * (down ? 1 : -1),
                                                          (e.B.Y - e.A.Y) * (down ? 1 : -1));
                crossings.push_back({x, down ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            int64_t spanStart = 0;
            for (const Crossing& c : crossings) {
                const int before = winding;
                winding += c.Direction;
                // A span opens when the winding leaves zero and closes when it returns, so
                // overlapping contours of one direction merge into one span instead of being
                // counted twice.
                if (before == 0 && winding != 0) spanStart = c.X;
                if (before != 0 && winding == 0) AddSpan(row, origin, spanStart, c.X);
            }
        }
        for (int64_t covered : row) {
            constexpr int64_t kFull = kSampleRows * kSubpixels;
            // Full cover is 64 * 256 = 16384, and half of it, 8192, gives 128. Sums below 33 round
            // to 0 and count as uncovered in Trimmed.
            full.Coverage.push_back(uint8_t(std::min<int64_t>(255, (covered * 255 + kFull / 2) / kFull)));
        }
    }
    return Trimmed(full);
}

}  // namespace plumora::assetgen
