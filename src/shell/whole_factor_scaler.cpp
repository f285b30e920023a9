/*
 * Enlarges a clipped part of an image row by row, straight into the target's pixel memory.
 * ScaleIntoImage cuts the clip down to what both pictures cover, then maps each output row back to
 * its source row. Rows that cut no source pixel go through WidenRowBy, which turns the run-time
 * factor into a WidenRow built for it; others are written pixel by pixel. Both images are read as
 * 32-bit pixels without a check, so the caller must pass such formats.
 */
#include "whole_factor_scaler.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plumora {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// One output row: each pixel `Factor` times, made opaque on the way (one
// pass over the output, not a second one for the alpha). Four pixels at a
// time in SSE2 registers (every x86-64 has them; the optimiser's own
// vectorising leaves this interleaving loop alone), the rest one by one.
template <int Factor>
void WidenRow(const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), opaque);
        auto* o = reinterpret_cast<__m128i*>(out + x * Factor);
        if constexpr (Factor == 1) {
            _mm_storeu_si128(o, p);
        } else if constexpr (Factor == 2) {
            _mm_storeu_si128(o, _mm_unpacklo_epi32(p, p));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(p, p));
        } else if constexpr (Factor == 3) {
            // _MM_SHUFFLE names lanes from the highest down, so (1, 0, 0, 0) stores p0 p0 p0 p1;
            // the next two stores go on with p1 p1 p2 p2 and p2 p3 p3 p3.
            _mm_storeu_si128(o, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));
            _mm_storeu_si128(o + 1, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));
            _mm_storeu_si128(o + 2, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            static_assert(Factor == 4);
            _mm_storeu_si128(o, _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
            _mm_storeu_si128(o + 1, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
            _mm_storeu_si128(o + 2, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
            _mm_storeu_si128(o + 3, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
#endif
    for (; x < count; ++x) {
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
    // Keeps the later indices in range: firstColumn cannot be negative, and no row or column falls
    // outside either image.
    clip &= into.rect() & QRect(at, from.size() * factor);
    if (clip.isEmpty()) return;
    uchar* const bits = into.bits();
    const size_t pitch = size_t(into.bytesPerLine());
    const int firstColumn = clip.left() - at.x();  // in enlarged pixels
    // With factor 3, at.x() 10 and clip.left() 15, firstColumn is 5: the row starts in source
    // pixel 1 at phase 2, its last copy.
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
        // WidenRowBy writes all copies of a source pixel, so a pixel cut at either end of the clip
        // needs the loop below.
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
        // Points into the target itself, at the same left edge, so the copy needs no buffer.
        previous = out;
        previousSource = sourceRow;
    }
}

}  // namespace plumora
