/*
 * Polls the browser for one pad per call, packs its state into two doubles and a bit mask in the
 * module's memory, and unpacks that into a TPadState for ReadingOfPad to convert.
 */
#include "gamepad_source.h"

#include <emscripten.h>

#include "gamepad_reading.h"

namespace {

// Fills axes[0..1] and the button bits (1 the first button, 2/4/8/16 the
// d-pad's up, down, left, right) of the index-th connected pad; 0 when
// there is none.
EM_JS(int, plumora_read_pad, (int index, double* axes, int* buttons), {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0, n = 0; i < pads.length; i++) {
        var pad = pads[i];
        // Only connected pads advance n, so empty slots are passed over: with slots {null, pad,
        // pad}, index 1 is the pad in slot 2.
        if (!pad || !pad.connected || n++ !== index) continue;
        var pressed = function(k) { return k < pad.buttons.length && pad.buttons[k].pressed; };
        // A byte address shifted by 3 indexes 8-byte doubles; a missing axis reads as centred.
        HEAPF64[axes >> 3] = pad.axes.length > 0 ? pad.axes[0] : 0;
        HEAPF64[(axes >> 3) + 1] = pad.axes.length > 1 ? pad.axes[1] : 0;
        var bits = pressed(0) ? 1 : 0;
        if (pad.mapping === "standard")
            for (var d = 0; d < 4; d++)
                if (pressed(12 + d)) bits |= 2 << d;
        HEAP32[buttons >> 2] = bits;
        return 1;
    }
    return 0;
});

}  // namespace

namespace plumora {

bool TGamepadSource::Read(int id, TJoystickReading& out) {
    double axes[2] = {0, 0};
    int buttons = 0;
    // Without such a pad, out keeps what the caller had in it.
    if (!plumora_read_pad(id, axes, &buttons)) return false;
    TPadState pad;
    pad.AxisX = axes[0];
    pad.AxisY = axes[1];
    pad.Button0 = (buttons & 1) != 0;
    pad.DpadUp = (buttons & 2) != 0;
    pad.DpadDown = (buttons & 4) != 0;
    pad.DpadLeft = (buttons & 8) != 0;
    pad.DpadRight = (buttons & 16) != 0;
    out = ReadingOfPad(pad);
    return true;
}

}  // namespace plumora
