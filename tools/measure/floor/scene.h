#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace floor_scene {

struct TRect {
    int X = 0, Y = 0, W = 0, H = 0;
    int Area() const { return W * H; }
};

// The picture the floor program shows: a fixed backdrop with eleven
// colour-keyed 40 x 40 sprites bouncing over it. It knows which rectangles
// each step changed and composes just those into a frame of 0x00RRGGBB
// pixels; it knows nothing of the display.
class TScene {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr int SpriteSize = 40;
    static constexpr int SpriteCount = 11;

    TScene();

    // Moves every sprite `ticks` steps and records, per sprite, the
    // rectangle covering where it was and where it is now.
    void Step(int ticks);
    std::span<const TRect> Changed() const { return Changed_; }

    // Draws the backdrop and the sprites inside `area` into `frame`, whose
    // rows are `stride` pixels apart.
    void Compose(const TRect& area, uint32_t* frame, int stride) const;
    void ComposeAll(uint32_t* frame, int stride) const { Compose({0, 0, Width, Height}, frame, stride); }

private:
    // A run of opaque pixels in one row of a sprite.
    struct TRun {
        int Row, Start, Length;
    };
    struct TSprite {
        int X, Y, Dx, Dy;
        std::vector<uint32_t> Pixels;  // SpriteSize x SpriteSize, KeyColour where transparent
        std::vector<TRun> Runs;        // the pixels that are not KeyColour, row by row
    };
    static std::vector<TRun> OpaqueRuns(const std::vector<uint32_t>& pixels);
    static constexpr uint32_t KeyColour = 0x00FF00FFu;

    std::vector<uint32_t> Backdrop_;
    std::vector<TSprite> Sprites_;
    std::array<TRect, SpriteCount> Changed_{};
};

}  // namespace floor_scene
