#include "whole_factor_scaler.h"

#include <cstdint>
#include <cstring>

namespace plumora {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// One output row: each pixel `Factor` times, made opaque on the way (one
// pass over the output, not a second one for the alpha). A fixed factor
// lets the compiler unroll and vectorise the copies.
template <int Factor>
void WidenRow(const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
    for (int x = 0; x < count; ++x) {
        const uint32_t pixel = in[x] | kOpaque;
        for (int k = 0; k < Factor; ++k) out[x * Factor + k] = pixel;
    }
}

void WidenRowBy(int factor, const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
    switch (factor) {
        case 1: WidenRow<1>(in, out, count); return;
        case 2: WidenRow<2>(in, out, count); return;
        case 3: WidenRow<3>(in, out, count); return;
        case 4: WidenRow<4>(in, out, count); return;
        default:
            for (int x = 0; x < count; ++x) {
                const uint32_t pixel = in[x] | kOpaque;
                for (int k = 0; k < factor; ++k) *out++ = pixel;
            }
    }
}

}  // namespace

void ScaleIntoImage(const QImage& from, int factor, QPoint at, QImage& into, QRect clip) {
    if (factor < 1 || from.isNull()) return;
    clip &= into.rect() & QRect(at, from.size() * factor);
    if (clip.isEmpty()) return;
    uchar* const bits = into.bits();
    const size_t pitch = size_t(into.bytesPerLine());
    const int firstColumn = clip.left() - at.x();  // in enlarged pixels
    const int phase = firstColumn % factor;
    const size_t rowBytes = size_t(clip.width()) * sizeof(uint32_t);
    const uint32_t* previous = nullptr;
    int previousSource = -1;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(bits + pitch * size_t(y)) + clip.left();
        const int sourceRow = (y - at.y()) / factor;
        if (sourceRow == previousSource) {  // the rows of one source row are alike
            std::memcpy(out, previous, rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const uint32_t*>(from.constScanLine(sourceRow)) + firstColumn / factor;
        if (phase == 0 && clip.width() % factor == 0) {
            WidenRowBy(factor, in, out, clip.width() / factor);
        } else {
            for (int x = 0, k = phase; x < clip.width(); ++x) {
                out[x] = *in | kOpaque;
                if (++k == factor) {
                    k = 0;
                    ++in;
                }
            }
        }
        previous = out;
        previousSource = sourceRow;
    }
}

}  // namespace plumora
