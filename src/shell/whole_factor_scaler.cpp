#include "shell/whole_factor_scaler.h"

#include <cstdint>
#include <cstring>

namespace plumora {

void ScaleByWholeFactor(const QImage& from, QImage& to, int factor, QRect area) {
    area &= from.rect();
    if (area.isEmpty() || factor < 1 || to.size() != from.size() * factor) return;
    const size_t rowBytes = size_t(area.width()) * size_t(factor) * sizeof(uint32_t);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(from.constScanLine(y)) + area.left();
        auto* first = reinterpret_cast<uint32_t*>(to.scanLine(y * factor)) + area.left() * factor;
        uint32_t* out = first;
        for (int x = 0; x < area.width(); ++x)
            for (int k = 0; k < factor; ++k) *out++ = in[x];
        for (int k = 1; k < factor; ++k)
            std::memcpy(reinterpret_cast<uint32_t*>(to.scanLine(y * factor + k)) + area.left() * factor, first,
                        rowBytes);
    }
}

}  // namespace plumora
