// What the rest of a tick shows and plays while the page's message box is
// open waits for the box to close.
#include "message_hold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plumora {
namespace {

using TLog = std::vector<std::string>;

TEST(MessageHoldTest, HeldFrameShownFirstThenTheSoundsInOrder) {
    TMessageHold hold;
    TLog log;
    int a = 0, b = 0;
    hold.Begin();
    hold.HoldFrame();
    hold.HoldSound(&a, [&] { log.push_back("koniec"); });
    hold.HoldSound(&b, [&] { log.push_back("zdech"); });
    EXPECT_TRUE(log.empty());
    hold.End([&] { log.push_back("frame"); });
    EXPECT_FALSE(hold.Active());
    EXPECT_EQ(log, (TLog{"frame", "koniec", "zdech"}));
    // Ended: nothing left to show or play.
    log.clear();
    hold.End([&] { log.push_back("frame"); });
    EXPECT_TRUE(log.empty());
}

TEST(MessageHoldTest, NoFrameHeldNoFrameShown) {
    TMessageHold hold;
    int shown = 0;
    hold.Begin();
    hold.End([&] { ++shown; });
    EXPECT_EQ(shown, 0);
    hold.Begin();
    hold.HoldFrame();
    hold.End([&] { ++shown; });
    hold.Begin();
    hold.End([&] { ++shown; });
    EXPECT_EQ(shown, 1);  // the held frame does not stay held
}

TEST(MessageHoldTest, ASoundThatGoesTakesBackItsStarts) {
    TMessageHold hold;
    TLog log;
    int a = 0, b = 0;
    hold.Begin();
    hold.HoldSound(&a, [&] { log.push_back("a"); });
    hold.HoldSound(&b, [&] { log.push_back("b"); });
    hold.HoldSound(&a, [&] { log.push_back("a again"); });
    hold.ForgetSounds(&a);
    hold.End(nullptr);
    EXPECT_EQ(log, TLog{"b"});
}

}  // namespace
}  // namespace plumora
