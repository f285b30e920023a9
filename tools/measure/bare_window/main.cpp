// plumora-bare-window: the yardstick for the game's start-up time and
// memory. The least a Qt Widgets program does to show a picture: one label
// of 640 x 480 showing an image made here, with nothing else in the window.
// The image has four quadrants of known colours (top left 0x204080, top
// right 0x804020, bottom left 0x208040, bottom right 0xC0C020), each with a
// lighter cross through its centre, so that an outside probe can tell from a
// few pixels that the picture is on the screen.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

QImage MakePicture() {
    QImage image(Width, Height, QImage::Format_RGB32);
    static constexpr uint32_t Quadrants[2][2] = {{0x204080u, 0x804020u}, {0x208040u, 0xC0C020u}};
    for (int y = 0; y < Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const bool cross = (x % (Width / 2)) == Width / 4 || (y % (Height / 2)) == Height / 4;
            const uint32_t colour = Quadrants[y >= Height / 2][x >= Width / 2];
            row[x] = 0xFF000000u | (cross ? colour | 0x303030u : colour);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("plumora-bare-window"));
    label.setPixmap(QPixmap::fromImage(MakePicture()));
    label.setFixedSize(Width, Height);
    label.show();
    return app.exec();
}
