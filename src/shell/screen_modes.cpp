#include "shell/screen_modes.h"

#include <QScreen>

namespace plumora {

std::vector<TDisplayMode> ScreenModes(const QScreen* screen) {
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    return {{size.width(), size.height(), 16}, {size.width(), size.height(), 32}};
}

}  // namespace plumora
