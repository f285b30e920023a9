// plumora-bench: the frame budget, in one run. One frame tick of the real
// game in a busy scene (the game's own main window offscreen, the real
// catalogue and sprite engine; no wait for the screen, which an offscreen
// window does not have), DrawAll over the ten actors, the bird's collision
// pass with its pixel tests, and a memcpy of one back surface; the parts of
// the tick one by one. Every row has a counter `copies`: its time as a
// multiple of one copy of the back surface, measured once before the
// benchmarks run (a tick should take at most 4 copies, a collision pass at
// most 1, as the rows' labels say). The output is Google Benchmark's own,
// with all its options (--benchmark_filter, --benchmark_format=json,
// --benchmark_out, --benchmark_color, --benchmark_counters_tabular ...).

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "busy_scene.h"
#include "bird.h"
#include "game_handlers.h"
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
const char* const kCopyCold = "memcpy/back_surface_632x431x32_cold";
const char* const kTickCold = "FrameTick/busy_scene_cold";

void CopyBackSurfaceOnce(const std::vector<uint32_t>& from, std::vector<uint32_t>& to) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
}

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// One copy of the back surface in seconds, the yardstick of every row: the
// mean of a tenth of a second of copies, the best of three such runs (a
// busy machine only ever makes a run slower). Measured before the
// benchmarks, so that every row has it, whichever of them run.
double CopySeconds() {
    std::vector<uint32_t> from(size_t(kSurfaceWidth) * kSurfaceHeight, 0x00336699u);
    std::vector<uint32_t> to(from.size());
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 3; ++run) {
        const auto start = TClock::now();
        long copies = 0;
        double seconds = 0;
        do {
            for (int i = 0; i < 16; ++i) CopyBackSurfaceOnce(from, to);
            copies += 16;
            seconds = SecondsSince(start);
        } while (seconds < 0.1);
        best = std::min(best, seconds / double(copies));
    }
    return best;
}

// A row of the table: what it measures, each iteration timed on the wall
// clock, as the game's frame budget is.
struct TRow {
    std::function<void()> Setup{};    // once, before the iterations
    std::function<void()> Untimed{};  // before each iteration, outside the timing
    std::function<void()> Timed{};    // the iteration
    std::function<void(benchmark::State&)> Counters{};  // the row's own, after the iterations
    const char* Label = nullptr;
};

// Registers a row with the counter `copies`: the time of an iteration as a
// multiple of one copy of the back surface (the iterations are timed here
// as well, because a benchmark cannot read the library's own figure).
benchmark::internal::Benchmark* Register(const char* name, double copySeconds, TRow row) {
    return benchmark::RegisterBenchmark(name, [copySeconds, row](benchmark::State& state) {
               if (row.Setup) row.Setup();
               if (row.Label) state.SetLabel(row.Label);
               double seconds = 0;
               for (auto _ : state) {
                   if (row.Untimed) {
                       state.PauseTiming();
                       row.Untimed();
                       state.ResumeTiming();
                   }
                   const auto start = TClock::now();
                   row.Timed();
                   seconds += SecondsSince(start);
               }
               if (row.Counters) row.Counters(state);
               state.counters["copies"] = seconds / double(state.iterations()) / copySeconds;
           })
        ->UseRealTime();
}

// What the game pays: between two ticks it sleeps about 16 ms and the other
// programs on the machine push its pixels out of the caches. Each iteration
// of a cold variant first (untimed) sleeps 16 ms and walks a buffer larger
// than the caches.
constexpr int kColdIterations = 120;

void GoCold(std::vector<uint8_t>& evict) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    for (size_t i = 0; i < evict.size(); i += 64) evict[i] = uint8_t(evict[i] + 1);
    benchmark::DoNotOptimize(evict.data());
}

void RegisterAll(TBusyScene& scene, double copySeconds) {
    TForm1& form = scene.Form();
    const auto from = std::make_shared<std::vector<uint32_t>>(size_t(kSurfaceWidth) * kSurfaceHeight, 0x00336699u);
    const auto to = std::make_shared<std::vector<uint32_t>>(from->size());
    const auto evict = std::make_shared<std::vector<uint8_t>>();
    const auto evictSetUp = [evict] { evict->assign(size_t(64) << 20, 0); };

    Register(kCopy, copySeconds,
             {.Timed = [from, to] { CopyBackSurfaceOnce(*from, *to); },
              .Counters = [from](benchmark::State& state) {
                  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from->size() * sizeof(uint32_t)));
              }});
    Register(kCopyCold, copySeconds,
             {.Setup = evictSetUp, .Untimed = [evict] { GoCold(*evict); },
              .Timed = [from, to] { CopyBackSurfaceOnce(*from, *to); }})
        ->Iterations(kColdIterations);
    Register(kTickCold, copySeconds,
             {.Setup = evictSetUp,
              .Untimed =
                  [&scene, evict] {
                      scene.Restore();
                      GoCold(*evict);
                  },
              .Timed = [] { FrameTick(); }})
        ->Iterations(kColdIterations);

    Register(kTick, copySeconds,
             {.Timed =
                  [&scene] {
                      scene.Restore();
                      FrameTick();
                  },
              .Label = "target: at most 4 copies"});

    Register(kDrawAll, copySeconds,
             {.Setup = [&scene] { scene.Restore(); },
              .Timed = [&form] { form.DXSpriteEngine1().DrawAll(); },
              .Counters = [&form](benchmark::State& state) {
                  state.counters["drawn"] = form.DXSpriteEngine1().Engine()->DrawnCount;
              }});

    const auto hits = std::make_shared<int32_t>(0);
    Register(kPass, copySeconds,
             {.Setup = [&scene] { scene.Restore(); },
              .Timed = [hits] { *hits = GameState.Bird->CheckCollisions(); },
              .Counters =
                  [&scene, hits](benchmark::State& state) {
                      state.counters["pixel_tests"] = scene.OverlapsWithBird();
                      state.counters["hits"] = *hits;
                  },
              .Label = "target: at most 1 copy"});

    // The tick's parts, each the way the tick does it, to show where its
    // time goes.
    Register("TickPart/background_DrawImage", copySeconds,
             {.Setup = [&scene] { scene.Restore(); },
              .Timed = [&form] {
                  form.DXImageList1().ImageAt(kStage4Background).DrawImage(form.DXDraw1().Surface(), 0, 0, 0);
              }});
    Register("TickPart/worm_counter", copySeconds,
             {.Setup = [&scene] { scene.Restore(); },
              .Timed = [&form] { DrawWormCounter(form.DXDraw1(), form.DXImageList1()); }});
    Register("TickPart/MoveAll_with_passes", copySeconds,
             {.Timed = [&scene, &form] {
                 scene.Restore();
                 form.DXSpriteEngine1().MoveAll(1);
             }});
    Register("TickPart/PresentFrame", copySeconds,
             {.Setup = [&scene] { scene.Restore(); }, .Timed = [&form] { form.DXDraw1().PresentFrame(); }});
    Register("TickPart/scene_restore", copySeconds, {.Timed = [&scene] { scene.Restore(); }});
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        TBusyScene scene;
        // On the error stream: standard output is the reporter's alone, so
        // that --benchmark_format=json gives JSON only.
        std::fprintf(stderr, "Busy scene on stage 4, the star hunting, the dropping falling; %d actors overlap the bird:\n%s\n",
                     scene.OverlapsWithBird(), scene.Describe().c_str());
        RegisterAll(scene, CopySeconds());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumora-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
