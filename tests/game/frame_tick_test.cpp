// The frame as it reaches the viewer: the worm counter, drawn anew each
// tick, goes out only on the frames where it looks different. A scripted
// game runs twice, with the counter sent with every frame (as all drawing
// is) and left out where it shows the same; every presented picture must be
// the same pixel for pixel, and the counter must stay out of every frame
// where it did not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "rules_host.h"
#include "surface.h"

namespace plumora::test {
namespace {

// The windowless host with bounds that can change, as a window's do.
class TMovableHost final : public TRulesHost {
public:
    TRect WindowBounds() const override { return Bounds; }
    TRect Bounds = plumora::Bounds(100, 50, 632, 453);
};

// What a viewer shows: the presented frames' changes copied onto a picture
// of its own, as the window (or the trace tool) keeps it.
struct TViewer {
    std::vector<uint32_t> Picture;
    int Width = 0;

    void Present(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
        const bool fresh = surface.Width() != Width || Picture.size() != size_t(surface.Width()) * surface.Height();
        Width = surface.Width();
        if (fresh) Picture.assign(size_t(surface.Width()) * surface.Height(), 0);
        const auto copy = [&](const TRect& r) {
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) Picture[size_t(y) * Width + x] = surface.Pixel32(x, y);
        };
        if (fresh || changes.All())
            copy(surface.ClientRect());
        else
            for (const TRect& r : changes.Rects()) copy(r);
    }
    std::vector<uint32_t> Part(const TRect& r) const {
        std::vector<uint32_t> part;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) part.push_back(Picture[size_t(y) * Width + x]);
        return part;
    }
};

// FNV-1a over the picture's pixels.
uint64_t HashOf(const std::vector<uint32_t>& pixels) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t p : pixels)
        for (int b = 0; b < 4; ++b) h = (h ^ ((p >> (8 * b)) & 0xFF)) * 1099511628211ull;
    return h;
}

int64_t PixelsOf(const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
    if (changes.All()) return int64_t(surface.Width()) * surface.Height();
    int64_t n = 0;
    for (const TRect& r : changes.Rects()) n += int64_t(r.Width()) * r.Height();
    return n;
}

// One presented frame: the part of the script it came in, the viewer's
// picture, the counter's place and pixels there, and what went out.
struct TPresented {
    std::string Step;
    uint64_t Picture = 0;
    bool SameAsSurface = false;
    TRect Counter;
    std::vector<uint32_t> CounterPixels;
    TSurfaceChanges Changes;
    int64_t Pixels = 0;
};

// The counter on a window w wide: the icon at (w - 80, 10), 32 square, the
// count from (w - 40, 10) in a cell 35 high, all on the 632 x 431 surface.
TRect CounterOn(int w) { return ClippedTo(Bounds(w - 80, 10, 80, 35), 632, 431); }

// A game played by a script: standing still, worms eaten, the bird flying
// under the counter to the next stage and back along it, standing on it, a
// new game, the display restarted and the window made wider.
std::vector<TPresented> PlayScript(bool leaveOutSteady) {
    TMovableHost host;
    TGameState& g = GameState;
    host.DXDraw1().LeaveOutSteadyArea = leaveOutSteady;
    std::vector<TPresented> frames;
    TViewer viewer;
    std::string step;
    host.DXDraw1().OnPresent = [&](const TDirectDrawSurface& surface, const TSurfaceChanges& changes) {
        viewer.Present(surface, changes);
        TPresented f;
        f.Step = step;
        f.Picture = HashOf(viewer.Picture);
        std::vector<uint32_t> whole;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) whole.push_back(surface.Pixel32(x, y));
        f.SameAsSurface = whole == viewer.Picture;
        f.Counter = CounterOn(host.WindowBounds().Width());
        f.CounterPixels = viewer.Part(f.Counter);
        f.Changes = changes;
        f.Pixels = PixelsOf(surface, changes);
        frames.push_back(std::move(f));
    };
    const auto ticks = [&](int n, unsigned keys = Key::None) {
        for (int i = 0; i < n; ++i) host.Tick(keys);
    };
    const auto keepAwayFromTheBird = [] {
        TGameState& g = GameState;
        g.Tiger1->X = -100;
        g.Tiger2->X = -200;
        g.Spider1->X = -300;
        g.Spider2->X = -300;
    };

    step = "standing still";
    ticks(20);
    for (int i = 0; i < 3; ++i) {
        step = "a worm eaten";
        keepAwayFromTheBird();
        g.Worm1->X = 200;
        g.Bird->X = 200 - 29;
        g.Bird->Y = g.Worm1->Y - 28;
        ticks(8);
    }
    step = "the bird flying under the counter to the next stage";
    keepAwayFromTheBird();
    g.Bird->X = 470;
    g.Bird->Y = 14;
    ticks(70, Key::Right);
    step = "the next stage";
    ticks(10);
    step = "the bird flying back along the counter";
    keepAwayFromTheBird();
    g.Bird->X = 630;
    g.Bird->Y = 30;
    ticks(40, Key::Left);
    step = "the bird standing on the counter";
    g.Bird->X = 575;
    g.Bird->Y = 12;
    ticks(10);
    step = "a new game";
    StartNewGame();
    ticks(10);
    step = "the display restarted";
    host.DXDraw1().StopDisplay();
    host.DXDraw1().StartDisplay();
    ticks(10);
    step = "the window wider";
    host.Bounds = Bounds(100, 50, 640, 480);
    ticks(10);
    host.DXDraw1().OnPresent = nullptr;
    return frames;
}

TEST(FrameTickTest, TheCounterGoesOutOnlyWhenItLooksDifferentAndEveryFrameStaysTheSame) {
    const std::vector<TPresented> plain = PlayScript(false);
    const std::vector<TPresented> steady = PlayScript(true);
    ASSERT_EQ(plain.size(), steady.size());
    ASSERT_GT(plain.size(), 200u);

    int64_t plainPixels = 0, steadyPixels = 0;
    int same = 0;
    std::vector<std::string> changedIn;
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i) + ", " + plain[i].Step);
        ASSERT_EQ(steady[i].Picture, plain[i].Picture) << "the picture differs";
        ASSERT_TRUE(plain[i].SameAsSurface);
        ASSERT_TRUE(steady[i].SameAsSurface) << "the viewer lags the surface";
        plainPixels += plain[i].Pixels;
        steadyPixels += steady[i].Pixels;
        // The counter looks as it did in the frame before, at the same place
        // (a new surface's first frame goes out whole all the same).
        const bool unchanged = i > 0 && plain[i].Counter == plain[i - 1].Counter &&
                               plain[i].CounterPixels == plain[i - 1].CounterPixels;
        if (unchanged && !steady[i].Changes.All()) {
            ++same;
            EXPECT_FALSE(steady[i].Changes.Meets(steady[i].Counter)) << "the unchanged counter went out";
        } else if (changedIn.empty() || changedIn.back() != plain[i].Step) {
            changedIn.push_back(plain[i].Step);
        }
        // Sent as drawn, the counter goes out with every frame.
        EXPECT_TRUE(plain[i].Changes.Meets(plain[i].Counter));
    }
    // Each part of the script but the still ones shows the counter changing.
    const char* const changing[] = {"a worm eaten",
                                    "the bird flying under the counter to the next stage",
                                    "the bird flying back along the counter",
                                    "the bird standing on the counter",
                                    "a new game",
                                    "the window wider"};
    for (const std::string s : changing)
        EXPECT_NE(std::find(changedIn.begin(), changedIn.end(), s), changedIn.end()) << s << " changes the counter";
    EXPECT_GT(same, int(plain.size()) / 2);
    EXPECT_LT(steadyPixels, plainPixels);
    std::cout << "pixels sent: " << plainPixels << " with the counter every frame, " << steadyPixels
              << " with it only where it changed (" << plain.size() << " frames, " << same
              << " with the counter unchanged)\n";
}

}  // namespace
}  // namespace plumora::test
