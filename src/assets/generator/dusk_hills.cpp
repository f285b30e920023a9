#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace plumora::assetgen {

// Stage 3: a rocky hillside at dusk.
Canvas PaintDuskHills() {
    Canvas c(641, 432);
    const Ramp sky{Hex(0x2A2456), Hex(0x42306C), Hex(0x6A3C7A), Hex(0xA44E78), Hex(0xDC7466), Hex(0xF4A45C),
                   Hex(0xF8C870)};
    const Ramp farRocks{Hex(0x3A2A52), Hex(0x4C3660), Hex(0x60426C)};
    const Ramp rocks{Hex(0x2C2232), Hex(0x443440), Hex(0x5E4A50), Hex(0x7A6060)};
    const Ramp dust{Hex(0x5A3C2C), Hex(0x7A5236), Hex(0x9A6C42), Hex(0xB8884E)};
    const Ramp bark{Hex(0x22161A), Hex(0x3A262A), Hex(0x54383A), Hex(0x6E4C48)};

    SkyGradient(c, 0, 300, sky, 0.0, 1.0);
    Ridge(c, 230, 45, 110, 91, farRocks, 0.8, 0.0, 100);
    Ridge(c, 300, 25, 60, 92, rocks, 0.7, 0.1, 60);
    for (int y = 340; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double top = 340 + 6 * std::sin(x * 0.015);
            if (y < top) continue;
            const double shade = 0.8 - 0.5 * (y - 340) / 92.0 + 0.3 * (FractalNoise(x * 0.07, y * 0.2, 3, 12) - 0.5);
            c.Set(x, y, dust.Dithered(shade, x, y));
        }
    Trunk(c, 135, 60, 370, 9, bark, 13);
    Trunk(c, 435, 60, 370, 9, bark, 14);
    return c;
}

}  // namespace plumora::assetgen
