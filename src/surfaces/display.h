#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "steady_area.h"
#include "surface.h"

namespace plumora {

class TCanvas;

class EDXDrawError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Kinds of notification a display sends to its listeners.
enum class TDXDrawNotifyType { Initialized, Finalized, Destroying, SurfaceRestored };

enum TDXDrawOption : uint32_t {
    doFullScreen = 1u << 0,
    doAllowReboot = 1u << 1,
    doWaitVBlank = 1u << 2,
    doDirectX7Mode = 1u << 3,
    doHardware = 1u << 4,
    doSelectDriver = 1u << 5,
};

// A screen mode the desktop can show.
struct TDisplayMode {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    friend bool operator==(const TDisplayMode&, const TDisplayMode&) = default;
};

// The full-screen mode request.
struct TDisplaySettings {
    int Width = 640;
    int Height = 480;
    int BitCount = 16;
    bool FixedBitCount = true;
    bool FixedRatio = true;
    bool FixedSize = false;
};

// Picks the full-screen mode: the requested one if offered; else the smallest
// offered mode at least as large with the same aspect ratio and depth; else the
// smallest at least as large with the same depth. Throws EDXDrawError
// "Display mode cannot be changed (%dx%d %dbit)" when none fits.
TDisplayMode SelectDisplayMode(const TDisplaySettings& want, const std::vector<TDisplayMode>& offered);

// The display: owns the back surface while it is up and tells its listeners
// when it comes up and goes down. It knows nothing of windows; the shell
// gives it the list of screen modes and takes the presented frames.
class TDXDraw {
public:
    using TListener = std::function<void(TDXDraw&, TDXDrawNotifyType)>;
    using TListenerId = int;

    TDXDraw();
    ~TDXDraw();  // sends Destroying to the listeners still registered
    TDXDraw(const TDXDraw&) = delete;
    TDXDraw& operator=(const TDXDraw&) = delete;

    uint32_t Options = doAllowReboot | doWaitVBlank | doDirectX7Mode | doHardware | doSelectDriver;
    TDisplaySettings Display;
    int SurfaceWidth = 632;
    int SurfaceHeight = 431;

    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;
    // Modes offered for full screen (asked at each full-screen start).
    std::function<std::vector<TDisplayMode>()> OfferedModes;
    // Shows a finished frame: the back surface and what changed on it since
    // the last frame presented (the shell copies that much to the screen).
    std::function<void(const TDirectDrawSurface&, const TSurfaceChanges&)> OnPresent;
    // Whether back surfaces record what changes on them and flip between
    // two blocks of pixels (see TDirectDrawSurface); off, every frame is
    // drawn in full on one block and shown as a copy.
    bool TrackChanges = true;
    // A part of the frame that is drawn anew each time but seldom looks
    // different (the worm counter): a frame that shows the same there as the
    // one before goes out without it among its changes (see TSteadyArea).
    // Set at each frame; kept across display restarts. Empty: none.
    void SetSteadyArea(const TRect& area) { Steady_.SetArea(area); }
    const TRect& SteadyArea() const { return Steady_.Area(); }
    // Off, the steady part goes out with each frame as drawn: the plain path
    // that leaving it out must match pixel for pixel.
    bool LeaveOutSteadyArea = true;
    // Told just before the back surface is freed (the display stops or goes),
    // while it still holds the last frame: a viewer showing its pixels
    // takes a copy.
    std::function<void()> OnSurfaceGoing;

    bool FullScreen() const { return (Options & doFullScreen) != 0; }

    // Stops the display if it is up, then brings it up in the mode Options
    // selects, notifies Initialized and raises OnInitialize. Throws, leaving
    // the display down, when the mode cannot be set.
    void StartDisplay();
    // If up: notifies Finalized, raises OnFinalize and frees the back surface.
    void StopDisplay();
    // Hands the back surface to OnPresent while the display is up.
    void PresentFrame();

    bool Initialized() const { return Surface_ != nullptr; }
    // The back surface; null while the display is down.
    TDirectDrawSurface* Surface() { return Surface_.get(); }
    // The mode chosen by the last full-screen start.
    TDisplayMode CurrentMode() const { return Mode_; }

    // The text canvas the display hands out over its back surface (the
    // shell gives it the real one); kept across display restarts.
    void SetCanvas(std::unique_ptr<TCanvas> canvas);
    // The text canvas over the back surface; the same object every time.
    // Only valid while the display is up and a canvas was given.
    TCanvas& SurfaceCanvas();
    void ReleaseCanvas();

    // Registering with a display that is up sends Initialized at once;
    // unregistering from a display that is up sends Finalized.
    TListenerId RegisterNotifyEvent(TListener listener);
    void UnRegisterNotifyEvent(TListenerId id);

private:
    void Notify(TDXDrawNotifyType kind, bool lastFirst = false);

    struct TEntry {
        TListenerId Id;
        TListener Fn;
    };
    std::vector<TEntry> Listeners_;
    TListenerId NextId_ = 1;
    std::unique_ptr<TDirectDrawSurface> Surface_;
    std::unique_ptr<TCanvas> Canvas_;
    TDisplayMode Mode_;
    TSteadyArea Steady_;
};

}  // namespace plumora
