// plumora-bench: the frame budget, in one run. One frame tick of the real
// game in a busy scene (the game's own main window offscreen, the real
// catalogue and sprite engine; no wait for the screen, which an offscreen
// window does not have), DrawAll over the ten actors, the bird's collision
// pass with its pixel tests, and a memcpy of one back surface; the parts of
// the tick one by one; then a summary with every figure as a multiple of the
// copy and the verdict of the targets (a tick at most 4 copies, a collision
// pass at most 1).

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "busy_scene.h"
#include "console_options.h"
#include "bird.h"
#include "game_handlers.h"
#include "ratio_reporter.h"
#include "dx_sprite_engine.h"

namespace plumora::bench {

namespace {

constexpr int kSurfaceWidth = 632;
constexpr int kSurfaceHeight = 431;
// Image index of the stage-4 background.
constexpr int kStage4Background = 12;

const char* const kCopy = "memcpy/back_surface_632x431x32";
const char* const kTick = "FrameTick/busy_scene";
const char* const kDrawAll = "DrawAll/ten_actors";
const char* const kPass = "CollisionPass/bird_pixel_tests";

void CopyBackSurface(benchmark::State& state) {
    std::vector<uint32_t> from(size_t(kSurfaceWidth) * kSurfaceHeight, 0x00336699u);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size() * sizeof(uint32_t)));
}

// What the game pays: between two ticks it sleeps about 16 ms and the other
// programs on the machine push its pixels out of the caches. Each iteration
// of a cold variant first (untimed) sleeps 16 ms and walks a buffer larger
// than the caches.
constexpr int kColdIterations = 120;
const char* const kCopyCold = "memcpy/back_surface_632x431x32_cold";
const char* const kTickCold = "FrameTick/busy_scene_cold";
// As the results name them (a fixed iteration count is part of the name).
const char* const kCopyColdRun = "memcpy/back_surface_632x431x32_cold/iterations:120";
const char* const kTickColdRun = "FrameTick/busy_scene_cold/iterations:120";

void GoCold(benchmark::State& state, std::vector<uint8_t>& evict) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    for (size_t i = 0; i < evict.size(); i += 64) evict[i] = uint8_t(evict[i] + 1);
    benchmark::DoNotOptimize(evict.data());
    state.ResumeTiming();
}

void RegisterAll(TBusyScene& scene) {
    TForm1& form = scene.Form();

    benchmark::RegisterBenchmark(kCopy, CopyBackSurface);
    benchmark::RegisterBenchmark(kCopyCold, [](benchmark::State& state) {
        std::vector<uint32_t> from(size_t(kSurfaceWidth) * kSurfaceHeight, 0x00336699u);
        std::vector<uint32_t> to(from.size());
        std::vector<uint8_t> evict(size_t(64) << 20);
        for (auto _ : state) {
            GoCold(state, evict);
            std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
    })->Iterations(kColdIterations);
    benchmark::RegisterBenchmark(kTickCold, [&scene](benchmark::State& state) {
        std::vector<uint8_t> evict(size_t(64) << 20);
        for (auto _ : state) {
            state.PauseTiming();
            scene.Restore();
            state.ResumeTiming();
            GoCold(state, evict);
            FrameTick();
        }
    })->Iterations(kColdIterations);

    benchmark::RegisterBenchmark(kTick, [&scene](benchmark::State& state) {
        for (auto _ : state) {
            scene.Restore();
            FrameTick();
        }
    });

    benchmark::RegisterBenchmark(kDrawAll, [&scene, &form](benchmark::State& state) {
        scene.Restore();
        for (auto _ : state) form.DXSpriteEngine1().DrawAll();
        state.counters["drawn"] = form.DXSpriteEngine1().Engine()->DrawnCount;
    });

    benchmark::RegisterBenchmark(kPass, [&scene](benchmark::State& state) {
        scene.Restore();
        int32_t hits = 0;
        for (auto _ : state) hits = GameState.Bird->CheckCollisions();
        state.counters["pixel_tests"] = scene.OverlapsWithBird();
        state.counters["hits"] = hits;
    });

    // The tick's parts, each the way the tick does it, to show where its
    // time goes.
    benchmark::RegisterBenchmark("TickPart/background_DrawImage", [&scene, &form](benchmark::State& state) {
        scene.Restore();
        TPictureCollectionItem& back = form.DXImageList1().ImageAt(kStage4Background);
        for (auto _ : state) back.DrawImage(form.DXDraw1().Surface(), 0, 0, 0);
    });
    benchmark::RegisterBenchmark("TickPart/worm_counter", [&scene, &form](benchmark::State& state) {
        scene.Restore();
        for (auto _ : state) DrawWormCounter(form.DXDraw1(), form.DXImageList1());
    });
    benchmark::RegisterBenchmark("TickPart/MoveAll_with_passes", [&scene, &form](benchmark::State& state) {
        for (auto _ : state) {
            scene.Restore();
            form.DXSpriteEngine1().MoveAll(1);
        }
    });
    benchmark::RegisterBenchmark("TickPart/PresentFrame", [&scene, &form](benchmark::State& state) {
        scene.Restore();
        for (auto _ : state) form.DXDraw1().PresentFrame();
    });
    benchmark::RegisterBenchmark("TickPart/scene_restore", [&scene](benchmark::State& state) {
        for (auto _ : state) scene.Restore();
    });
}

}  // namespace

}  // namespace plumora::bench

int main(int argc, char** argv) {
    using namespace plumora::bench;
    // Headless: no desktop, no sound device.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    // The toolkit set the C locale from the environment; numbers in the
    // flags (--benchmark_min_time=0.5) and in the figures keep a '.'.
    std::setlocale(LC_NUMERIC, "C");
    const auto consoleOptions = ConsoleOptionsFromFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        TBusyScene scene;
        std::printf("Busy scene on stage 4, the star hunting, the dropping falling; %d actors overlap the bird:\n%s\n",
                    scene.OverlapsWithBird(), scene.Describe().c_str());
        std::fflush(stdout);
        RegisterAll(scene);
        TRatioReporter reporter(kCopy, {
                                           {kTick, "one frame tick, busy scene", 4},
                                           {kDrawAll, "DrawAll, ten actors", 0},
                                           {kPass, "collision pass of the bird, pixel tests", 1},
                                           {"TickPart/background_DrawImage", "  tick part: background", 0},
                                           {"TickPart/worm_counter", "  tick part: worm icon and counter", 0},
                                           {"TickPart/MoveAll_with_passes", "  tick part: MoveAll(1) with passes", 0},
                                           {"TickPart/PresentFrame", "  tick part: PresentFrame", 0},
                                           {kCopyColdRun, "cold: the copy after 16 ms, caches evicted", 0},
                                           {kTickColdRun, "cold: one frame tick after 16 ms, caches evicted", 0},
                                       },
                                consoleOptions);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumora-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
