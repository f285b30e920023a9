// One whole game: nine worms over the four stages, the warning, nine more, the win.
#include "trace_fixture.h"

namespace plumora::test {
namespace {

using LongGameTest = TraceTest;

// Each half offers 1 + 2 + 3 + 3 = 9 worms. The local count runs on to 18 across both halves,
// while the game's own count is back at 0 after the last worm.
TEST_F(LongGameTest, EatsAllEighteenWormsAndWins) {
    // The worms each stage offers, stage by stage; the bird walks on over the
    // right edge with the Right key.
    const std::vector<std::vector<std::string>> wormsByStage = {
        {"Worm1"}, {"Worm1", "Worm2"}, {"Worm1", "Worm2", "Worm3"}, {"Worm1", "Worm2", "Worm3"}};

    QStringList messages;
    int eaten = 0;
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half == 0 ? "first half" : "second half");
        for (size_t stage = 1; stage <= wormsByStage.size(); ++stage) {
            for (const std::string& worm : wormsByStage[stage - 1]) {
                SCOPED_TRACE(worm + " on stage " + std::to_string(stage));
                // Five idle ticks before each worm check that the stage holds. In the second half
                // they also confirm that the ninth worm's reset, not a walk, brought the bird back
                // to stage 1.
                for (const QJsonObject& s : Ticks(5)) ASSERT_EQ(s["Stage"].toInt(), int(stage));
                const QJsonObject s = EatWorm(worm);
                ++eaten;
                // Gathered from every worm, so a message at any but the ninth or eighteenth would
                // upset the final comparison.
                messages << Messages(s);
                if (eaten == 9) {
                    EXPECT_EQ(Messages(s), QStringList{" Be Careful !"});
                    EXPECT_EQ(s["WormsEaten"].toInt(), 9);
                    EXPECT_TRUE(s["StarHunting"].toBool());
                    EXPECT_EQ(s["Stage"].toInt(), 1);
                } else if (eaten == 18) {
                    EXPECT_EQ(Messages(s), QStringList{"1 st time You Won !!!, Let`s play again !"});
                    EXPECT_EQ(s["WormsEaten"].toInt(), 0);
                    EXPECT_EQ(s["WinCount"].toInt(), 1);
                    EXPECT_FALSE(s["StarHunting"].toBool());
                    EXPECT_EQ(s["Stage"].toInt(), 1);
                } else {
                    ASSERT_EQ(s["WormsEaten"].toInt(), eaten) << "the bird missed " << worm;
                    // Checked only away from the milestones, whose reset sets the flags again. The
                    // second worm of stage 3, for example, is looked up as "Worm2Alive[3]".
                    EXPECT_FALSE(Alive(s, worm + "Alive[" + std::to_string(stage) + "]"));
                }
            }
            // The last stage needs no walk, because its third worm is the ninth or eighteenth and
            // the reset leads back to stage 1.
            if (stage < wormsByStage.size()) {
                const QJsonObject walked = WalkRight();
                ASSERT_EQ(walked["Stage"].toInt(), int(stage + 1));
            }
        }
    }
    EXPECT_EQ(messages, (QStringList{" Be Careful !", "1 st time You Won !!!, Let`s play again !"}));
    const QJsonObject after = Tick();
    EXPECT_EQ(X(after, "Star"), 640);
    EXPECT_EQ(Y(after, "Star"), 470);
    EXPECT_TRUE(after["timer"].toBool());
}

}  // namespace
}  // namespace plumora::test
