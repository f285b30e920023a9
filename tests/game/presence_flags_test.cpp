// Presence flags: one byte per stage on which the actor lives, and nothing else.
#include "presence_flags.h"

#include <gtest/gtest.h>

namespace plumora {
namespace {

// The template argument is the first stage with a flag and 4 is the last, so an argument of 3
// leaves stages 3 and 4, two flags.
TEST(PresenceFlagsTest, ExistOnlyFromTheFirstStageToStageFour) {
    EXPECT_EQ(TPresenceFlags<1>::Count, 4);
    EXPECT_EQ(TPresenceFlags<2>::Count, 3);
    EXPECT_EQ(TPresenceFlags<3>::Count, 2);
    // Worked out, 4 + 3 * 3 + 4 * 2 + 2 = 23.
    EXPECT_EQ(TPresenceFlags<1>::Count + TPresenceFlags<2>::Count * 3 + TPresenceFlags<1>::Count * 2 +
                  TPresenceFlags<3>::Count,
              23);  // Spider1, Tiger1, Worm1; Spider2, Tiger2, Worm2; Worm3
    EXPECT_FALSE(TPresenceFlags<3>::Exists(0));
    EXPECT_FALSE(TPresenceFlags<3>::Exists(2));
    EXPECT_TRUE(TPresenceFlags<3>::Exists(3));
    EXPECT_TRUE(TPresenceFlags<3>::Exists(4));
    EXPECT_FALSE(TPresenceFlags<3>::Exists(5));
}

TEST(PresenceFlagsTest, ClearingAStageWithoutAFlagDoesNothing) {
    TPresenceFlags<2> flags;
    flags.SetAll();
    // Stages 1 and 5 lie just outside the range 2 to 4, one on either side, where an unchecked
    // index would reach past the flags.
    flags.Clear(1);
    flags.Clear(5);
    for (uint8_t s = 2; s <= 4; ++s) EXPECT_EQ(flags[s], 1) << int(s);
    flags.Clear(3);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(flags[4], 1);
}

TEST(PresenceFlagsTest, OnlyTheValueOneCountsAsSet) {
    TPresenceFlags<1> flags;
    flags.SetAll();
    // A non-zero byte other than 1 tells a comparison with 1 from a plain truth test, which would
    // take 2 as set.
    flags[2] = 2;
    EXPECT_TRUE(flags.IsSet(1));
    EXPECT_FALSE(flags.IsSet(2));
    EXPECT_EQ(PresenceOn(flags, 2), TStagePresence::Parked);
}

TEST(PresenceFlagsTest, TellsWhereTheActorStandsOnEachStage) {
    TPresenceFlags<2> flags;
    flags.SetAll();
    flags.Clear(4);
    // Stages 0 and 5 are no stages at all, whereas stage 1 is a real one that lies before this
    // actor's first.
    EXPECT_EQ(PresenceOn(flags, 0), TStagePresence::NoStage);
    EXPECT_EQ(PresenceOn(flags, 1), TStagePresence::NeverPresent);
    EXPECT_EQ(PresenceOn(flags, 2), TStagePresence::Active);
    EXPECT_EQ(PresenceOn(flags, 4), TStagePresence::Parked);
    EXPECT_EQ(PresenceOn(flags, 5), TStagePresence::NoStage);
}

}  // namespace
}  // namespace plumora
