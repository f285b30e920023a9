// A collision pass and a DrawAll over the game's ten actors, with pictures
// of the actors' real pattern sizes: a solid oval on a transparent ground,
// as the actors' bitmaps are.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "shell/platform/image_list.h"
#include "shell/platform/surface.h"
#include "sprite/image_sprite.h"
#include "sprite/sprite_engine.h"
#include "test_pictures.h"

namespace plumora {
namespace {

// A strip of `patterns` patterns of w x h, each a solid oval (a different
// colour per pattern) on the transparent colour.
void LoadStrip(TPictureCollectionItem& item, int w, int h, int patterns, TColor transparent) {
    test::LoadPicture(
        item, w * patterns, h,
        [&](int x, int y) {
            const int px = x % w, pattern = x / w;
            const double cx = (px + 0.5 - w / 2.0) / (w / 2.0), cy = (y + 0.5 - h / 2.0) / (h / 2.0);
            return cx * cx + cy * cy <= 1.0 ? RGBColor(uint8_t(40 + 20 * pattern), 120, 60) : transparent;
        },
        w, h, transparent);
}

struct TActorSpec {
    TPictureCollectionItem* picture;
    int32_t width, height;
    double x, y;
    int32_t frameStart;
};

// The image list's six actor pictures and the ten actors at their start
// positions, with PixelPrecise on.
class TTenActors {
public:
    TTenActors() {
        LoadStrip(Bird_, 90, 88, 3, clWhite);
        LoadStrip(Spider_, 40, 41, 2, clWhite);
        LoadStrip(Lampa_, 16, 16, 1, clBlack);
        LoadStrip(Star_, 50, 50, 6, clWhite);
        LoadStrip(Tiger_, 117, 56, 16, clWhite);
        LoadStrip(Worm_, 32, 32, 3, clWhite);
        const TActorSpec roster[] = {
            {&Bird_, 90, 88, 10, 10, 0},    {&Spider_, 40, 41, 415, 80, 0}, {&Lampa_, 40, 41, 40, 10, 0},
            {&Star_, 50, 41, 640, 470, 0},  {&Tiger_, 117, 56, 10, 350, 0}, {&Tiger_, 117, 56, -200, 340, 1},
            {&Worm_, 32, 32, 10, 340, 0},   {&Worm_, 32, 32, 11, 345, 0},   {&Worm_, 32, 32, 10, 370, 0},
            {&Spider_, 40, 41, 115, 80, 0},
        };
        for (const TActorSpec& spec : roster) {
            auto* actor = new TImageSprite(&Engine);
            actor->Picture = spec.picture;
            actor->Width = spec.width;
            actor->Height = spec.height;
            actor->X = spec.x;
            actor->Y = spec.y;
            actor->FrameStart = spec.frameStart;
            actor->PixelPrecise = true;
            Actors.push_back(actor);
        }
    }

    TImageSprite& Bird() { return *Actors[0]; }
    TImageSprite& Tiger1() { return *Actors[4]; }

    // Every actor centred on the bird: each pair meets the pixel test.
    void PileOnTheBird() {
        const TRect bird = Bird().GetBounds();
        for (TImageSprite* actor : Actors) {
            actor->X = bird.Left + (90 - actor->Width) / 2;
            actor->Y = bird.Top + (88 - actor->Height) / 2;
        }
    }
    // Every actor somewhere on the surface, none cut by its edge.
    void SpreadOverTheSurface() {
        for (size_t i = 0; i < Actors.size(); ++i) {
            Actors[i]->X = 20 + double(i % 5) * 120;
            Actors[i]->Y = 30 + double(i / 5) * 200;
        }
    }

    TSpriteEngine Engine{nullptr};
    std::vector<TImageSprite*> Actors;  // owned by Engine

private:
    TPictureCollectionItem Bird_, Spider_, Lampa_, Star_, Tiger_, Worm_;
};

void BM_CollisionPass_BirdAtStart(benchmark::State& state) {
    TTenActors actors;
    actors.Engine.TargetRect = TRect{0, 0, 632, 431};
    for (auto _ : state) benchmark::DoNotOptimize(actors.Bird().CheckCollisions());
    state.counters["hits"] = actors.Bird().CheckCollisions();
}
BENCHMARK(BM_CollisionPass_BirdAtStart);

void BM_CollisionPass_TigerAmongWorms(benchmark::State& state) {
    TTenActors actors;
    for (auto _ : state) benchmark::DoNotOptimize(actors.Tiger1().CheckCollisions());
    state.counters["hits"] = actors.Tiger1().CheckCollisions();
}
BENCHMARK(BM_CollisionPass_TigerAmongWorms);

void BM_CollisionPass_AllOnTheBird(benchmark::State& state) {
    TTenActors actors;
    actors.PileOnTheBird();
    for (auto _ : state) benchmark::DoNotOptimize(actors.Bird().CheckCollisions());
    state.counters["hits"] = actors.Bird().CheckCollisions();
}
BENCHMARK(BM_CollisionPass_AllOnTheBird);

void BM_DrawAll_TenActors(benchmark::State& state) {
    TTenActors actors;
    actors.SpreadOverTheSurface();
    TDirectDrawSurface surface(632, 431);
    actors.Engine.AttachTarget(&surface);
    for (auto _ : state) {
        actors.Engine.DrawAll();
        benchmark::ClobberMemory();
    }
    state.counters["drawn"] = actors.Engine.DrawnCount;
}
BENCHMARK(BM_DrawAll_TenActors);

}  // namespace
}  // namespace plumora

BENCHMARK_MAIN();
