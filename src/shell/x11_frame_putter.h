#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace plumora {

// Puts 32-bit 0x00RRGGBB pixels straight into an X11 window with core
// PutImage requests. The pixels travel inside the requests, so nothing
// waits for the X server: the toolkit's own shared-memory path instead asks
// the server for a reply before every repaint that overlaps the last one,
// and at the game's frame rate those round trips cost more than the pixels.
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

    // `pixels` hold `rect` row after row, without gaps (rect.width() words
    // a row), in window pixels. Split into as many requests as the
    // server's request size needs.
    void Put(const uint32_t* pixels, const QRect& rect);
    void FillBlack(const QRect& rect);
    // Sends what was put (the requests otherwise wait in the buffer).
    void Flush();

private:
    struct TImpl;
    explicit TX11FramePutter(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> Impl_;
    WId Window_ = 0;
};

}  // namespace plumora
