#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace plumora::assetgen {

// Stage 2: the edge of a beech forest in the afternoon.
Canvas PaintForest() {
    Canvas c(641, 431);
    const Ramp sky{Hex(0x6AA6DA), Hex(0x86BAE0), Hex(0xA4CCE4), Hex(0xC4DCE4)};
    const Ramp farTrees{Hex(0x2E5A4A), Hex(0x3A6C52), Hex(0x4A7E5A)};
    const Ramp moss{Hex(0x2A4A22), Hex(0x3A6028), Hex(0x4E7830), Hex(0x68903C)};
    const Ramp soil{Hex(0x4A3222), Hex(0x62442C), Hex(0x7A5A38), Hex(0x947446)};
    const Ramp bark{Hex(0x3E3A36), Hex(0x5C5650), Hex(0x7E776C), Hex(0xA09888)};
    const Ramp leaves{Hex(0x1A3E22), Hex(0x28562A), Hex(0x3A7032), Hex(0x528A3A), Hex(0x74A644)};

    SkyGradient(c, 0, 431, sky, 0.0, 1.0);
    Ridge(c, 200, 40, 40, 61, farTrees, 0.9, 0.0, 120);
    for (int y = 318; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double shade = 0.8 - 0.6 * (y - 318) / 113.0 + 0.3 * (FractalNoise(x * 0.06, y * 0.1, 3, 9) - 0.5);
            c.Set(x, y, moss.Dithered(shade, x, y));
        }
    for (int x = 0; x < c.Width(); ++x) {
        const double top = 362 + 5 * std::sin(x * 0.011 + 2);
        const double bottom = 416 + 4 * std::sin(x * 0.02);
        for (int y = int(top); y < int(bottom); ++y) {
            const double shade = 0.7 - 0.4 * (y - top) / (bottom - top) + 0.3 * (FractalNoise(x * 0.1, y * 0.2, 2, 10) - 0.5);
            c.Set(x, y, soil.Dithered(shade, x, y));
        }
    }
    GrassBlades(c, 318, 364, moss, 71, 700);
    for (double x : {40.0, 250.0, 330.0, 560.0}) Trunk(c, x, 0, 340, 6, bark, uint32_t(x));
    Trunk(c, 135, 0, 366, 12, bark, 7);
    Trunk(c, 435, 0, 366, 12, bark, 8);
    Crown(c, 80, 20, 130, 60, leaves, 81);
    Crown(c, 330, 10, 150, 55, leaves, 82);
    Crown(c, 500, 0, 60, 40, leaves, 83);
    return c;
}

}  // namespace plumora::assetgen
