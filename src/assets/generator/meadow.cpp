#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace plumora::assetgen {

// Stage 1: a spring meadow in the morning, an old oak on the right.
Canvas PaintMeadow() {
    Canvas c(642, 433);
    const Ramp sky{Hex(0x5A9CE4), Hex(0x74B0EA), Hex(0x8EC2F0), Hex(0xAAD4F4), Hex(0xC6E4F6)};
    const Ramp cloud{Hex(0xA6BEDC), Hex(0xC8D8EC), Hex(0xE2EAF4), Hex(0xF2F6FA)};
    const Ramp farHills{Hex(0x6E9CB4), Hex(0x7EAEB8), Hex(0x92BEBC)};
    const Ramp hills{Hex(0x3E7C3A), Hex(0x4E9240), Hex(0x62A648), Hex(0x7CBA52)};
    const Ramp grass{Hex(0x2E6630), Hex(0x3C7C34), Hex(0x4E943A), Hex(0x64AA42), Hex(0x80C04E)};
    const Ramp path{Hex(0x8A6A42), Hex(0xA4824E), Hex(0xBC9A62), Hex(0xD0B078)};
    const Ramp bark{Hex(0x3A2618), Hex(0x563822), Hex(0x74502E), Hex(0x8E6A40)};
    const Ramp leaves{Hex(0x1E4E26), Hex(0x2C6A2E), Hex(0x3E8634), Hex(0x5AA23E), Hex(0x84BE4C)};

    SkyGradient(c, 0, 433, sky, 0.0, 1.0);
    Cloud(c, 110, 70, 130, cloud, 11);
    Cloud(c, 260, 130, 90, cloud, 12);
    Cloud(c, 600, 160, 70, cloud, 13);
    Ridge(c, 262, 22, 140, 21, farHills, 1.0, 0.0, 60);
    Ridge(c, 300, 14, 90, 22, hills, 0.9, 0.2, 50);
    // The meadow, brighter near the top edge, and the path across it.
    for (int y = 326; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double edge = 326 + 4 * std::sin(x * 0.02);
            if (y < edge) continue;
            const double shade = 0.8 - 0.5 * (y - 326) / 107.0 + 0.25 * (FractalNoise(x * 0.05, y * 0.12, 3, 4) - 0.5);
            c.Set(x, y, grass.Dithered(shade, x, y));
        }
    for (int x = 0; x < c.Width(); ++x) {
        const double top = 366 + 4 * std::sin(x * 0.013) + 2 * std::sin(x * 0.05);
        const double bottom = 414 + 3 * std::sin(x * 0.017 + 1);
        for (int y = int(top); y < int(bottom); ++y) {
            const double shade = 0.75 - 0.35 * (y - top) / (bottom - top) +
                                 0.3 * (FractalNoise(x * 0.08, y * 0.3, 2, 8) - 0.5);
            c.Set(x, y, path.Dithered(shade, x, y));
        }
    }
    GrassBlades(c, 326, 368, grass, 31, 900);
    GrassBlades(c, 412, 433, grass, 32, 500);
    // The oak where the spider climbs.
    Trunk(c, 435, 40, 372, 12, bark, 3);
    Crown(c, 435, 38, 95, 58, leaves, 41);
    // Flowers in the grass.
    Random rnd(51);
    for (int i = 0; i < 70; ++i) {
        const int x = rnd.Int(4, 636), y = rnd.Int(0, 2) ? rnd.Int(332, 364) : rnd.Int(418, 430);
        if (rnd.Int(0, 2)) Flower(c, x, y, Hex(0xF2E24A), Hex(0xD8B830), Hex(0xC06418));
        else Flower(c, x, y, Hex(0xE8E4EC), Hex(0xC6BCD0), Hex(0xE6B830));
    }
    return c;
}

}  // namespace plumora::assetgen
