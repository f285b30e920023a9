#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace plumora::assetgen {

// Stage 4: a beach by the sea on a blue night, under the moon.
Canvas PaintNightSea() {
    Canvas c(640, 433);
    const Ramp sky{Hex(0x2C2C86), Hex(0x3E3EA8), Hex(0x4C4DD0), Hex(0x5E60DA), Hex(0x7A7EE2)};
    const Ramp sea{Hex(0x1E2070), Hex(0x2A2C8E), Hex(0x3A3CAE), Hex(0x4C4DD0)};
    const Ramp sand{Hex(0x4A4A8C), Hex(0x5E5EA4), Hex(0x7474B8), Hex(0x8C8CC8)};
    const Ramp bark{Hex(0x1C1C48), Hex(0x2A2A62), Hex(0x3A3A7C), Hex(0x4E4E94)};

    SkyGradient(c, 0, 262, sky, 0.0, 1.0);
    SkyGradient(c, 262, 346, sea, 0.6, 0.0);
    for (int y = 336; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double top = 336 + 5 * std::sin(x * 0.02);
            if (y < top) continue;
            const double shade = 0.8 - 0.5 * (y - 336) / 97.0 + 0.3 * (FractalNoise(x * 0.07, y * 0.2, 3, 14) - 0.5);
            c.Set(x, y, sand.Dithered(shade, x, y));
        }
    c.Ellipse(90, 70, 26, 26, Hex(0xE8E6C8));
    Trunk(c, 135, 90, 372, 8, bark, 15);
    Trunk(c, 435, 90, 372, 8, bark, 16);
    return c;
}

}  // namespace plumora::assetgen
