/*
 * Exercises the choice of a full-screen mode, then the life of a TDXDraw: starting, stopping,
 * presenting and destroying it. SelectDisplayMode is first tested alone on lists of offered modes,
 * and later through StartDisplay, which gets its list from OfferedModes. The lifecycle tests
 * mostly work by logging: listeners and event handlers append strings, and the order of the
 * entries is what is checked. Tests of destruction use a display in an inner block, with a log
 * outside it that can still be read afterwards.
 */
#include "display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plumora {
namespace {

TEST(SelectDisplayModeTest, PicksTheRequestedModeOrTheSmallestThatFits) {
    const TDisplaySettings want;  // 640 x 480 x 16, fixed depth and ratio
    // Depth is a strict filter, and ratio comes before size: 720x480 is smaller than 800x600, but
    // it is 3:2 while 640x480 is 4:3, so 800x600 wins. Ratio is only a preference, though: with
    // 800x600 ruled out by its 32 bits, the 5:4 mode 1280x1024 is taken.
    struct Case {
        const char* name;
        std::vector<TDisplayMode> offered;
        TDisplayMode chosen;
    } cases[] = {
        {"requested mode offered", {{800, 600, 16}, {640, 480, 16}, {640, 480, 32}}, {640, 480, 16}},
        {"smallest larger one of the same ratio", {{1024, 768, 16}, {800, 600, 16}, {720, 480, 16}}, {800, 600, 16}},
        {"no same ratio: smallest larger one", {{1280, 720, 16}, {720, 480, 16}}, {720, 480, 16}},
        {"a larger mode of another depth does not count",
         {{800, 600, 32}, {1280, 1024, 16}}, {1280, 1024, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectDisplayMode(want, c.offered), c.chosen);
    }
}

TEST(SelectDisplayModeTest, NoSuitableModeRaisesWithTheRequestedMode) {
    // A mode must be large enough both ways: 640x400 fails on height alone and 600x480 on width
    // alone.
    struct Case {
        const char* name;
        std::vector<TDisplayMode> offered;
    } cases[] = {
        {"nothing offered", {}},
        {"only other depths", {{640, 480, 32}, {800, 600, 24}}},
        {"only smaller modes", {{320, 240, 16}, {640, 400, 16}, {600, 480, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SelectDisplayMode(TDisplaySettings{}, c.offered);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error raised";
        } catch (const EDXDrawError& e) {
            EXPECT_STREQ(e.what(), "Display mode cannot be changed (640x480 16bit)");
        }
    }
}

// Records what the display tells its listeners and its two events.
class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        Draw.OnInitialize = [this] { Log.push_back("OnInitialize"); };
        Draw.OnFinalize = [this] { Log.push_back("OnFinalize"); };
    }

    TDXDraw::TListener Recorder(std::string name) {
        // The name is captured by value because the listener outlives this call. The table is
        // indexed by the enum's numeric value, so its order must match TDXDrawNotifyType.
        return [this, name](TDXDraw&, TDXDrawNotifyType kind) {
            static const char* const kinds[] = {"Initialized", "Finalized", "Destroying", "SurfaceRestored"};
            Log.push_back(name + " " + kinds[int(kind)]);
        };
    }

    // Declared before Draw so that it is destroyed after it: Draw notifies its remaining listeners
    // while being destroyed, and the recorders then still write here.
    std::vector<std::string> Log;
    TDXDraw Draw;
};

TEST_F(DisplayTest, StartAndStopNotifyListenersAndRaiseTheEvents) {
    Draw.RegisterNotifyEvent(Recorder("engine"));
    Draw.RegisterNotifyEvent(Recorder("sprites"));
    Draw.StopDisplay();
    EXPECT_TRUE(Log.empty()) << "stopping a display that is down does nothing";

    Draw.StartDisplay();
    ASSERT_NE(Draw.Surface(), nullptr);
    EXPECT_EQ(Draw.Surface()->Width(), 632);
    EXPECT_EQ(Draw.Surface()->Height(), 431);
    Draw.StartDisplay();  // stops first
    Draw.StopDisplay();
    // Two full cycles, the first ended by the second StartDisplay. Listeners hear of the start in
    // order of registration and of the stop in reverse, each time ahead of the display's own
    // event.
    const std::vector<std::string> expected = {
        "engine Initialized", "sprites Initialized", "OnInitialize",
        "sprites Finalized",  "engine Finalized",    "OnFinalize",
        "engine Initialized", "sprites Initialized", "OnInitialize",
        "sprites Finalized",  "engine Finalized",    "OnFinalize",
    };
    EXPECT_EQ(Log, expected);
    EXPECT_FALSE(Draw.Initialized());
    EXPECT_EQ(Draw.Surface(), nullptr);
}

TEST_F(DisplayTest, ListenersJoiningOrLeavingAnUpDisplayHearOfIt) {
    const TDXDraw::TListenerId early = Draw.RegisterNotifyEvent(Recorder("early"));
    Draw.UnRegisterNotifyEvent(early);
    EXPECT_TRUE(Log.empty()) << "display down: nothing to tell";

    Draw.StartDisplay();
    // Drops the OnInitialize entry from the start, so that the next check sees only what
    // registering caused.
    Log.clear();
    const TDXDraw::TListenerId id = Draw.RegisterNotifyEvent(Recorder("late"));
    EXPECT_EQ(Log, std::vector<std::string>{"late Initialized"});
    Draw.UnRegisterNotifyEvent(id);
    EXPECT_EQ(Log, (std::vector<std::string>{"late Initialized", "late Finalized"}));
    Draw.StopDisplay();
    EXPECT_EQ(Log.back(), "OnFinalize");
}

TEST_F(DisplayTest, AListenerRemovedDuringANotificationIsNotCalledAfterwards) {
    // The first listener's owner takes the second one's down with it, as a
    // sprite engine destroyed with its image list would.
    std::vector<std::string> log;
    {
        TDXDraw draw;
        // Captured by reference, since the id is known only after the first listener is
        // registered. The display is never started, so the one notification comes from its
        // destruction at the end of the block.
        TDXDraw::TListenerId second = 0;
        draw.RegisterNotifyEvent([&](TDXDraw& d, TDXDrawNotifyType) {
            log.push_back("first");
            d.UnRegisterNotifyEvent(second);
        });
        second = draw.RegisterNotifyEvent([&](TDXDraw&, TDXDrawNotifyType) { log.push_back("second"); });
    }
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(DisplayTest, FullScreenWithoutASuitableModeLeavesTheDisplayDown) {
    Draw.RegisterNotifyEvent(Recorder("engine"));
    Draw.Options |= doFullScreen;
    Draw.OfferedModes = [] { return std::vector<TDisplayMode>{{640, 480, 32}, {1920, 1080, 32}}; };
    try {
        Draw.StartDisplay();
        FAIL() << "no error raised";
    } catch (const EDXDrawError& e) {
        EXPECT_STREQ(e.what(), "Display mode cannot be changed (640x480 16bit)");
    }
    // The mode is chosen before anything is created or announced, so a failed start leaves no
    // surface and no listener expecting a Finalized.
    EXPECT_FALSE(Draw.Initialized());
    EXPECT_EQ(Draw.Surface(), nullptr);
    EXPECT_TRUE(Log.empty()) << "neither Initialized nor OnInitialize";

    // Back in a window the display comes up.
    Draw.Options &= ~uint32_t(doFullScreen);
    Draw.StartDisplay();
    EXPECT_TRUE(Draw.Initialized());
    EXPECT_EQ(Log.back(), "OnInitialize");
}

TEST_F(DisplayTest, FullScreenTakesTheChosenMode) {
    Draw.Options |= doFullScreen;
    Draw.OfferedModes = [] { return std::vector<TDisplayMode>{{1024, 768, 16}, {800, 600, 16}}; };
    Draw.StartDisplay();
    // Both offered modes are 4:3 and larger than 640x480, so the smaller one wins although it is
    // listed second.
    EXPECT_EQ(Draw.CurrentMode(), (TDisplayMode{800, 600, 16}));
    EXPECT_EQ(Draw.Surface()->Width(), 632) << "the back surface keeps its size";
}

TEST_F(DisplayTest, PresentsFramesOnlyWhileUp) {
    int presented = 0;
    Draw.OnPresent = [&](const TDirectDrawSurface& s, const TSurfaceChanges&) {
        EXPECT_EQ(&s, Draw.Surface());
        ++presented;
    };
    Draw.PresentFrame();
    Draw.StartDisplay();
    Draw.PresentFrame();
    Draw.StopDisplay();
    Draw.PresentFrame();
    EXPECT_EQ(presented, 1);
}

TEST_F(DisplayTest, DestroyingTellsListenersStillRegistered) {
    std::vector<std::string> log;
    {
        TDXDraw draw;
        draw.RegisterNotifyEvent([&](TDXDraw&, TDXDrawNotifyType kind) {
            // The start below notifies this listener too, so other kinds are left out of the log.
            if (kind == TDXDrawNotifyType::Destroying) log.push_back("Destroying");
        });
        draw.StartDisplay();
    }
    EXPECT_EQ(log, std::vector<std::string>{"Destroying"});
}

}  // namespace
}  // namespace plumora
