// The bird eating worms: the flag of the current stage, the sounds of a tick.
#include <cmath>

#include "trace_fixture.h"

namespace plumora::test {
namespace {

using EatingTest = TraceTest;

struct EatCase {
    const char* Name;
    const char* Worm;
    int Stage;
    const char* Cleared;  // the one flag cleared, or empty
    double WantX;         // where the worm is after the tick
};

TEST_F(EatingTest, ClearsOnlyTheFlagOfTheCurrentStage) {
    const EatCase cases[] = {
        {"Worm1 on stage 1", "Worm1", 1, "Worm1Alive[1]", -40},
        {"Worm1 on stage 2", "Worm1", 2, "Worm1Alive[2]", -40},
        {"Worm1 on stage 4", "Worm1", 4, "Worm1Alive[4]", -40},
        {"Worm2 on stage 2", "Worm2", 2, "Worm2Alive[2]", -50},
        {"Worm2 on stage 3", "Worm2", 3, "Worm2Alive[3]", -50},
        {"Worm3 on stage 3", "Worm3", 3, "Worm3Alive[3]", -50},
        {"Worm3 on stage 4", "Worm3", 4, "Worm3Alive[4]", -50},
        // Where a worm is never present it has no flag: eating still counts.
        {"Worm2 on stage 1", "Worm2", 1, "", -30},
        {"Worm3 on stage 2", "Worm3", 2, "", -50},
    };
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Do({"new", "set Stage " + std::to_string(c.Stage), "set WormsEaten 3"});
        const QJsonObject s = EatWorm(c.Worm);
        EXPECT_EQ(s["WormsEaten"].toInt(), 4);
        EXPECT_EQ(s["Stage"].toInt(), c.Stage);
        EXPECT_EQ(X(s, c.Worm), c.WantX);
        EXPECT_EQ(Sounds(s), QStringList{"zdech"});
        const QJsonObject alive = s["alive"].toObject();
        for (auto it = alive.begin(); it != alive.end(); ++it)
            EXPECT_EQ(it.value().toBool(), it.key() != c.Cleared) << it.key().toStdString();
    }
}

TEST_F(EatingTest, WormEatenOnOneStageIsStillPresentOnTheNext) {
    Do({"set Stage 2"});
    EatWorm("Worm1");
    const QJsonObject s = WalkRight();
    EXPECT_EQ(s["Stage"].toInt(), 3);
    EXPECT_FALSE(Alive(s, "Worm1Alive[2]"));
    EXPECT_TRUE(Alive(s, "Worm1Alive[3]"));
    EXPECT_EQ(X(s, "Worm1"), -38);  // walks in from -40
}

TEST_F(EatingTest, NinthWormWalksBackInOnStageOne) {
    Do({"set WormsEaten 8"});
    const QJsonObject s = EatWorm("Worm1");
    EXPECT_EQ(s["WormsEaten"].toInt(), 9);
    EXPECT_TRUE(Alive(s, "Worm1Alive[1]"));
    // Put at -40 by the bird, then present again: one step on from there,
    // heading right from the next step on.
    EXPECT_EQ(std::abs(X(s, "Worm1") + 40), 2);
    EXPECT_EQ(Dir(s, "Worm1Dir"), 2);
}

TEST_F(EatingTest, SoundsOfATickComeInOrder) {
    // The landing is heard at once inside the tick; the queued end sound
    // comes before the eat sound after the frame is shown.
    Do({"set WormsEaten 8", "set DroppingFalling 1", "set Dropping.Y 480"});
    const QJsonObject s = EatWorm("Worm1");
    EXPECT_EQ(Messages(s), QStringList{" Be Careful !"});
    EXPECT_EQ(Sounds(s), (QStringList{"stuk", "koniec", "zdech"}));
    EXPECT_TRUE(Sounds(Tick()).isEmpty());
}

}  // namespace
}  // namespace plumora::test
