// A collision pass and a DrawAll over the game's ten actors, with the
// catalogue's own pictures, on the sprite engine alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "catalogue.h"
#include "image_list.h"
#include "surface.h"
#include "image_sprite.h"
#include "sprite_engine.h"

namespace plumora {
namespace {

// One row of the roster: an actor's picture, size, start position and first
// pattern.
struct TRosterRow {
    TPictureCollectionItem* picture;
    int32_t width, height;
    double x, y;
    int32_t frameStart;
};

// The image list's six actor pictures and the ten actors at their start
// positions, with PixelPrecise on.
class TTenActors {
    // Made before the engine and gone after it: the actors point into it.
    TDXImageList Images_;

public:
    TTenActors() {
        LoadImageCatalogue(Images_);
        for (int i = 0; i < Images_.Count(); ++i) Images_.ImageAt(i).InitializeSurface();
        TPictureCollectionItem* bird = &Images_.FindImage("ptak");
        TPictureCollectionItem* spider = &Images_.FindImage("spider");
        TPictureCollectionItem* lampa = &Images_.FindImage("lampa");
        TPictureCollectionItem* star = &Images_.FindImage("star");
        TPictureCollectionItem* tiger = &Images_.FindImage("tiger");
        TPictureCollectionItem* worm = &Images_.FindImage("worm");
        const TRosterRow roster[] = {
            {bird, 90, 88, 10, 10, 0},    {spider, 40, 41, 415, 80, 0}, {lampa, 40, 41, 40, 10, 0},
            {star, 50, 41, 640, 470, 0},  {tiger, 117, 56, 10, 350, 0}, {tiger, 117, 56, -200, 340, 1},
            {worm, 32, 32, 10, 340, 0},   {worm, 32, 32, 11, 345, 0},   {worm, 32, 32, 10, 370, 0},
            {spider, 40, 41, 115, 80, 0},
        };
        for (const TRosterRow& row : roster) {
            auto* actor = new TImageSprite(&Engine);
            actor->Picture = row.picture;
            actor->Width = row.width;
            actor->Height = row.height;
            actor->X = row.x;
            actor->Y = row.y;
            actor->FrameStart = row.frameStart;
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
