// The desktop trace's `frame` line holds the SHA-256 of what the main window
// shows: the view's own copy of the last presented frame, hashed here by Qt.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <string>
#include <vector>

#include "dxdraw_view.h"
#include "main_window.h"
#include "trace_session.h"
#include "trace_window.h"

namespace plumora::trace {
namespace {

// The picture as 0x00RRGGBB pixels, least significant byte first, rows top
// to bottom (the view's image is RGB32: its top byte is 0xff).
std::string HashOfPicture(const QImage& image) {
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t p = row[x] & 0x00FFFFFF;
            for (int b = 0; b < 4; ++b) bytes.append(char(uint8_t(p >> (8 * b))));
        }
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

TEST(FrameHashTest, IsTheHashOfThePictureTheWindowShows) {
    TTraceWindow window;
    TTraceSession& session = window.Session();
    const std::vector<std::vector<std::string>> steps = {
        {"ticks 5 R"},
        {"set Bird.X 549", "set Bird.Y 10", "tick R"},  // to stage 2
        {"set WormsEaten 8", "set Worm1.X 200", "set Worm1.Y 340", "set Tiger1.X -100", "set Tiger2.X -200",
         "set Bird.X 171", "set Bird.Y 312", "tick"},  // back to stage 1 after the warning
        {"ticks 9 F"},
        {"new"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.back());
        for (const std::string& command : step) session.Execute(command);
        const QImage& shown = window.Form().DXDrawView().Frame();
        ASSERT_EQ(shown.size(), QSize(632, 431));
        EXPECT_EQ(session.Execute("frame"),
                  (std::vector<std::string>{"{\"frame\": " + std::to_string(session.TicksRun()) + ", \"sha256\": \"" +
                                            HashOfPicture(shown) + "\"}"}));
    }
}

}  // namespace
}  // namespace plumora::trace
