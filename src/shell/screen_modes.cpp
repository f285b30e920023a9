#include "screen_modes.h"

#include <QScreen>

namespace plumora {

std::vector<TDisplayMode> ScreenModes(const QScreen* screen) {
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    std::vector<TDisplayMode> modes;
    // Any mode the screen can hold can be shown, scaled; the standard
    // 640 x 480 is what the game asks for.
    if (size.width() >= 640 && size.height() >= 480) modes = {{640, 480, 16}, {640, 480, 32}};
    modes.push_back({size.width(), size.height(), 16});
    modes.push_back({size.width(), size.height(), 32});
    return modes;
}

}  // namespace plumora
