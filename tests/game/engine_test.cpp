// Milestones, losses and new games: the game control, through the trace tool.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using EngineTest = TraceTest;

const QString kWarning = " Be Careful !";
QString WinMessage(int n) { return QString::number(n) + " st time You Won !!!, Let`s play again !"; }

void ExpectAllPresent(const QJsonObject& s) {
    const QJsonObject alive = s["alive"].toObject();
    EXPECT_EQ(alive.size(), 23);
    for (auto it = alive.begin(); it != alive.end(); ++it) EXPECT_TRUE(it.value().toBool()) << it.key().toStdString();
}

// The star's place is checked by each test: a hunting star already moves in
// the tick of the reset, its Step coming after the bird's.
void ExpectPlayfieldReset(const QJsonObject& s) {
    EXPECT_EQ(s["Stage"].toInt(), 1);
    EXPECT_EQ(X(s, "Bird"), 10);
    EXPECT_EQ(Y(s, "Bird"), 10);
    EXPECT_TRUE(s["timer"].toBool());
    ExpectAllPresent(s);
}

TEST_F(EngineTest, StartsWithTheRosterValues) {
    const QJsonObject s = State();
    EXPECT_EQ(s["tick"].toInt(), 0);
    EXPECT_EQ(s["Stage"].toInt(), 1);
    EXPECT_EQ(s["WormsEaten"].toInt(), 0);
    EXPECT_EQ(s["WinCount"].toInt(), 0);
    EXPECT_FALSE(s["StarHunting"].toBool());
    EXPECT_FALSE(s["DroppingFalling"].toBool());
    EXPECT_EQ(Dir(s, "Spider1Dir"), 2);
    EXPECT_EQ(Dir(s, "Spider2Dir"), 0);
    EXPECT_EQ(Dir(s, "StarDirX"), 1);
    EXPECT_EQ(Dir(s, "StarDirY"), 1);
    EXPECT_EQ(Dir(s, "Worm1Dir"), 2);
    EXPECT_EQ(Dir(s, "Worm2Dir"), 2);
    EXPECT_EQ(Dir(s, "Worm3Dir"), 2);
    ExpectAllPresent(s);

    struct Start {
        const char* Name;
        double X, Y;
        const char* Picture;
        int Pattern;
    };
    const Start starts[] = {
        {"Bird", 10, 10, "ptak", 0},      {"Spider1", 415, 80, "spider", 0}, {"Dropping", 40, 10, "lampa", 0},
        {"Star", 640, 470, "star", 0},    {"Tiger1", 10, 350, "tiger", 0},   {"Tiger2", -200, 340, "tiger", 1},
        {"Worm1", 10, 340, "worm", 0},    {"Worm2", 11, 345, "worm", 0},     {"Worm3", 10, 370, "worm", 0},
        {"Spider2", 115, 80, "spider", 0},
    };
    for (const Start& a : starts) {
        SCOPED_TRACE(a.Name);
        const QJsonObject actor = Actor(s, a.Name);
        EXPECT_EQ(actor["X"].toDouble(), a.X);
        EXPECT_EQ(actor["Y"].toDouble(), a.Y);
        EXPECT_EQ(actor["Picture"].toString(), a.Picture);
        EXPECT_EQ(actor["Pattern"].toInt(), a.Pattern);
    }
}

TEST_F(EngineTest, NinthWormWarnsResetsAndSetsTheStarHunting) {
    Do({"set WormsEaten 8", "set Stage 3", "set Worm1Alive[2] 0"});
    const QJsonObject s = EatWorm("Worm1");
    EXPECT_EQ(Messages(s), QStringList{kWarning});
    EXPECT_EQ(s["WormsEaten"].toInt(), 9);
    EXPECT_TRUE(s["StarHunting"].toBool());
    EXPECT_EQ(s["WinCount"].toInt(), 0);
    ExpectPlayfieldReset(s);
    EXPECT_EQ(Sounds(s), (QStringList{"koniec", "zdech"}));
    // The hunt starts from (640, 470) in the same tick: the star steps after the bird.
    EXPECT_EQ(X(s, "Star"), 640 - 0.9);
    EXPECT_EQ(Y(s, "Star"), 470 - 0.9);

    const QJsonObject next = Tick();
    EXPECT_EQ(X(next, "Star"), 640 - 0.9 - 0.9);
    EXPECT_EQ(Y(next, "Star"), 470 - 0.9 - 0.9);
    EXPECT_TRUE(Sounds(next).isEmpty());

    const QJsonObject tenth = EatWorm("Worm1");
    EXPECT_EQ(tenth["WormsEaten"].toInt(), 10);
    EXPECT_TRUE(Messages(tenth).isEmpty());
    EXPECT_TRUE(tenth["StarHunting"].toBool());
}

TEST_F(EngineTest, EighteenthWormWinsAndStopsTheStar) {
    Do({"set WormsEaten 17", "set StarHunting true", "set Stage 2", "set Star.X 300", "set Star.Y 200"});
    const QJsonObject s = EatWorm("Worm2");
    EXPECT_EQ(Messages(s), QStringList{WinMessage(1)});
    EXPECT_EQ(s["WormsEaten"].toInt(), 0);
    EXPECT_EQ(s["WinCount"].toInt(), 1);
    EXPECT_FALSE(s["StarHunting"].toBool());
    ExpectPlayfieldReset(s);
    EXPECT_EQ(Sounds(s), (QStringList{"koniec", "zdech"}));
    EXPECT_EQ(X(s, "Star"), 640);
    EXPECT_EQ(Y(s, "Star"), 470);

    const QJsonObject next = Tick();
    EXPECT_EQ(X(next, "Star"), 640);
    EXPECT_EQ(Y(next, "Star"), 470);

    // A second win without a loss in between counts on.
    Do({"set WormsEaten 17", "set StarHunting true"});
    EXPECT_EQ(Messages(EatWorm("Worm1")), QStringList{WinMessage(2)});
}

TEST_F(EngineTest, WinCountWrapsToMinus128) {
    Do({"set WinCount 127", "set WormsEaten 17", "set StarHunting 1"});
    const QJsonObject s = EatWorm("Worm1");
    EXPECT_EQ(Messages(s), QStringList{WinMessage(-128)});
    EXPECT_EQ(s["WinCount"].toInt(), -128);
}

TEST_F(EngineTest, LossInTheSecondHalfStartsOverSilentlyButForTheEndSound) {
    Do({"set StarHunting true", "set WormsEaten 12", "set WinCount 3", "set Star.X 300", "set Star.Y 300",
        "set Stage 2", "set Spider1.Y 200", "set Bird.X 390", "set Bird.Y 177"});
    const QJsonObject s = Tick();
    EXPECT_TRUE(Messages(s).isEmpty());
    EXPECT_EQ(s["WormsEaten"].toInt(), 0);
    EXPECT_EQ(s["WinCount"].toInt(), 0);
    EXPECT_FALSE(s["StarHunting"].toBool());
    ExpectPlayfieldReset(s);
    EXPECT_EQ(Sounds(s), QStringList{"koniec"});
    EXPECT_EQ(X(s, "Star"), 640);
    EXPECT_EQ(Y(s, "Star"), 470);

    const QJsonObject next = Tick();
    EXPECT_EQ(X(next, "Star"), 640);
    EXPECT_EQ(Y(next, "Star"), 470);
}

TEST_F(EngineTest, LossDoesNotEndTheCollisionPass) {
    // The tiger is met first and loses the game; the worm, met later in the
    // same pass, is still eaten from the bird's new place at (10, 10).
    Do({"set WormsEaten 5", "set Tiger1.X 0", "set Tiger1.Y 60", "set Worm1.X 40", "set Worm1.Y 40",
        "set Bird.X 10", "set Bird.Y 40"});
    const QJsonObject s = Tick();
    EXPECT_EQ(s["WormsEaten"].toInt(), 1);
    EXPECT_FALSE(Alive(s, "Worm1Alive[1]"));
    EXPECT_EQ(X(s, "Worm1"), -40);
    EXPECT_EQ(X(s, "Bird"), 10);
    EXPECT_EQ(Y(s, "Bird"), 10);
    EXPECT_EQ(Sounds(s), (QStringList{"koniec", "zdech"}));
}

TEST_F(EngineTest, NewGameLeavesTheOtherActorsWhereTheyAre) {
    Do({"set Stage 3", "set WormsEaten 4", "set WinCount 2", "set StarHunting 1", "set Worm3Alive[3] 0",
        "set Tiger1.X 123", "set Worm2.X 321", "set Spider1Dir -2", "set DroppingFalling 1", "set Dropping.Y 200"});
    Do({"new"});
    const QJsonObject s = State();
    EXPECT_EQ(s["WormsEaten"].toInt(), 0);
    EXPECT_EQ(s["WinCount"].toInt(), 0);
    EXPECT_FALSE(s["StarHunting"].toBool());
    ExpectPlayfieldReset(s);
    EXPECT_EQ(X(s, "Star"), 640);
    EXPECT_EQ(Y(s, "Star"), 470);
    EXPECT_EQ(X(s, "Tiger1"), 123);
    EXPECT_EQ(X(s, "Worm2"), 321);
    EXPECT_EQ(Dir(s, "Spider1Dir"), -2);
    EXPECT_TRUE(s["DroppingFalling"].toBool());
    EXPECT_EQ(Y(s, "Dropping"), 200);

    // A new game is silent, and a dropping in the air keeps falling.
    const QJsonObject next = Tick();
    EXPECT_TRUE(Sounds(next).isEmpty());
    EXPECT_EQ(Y(next, "Dropping"), 205);
}

}  // namespace
}  // namespace plumora::test
