// The dropping: riding, falling, landing, and what it takes out.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using DroppingTest = TraceTest;

TEST_F(DroppingTest, RidesHiddenUnderTheBird) {
    const QJsonObject s = Tick();
    EXPECT_EQ(X(s, "Dropping"), 50);
    EXPECT_EQ(Y(s, "Dropping"), 60);
    EXPECT_FALSE(Actor(s, "Dropping")["Visible"].toBool());
    EXPECT_FALSE(s["DroppingFalling"].toBool());
}

TEST_F(DroppingTest, LandsOnThe85thFallingStepAt485) {
    Tick();  // riding at Y 60 under the bird at Y 10
    const QJsonObject fired = Tick("F");
    EXPECT_TRUE(fired["DroppingFalling"].toBool());
    EXPECT_EQ(Y(fired, "Dropping"), 65);
    EXPECT_TRUE(Actor(fired, "Dropping")["Visible"].toBool());

    const auto falling = Ticks(84);
    EXPECT_EQ(Y(falling[82], "Dropping"), 480);  // 84th falling step: not yet past 480
    EXPECT_TRUE(falling[82]["DroppingFalling"].toBool());
    EXPECT_FALSE(Sounds(falling[82]).contains("stuk"));

    const QJsonObject landed = falling[83];  // the 85th falling step reaches 485
    EXPECT_FALSE(landed["DroppingFalling"].toBool());
    EXPECT_EQ(Y(landed, "Dropping"), 60);
    EXPECT_TRUE(Actor(landed, "Dropping")["Visible"].toBool());  // drawn once at its riding place
    EXPECT_TRUE(Sounds(landed).contains("stuk"));

    EXPECT_FALSE(Actor(Tick(), "Dropping")["Visible"].toBool());
}

TEST_F(DroppingTest, ExactlyAt480LandsOnlyOnTheNextStep) {
    Do({"set DroppingFalling 1", "set Dropping.Y 475"});
    QJsonObject s = Tick();
    EXPECT_EQ(Y(s, "Dropping"), 480);
    EXPECT_TRUE(s["DroppingFalling"].toBool());
    s = Tick();
    EXPECT_FALSE(s["DroppingFalling"].toBool());
    EXPECT_EQ(Y(s, "Dropping"), 60);
    EXPECT_EQ(Sounds(s), QStringList{"stuk"});
}

TEST_F(DroppingTest, FollowsTheBirdSidewaysAndIgnoresASecondFire) {
    Do({"set DroppingFalling 1", "set Dropping.Y 100"});
    const QJsonObject s = Tick("RF");
    EXPECT_EQ(X(s, "Dropping"), 53);
    EXPECT_EQ(Y(s, "Dropping"), 105);
}

struct HitCase {
    const char* Name;
    int Stage;
    std::vector<std::string> Setup;  // the target placed under the falling dropping
    const char* Flag;                // cleared by the hit, or empty
    const char* Target;
    const char* Axis;
    double Want;
};

TEST_F(DroppingTest, TakesSpidersAndTigersOutOfTheCurrentStage) {
    // The bird stays at the top; the dropping falls at Bird.X + 40. Spider1
    // steps before the dropping (so it is met 2 px further), the others after.
    const HitCase cases[] = {
        {"Spider1 on stage 1", 1, {"set Bird.X 375", "set Spider1.Y 200", "set Spider1Dir 2", "set Dropping.Y 197"},
         "Spider1Alive[1]", "Spider1", "Y", 450},
        {"Spider1 on stage 3", 3, {"set Bird.X 375", "set Spider1.Y 200", "set Spider1Dir 2", "set Dropping.Y 197"},
         "Spider1Alive[3]", "Spider1", "Y", 450},
        {"Spider2 on stage 2", 2, {"set Bird.X 75", "set Spider2.Y 200", "set Spider2Dir 2", "set Dropping.Y 195"},
         "Spider2Alive[2]", "Spider2", "Y", 450},
        {"Tiger1 on stage 1", 1, {"set Bird.X 200", "set Tiger1.X 202", "set Dropping.Y 352"}, "Tiger1Alive[1]",
         "Tiger1", "X", -300},
        {"Tiger2 on stage 4", 4, {"set Bird.X 200", "set Tiger2.X 202", "set Tiger1.X -100", "set Dropping.Y 342"},
         "Tiger2Alive[4]", "Tiger2", "X", -300},
        {"Tiger2 on stage 1 is only heard", 1, {"set Bird.X 200", "set Tiger2.X 202", "set Tiger1.X -100",
         "set Dropping.Y 342"}, "", "Tiger2", "X", -200},
        {"Spider2 on stage 1 is only heard", 1, {"set Bird.X 75", "set Spider2.Y 200", "set Dropping.Y 195"}, "",
         "Spider2", "Y", 450},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Do({"new", "set Stage " + std::to_string(c.Stage), "set Bird.Y 0", "set DroppingFalling 1"});
        for (const std::string& command : c.Setup) Do({command});
        const QJsonObject s = Tick();
        EXPECT_EQ(Sounds(s), QStringList{"zdech"});
        EXPECT_TRUE(s["DroppingFalling"].toBool());  // falls on after a hit
        const QJsonObject alive = s["alive"].toObject();
        for (auto it = alive.begin(); it != alive.end(); ++it)
            EXPECT_EQ(it.value().toBool(), it.key() != c.Flag) << it.key().toStdString();
        const double got = std::string(c.Axis) == "X" ? X(s, c.Target) : Y(s, c.Target);
        EXPECT_EQ(got, c.Want);
    }
}

}  // namespace
}  // namespace plumora::test
