#include "shell/whole_factor_scaler.h"

#include <cstdint>
#include <cstring>

namespace plumora {

namespace {

// One output row: each pixel `Factor` times. A fixed factor lets the
// compiler unroll and vectorise the copies.
template <int Factor>
void WidenRow(const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
    for (int x = 0; x < count; ++x)
        for (int k = 0; k < Factor; ++k) out[x * Factor + k] = in[x];
}

void WidenRowBy(int factor, const uint32_t* __restrict in, uint32_t* __restrict out, int count) {
    switch (factor) {
        case 1: std::memcpy(out, in, size_t(count) * sizeof(uint32_t)); return;
        case 2: WidenRow<2>(in, out, count); return;
        case 3: WidenRow<3>(in, out, count); return;
        case 4: WidenRow<4>(in, out, count); return;
        default:
            for (int x = 0; x < count; ++x)
                for (int k = 0; k < factor; ++k) *out++ = in[x];
    }
}

}  // namespace

void ScaleByWholeFactor(const QImage& from, QImage& to, int factor, QRect area) {
    area &= from.rect();
    if (area.isEmpty() || factor < 1 || to.size() != from.size() * factor) return;
    const size_t rowBytes = size_t(area.width()) * size_t(factor) * sizeof(uint32_t);
    uchar* const bits = to.bits();  // detaches once, not per row
    const size_t pitch = size_t(to.bytesPerLine());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(from.constScanLine(y)) + area.left();
        uchar* firstRow = bits + pitch * size_t(y * factor);
        auto* first = reinterpret_cast<uint32_t*>(firstRow) + area.left() * factor;
        WidenRowBy(factor, in, first, area.width());
        for (int k = 1; k < factor; ++k)
            std::memcpy(reinterpret_cast<uint32_t*>(firstRow + pitch * size_t(k)) + area.left() * factor, first,
                        rowBytes);
    }
}

}  // namespace plumora
