#include "icon_file.h"

#include <QImage>
#include <QString>

#include <stdexcept>

namespace plumora {

void WriteIconPng(const TIconImage& icon, const std::string& path) {
    if (icon.Size <= 0 || icon.Rgba.size() != size_t(icon.Size) * size_t(icon.Size) * 4)
        throw std::runtime_error("the " + std::to_string(icon.Size) + " px icon has the wrong size");
    const QImage image(icon.Rgba.data(), icon.Size, icon.Size, icon.Size * 4, QImage::Format_RGBA8888);
    // The copy detaches the image from the icon's buffer before it is written.
    if (!image.copy().save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

}  // namespace plumora
