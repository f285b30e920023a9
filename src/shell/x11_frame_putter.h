#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace plumora {

// Puts 32-bit 0x00RRGGBB pixels straight into an X11 window. Small parts
// (a frame's changes) travel inside core PutImage requests, so nothing waits
// for the X server: the toolkit's own shared-memory path instead asks the
// server for a reply before every repaint that overlaps the last one, and at
// the game's frame rate those round trips cost more than the pixels. Large
// parts (a whole frame) go through shared memory where the server offers
// it, so that a full-screen picture does not stall in the socket; the
// server's reading of them is confirmed one frame later, without a wait.
// One putter serves one window.
class TX11FramePutter {
public:
    // A putter for the application's X11 connection, or null when the
    // application does not run on X11 or the screen's pixels are not 24-bit
    // colour in 32-bit little-endian words.
    static std::unique_ptr<TX11FramePutter> ForApplication();
    ~TX11FramePutter();
    TX11FramePutter(const TX11FramePutter&) = delete;
    TX11FramePutter& operator=(const TX11FramePutter&) = delete;

    // Aims at `window` (once per window: the first call asks the server for
    // the window's visual). False when the window's pixels differ from the
    // screen's; nothing is put then.
    bool Aim(WId window);
    WId Window() const { return Window_; }

    // Memory for the pixels of a part of `size`, row after row without gaps
    // (size.width() words a row), to be filled and handed to Put before the
    // next call.
    uint32_t* Pixels(QSize size);
    // Puts the pixels that the last Pixels call gave at `rect` (window
    // pixels, the size asked for).
    void Put(const uint32_t* pixels, const QRect& rect);
    void FillBlack(const QRect& rect);
    // Sends what was put (the requests otherwise wait in the buffer). One
    // frame's parts end with it.
    void Flush();

private:
    struct TImpl;
    explicit TX11FramePutter(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> Impl_;
    WId Window_ = 0;
};

}  // namespace plumora
