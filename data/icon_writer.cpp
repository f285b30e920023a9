// plumora-icons DIR ID: writes the bird icon as DIR/<size>x<size>/apps/ID.png
// for every size the catalogue draws it at, the layout of a hicolor icon theme.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>

#include "assets/icon.h"

namespace {

bool WriteIcon(const QString& root, const QString& id, int size) {
    const plumora::TIconImage icon = plumora::BirdIconBitmap(size);
    if (icon.Size != size || icon.Rgba.size() != size_t(size) * size_t(size) * 4) {
        std::fprintf(stderr, "plumora-icons: the %d px icon has the wrong size\n", size);
        return false;
    }
    const QImage image(icon.Rgba.data(), size, size, size * 4, QImage::Format_RGBA8888);
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "plumora-icons: cannot make %s\n", qPrintable(dir));
        return false;
    }
    const QString path = dir + "/" + id + ".png";
    // The copy detaches the image from the icon's buffer before it is written.
    if (!image.copy().save(path, "PNG")) {
        std::fprintf(stderr, "plumora-icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plumora-icons DIR ID\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    try {
        for (int size : plumora::BirdIconSizes())
            if (!WriteIcon(root, id, size)) return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumora-icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
