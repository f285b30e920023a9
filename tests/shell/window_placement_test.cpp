// Where the main window's frame goes on screens large and small.
#include <gtest/gtest.h>

#include "window_placement.h"

namespace plumora {
namespace {

TEST(WindowPlacementTest, TheFrameIsCentredAndKeptInsideTheAvailableAreaTopLeftFirst) {
    // The window's frame under a window manager with thin borders and a
    // 20-pixel title bar: 634 x 474 outside.
    const QSize frame(634, 474);
    struct Case {
        const char* name;
        QRect area;
        QPoint place;
    };
    const Case cases[] = {
        {"a large screen: centred", QRect(0, 0, 1280, 1024), QPoint(323, 275)},
        {"640 x 480: all of it on the screen", QRect(0, 0, 640, 480), QPoint(3, 3)},
        {"320 x 240: title bar and menus reachable", QRect(0, 0, 320, 240), QPoint(0, 0)},
        {"a panel on top: below it", QRect(0, 30, 640, 450), QPoint(3, 30)},
        {"a panel on the left and too little height", QRect(48, 0, 800, 400), QPoint(131, 0)},
        {"a second screen to the right", QRect(1280, 0, 1024, 768), QPoint(1475, 147)},
        {"exactly the frame's size", QRect(10, 10, 634, 474), QPoint(10, 10)},
        // An odd pixel left over: it goes to the right and below, as
        // halving the rest downwards gives.
        {"an odd leftover", QRect(0, 0, 1279, 1023), QPoint(322, 274)},
        {"an odd leftover on a panel's side", QRect(31, 17, 639, 479), QPoint(33, 19)},
        {"a pixel too small: the near edges inside", QRect(0, 0, 633, 473), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceFrameInside(frame, c.area), c.place);
    }
}

}  // namespace
}  // namespace plumora
