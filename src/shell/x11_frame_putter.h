#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace plumora {

class TSharedMemory;

// Puts 32-bit 0x00RRGGBB pixels straight into an X11 window. Where the
// server reads shared memory (MIT-SHM with descriptor passing: a local
// server) every part goes that way: pixels that already lie in shared
// memory (the back surface's presented block) are put from where they lie,
// by their place in it, and others are written into the putter's own shared
// block first. Nothing waits for the X server: the toolkit's own
// shared-memory path instead asks for a reply before every repaint that
// overlaps the last one, and at the game's frame rate those round trips cost
// more than the pixels. Instead the server's reading of a frame's parts is
// confirmed one frame later (see StartFrame). Without shared memory (a
// remote server) the parts travel inside core PutImage requests.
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

    // Puts into `window` from now on (the first call for a window asks the
    // server for its visual). False when the window's pixels differ from
    // the screen's; nothing is put then.
    bool UseWindow(WId window);
    WId Window() const { return Window_; }
    // Whether the server reads the parts from shared memory.
    bool SharesMemory() const;
    // The application's connection to the server.
    xcb_connection_t* Connection() const;

    // Starts a frame: returns once the server has read every part put so
    // far (its reply to a request sent after them has long come by the next
    // frame, so this costs nothing), after which the memory they lay in may
    // be written again.
    void StartFrame();
    // Puts the rectangle `from` of pixels that lie in `memory` (the first
    // row at `offset`, rows `pitch` bytes apart, `rows` of them) at `to` in
    // the window, without a copy. False (nothing put) when the server cannot
    // read that memory. `into`, where not 0, is a pixmap of the window's
    // depth to put into instead (see TX11RenderEnlarger); so for PutCopied.
    bool PutShared(const TSharedMemory& memory, size_t offset, int pitch, int rows, const QRect& from, QPoint to,
                   uint32_t into = 0);
    // The memory last put from by PutShared is gone: the server lets go of it.
    void ForgetShared();
    // Puts the rectangle `from` of `image` (32 bits a pixel) at `to` in
    // requests that carry the pixels.
    void PutCopied(const QImage& image, const QRect& from, QPoint to, uint32_t into = 0);
    // Memory for the pixels of a part of `size`, row after row without gaps
    // (size.width() words a row): in the putter's shared block where the
    // server reads one, else a buffer for requests. To be filled and handed
    // to PutPart before the next call; each part of a frame gets its own.
    uint32_t* PartPixels(QSize size);
    // Puts the pixels that the last PartPixels call gave at `rect` (window
    // pixels, the size asked for).
    void PutPart(const uint32_t* pixels, const QRect& rect);
    void FillBlack(const QRect& rect);
    // Sends what was put so far, so that the server starts on it while the
    // frame's next parts are made.
    void Send();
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
