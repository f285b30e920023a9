// Random play through the trace session for many ticks, with new games and
// pauses mixed in: after every tick the game state must still be sound.
// PLUMORA_SOAK_TICKS sets the number of ticks (20,000 by default, 1,000,000
// for the long run, 10,000,000 at most), PLUMORA_SOAK_SEED the random seed
// (0 to 4294967295); any other value fails the test with a message.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "bird.h"
#include "dropping.h"
#include "spiders.h"
#include "star.h"
#include "tigers.h"
#include "worms.h"
#include "game_window.h"
#include "dx_sprite_engine.h"
#include "soak_settings.h"

namespace plumora::test {
namespace {

constexpr unsigned long long kDefaultTicks = 20000;
// Ten times the long run at most: a larger number runs for hours under the
// sanitizers, past the test's time limit.
constexpr unsigned long long kMostTicks = 10'000'000;
constexpr unsigned long long kDefaultSeed = 20261220;
constexpr unsigned long long kMostSeed = 4294967295;  // the generator's seed is 32 bits

using TRoster = std::array<const TSprite*, 10>;

TRoster Handles() {
    const TGameState& g = GameState;
    return {g.Bird, g.Spider1, g.Dropping, g.Star, g.Tiger1, g.Tiger2, g.Worm1, g.Worm2, g.Worm3, g.Spider2};
}

struct TPositions {
    std::array<double, 20> XY{};
    friend bool operator==(const TPositions&, const TPositions&) = default;
};

TPositions Positions() {
    TPositions p;
    const TRoster roster = Handles();
    for (size_t i = 0; i < roster.size(); ++i) {
        p.XY[2 * i] = roster[i]->X;
        p.XY[2 * i + 1] = roster[i]->Y;
    }
    return p;
}

bool IsFlag(uint8_t byte) { return byte == 0 || byte == 1; }

template <uint8_t First>
std::string FlagViolation(const char* name, const TPresenceFlags<First>& flags) {
    for (int s = flags.First; s <= flags.Last; ++s)
        if (!IsFlag(flags[uint8_t(s)]))
            return std::string(name) + "[" + std::to_string(s) + "] = " + std::to_string(flags[uint8_t(s)]);
    return {};
}

// The first thing wrong with the game state, or nothing.
std::string Violation(const TRoster& initial, TSpriteEngine& engine) {
    const TGameState& g = GameState;
    if (g.Stage < 1 || g.Stage > 4) return "Stage = " + std::to_string(g.Stage);
    if (g.WormsEaten < 0 || g.WormsEaten > 18) return "WormsEaten = " + std::to_string(g.WormsEaten);
    for (const std::string& v :
         {FlagViolation("Spider1Alive", g.Spider1Alive), FlagViolation("Spider2Alive", g.Spider2Alive),
          FlagViolation("Tiger1Alive", g.Tiger1Alive), FlagViolation("Tiger2Alive", g.Tiger2Alive),
          FlagViolation("Worm1Alive", g.Worm1Alive), FlagViolation("Worm2Alive", g.Worm2Alive),
          FlagViolation("Worm3Alive", g.Worm3Alive)})
        if (!v.empty()) return v;
    if (!IsFlag(g.StarHunting) || !IsFlag(g.DroppingFalling) || !IsFlag(g.PlayEndSound) || !IsFlag(g.PlayEatSound))
        return "a game flag holds neither 0 nor 1";

    if (Handles() != initial) return "an actor handle changed";
    if (engine.SpriteCount != 10 || engine.ChildCount() != 10) return "the sprite tree no longer holds ten actors";
    for (int i = 0; i < 10; ++i)
        if (engine.ChildAt(i) != initial[size_t(i)]) return "the sprite tree's child " + std::to_string(i) + " changed";
    for (const TSprite* actor : initial)
        if (!std::isfinite(actor->X) || !std::isfinite(actor->Y)) return "an actor's position is not finite";
    return {};
}

// Random keys held for random stretches, as a player would hold them.
class TRandomPlayer {
public:
    explicit TRandomPlayer(unsigned seed) : Rng_(seed) {}

    std::string KeysForNextTick() {
        if (Left_-- <= 0) {
            Left_ = std::uniform_int_distribution<int>(1, 40)(Rng_);
            Keys_.clear();
            for (const char key : {'U', 'D', 'L', 'R', 'F'})
                if (std::bernoulli_distribution(0.3)(Rng_)) Keys_ += key;
        }
        return Keys_;
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(Rng_); }

private:
    std::mt19937 Rng_;
    std::string Keys_;
    int Left_ = 0;
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

using RandomInputSoak = GameWindowTest;

TEST_F(RandomInputSoak, GameStateStaysSoundAfterEveryTick) {
    const TNumberSetting ticksSetting = NumberSetting("PLUMORA_SOAK_TICKS", kDefaultTicks, 1, kMostTicks);
    ASSERT_TRUE(ticksSetting.Error.empty()) << ticksSetting.Error;
    const TNumberSetting seedSetting = NumberSetting("PLUMORA_SOAK_SEED", kDefaultSeed, 0, kMostSeed);
    ASSERT_TRUE(seedSetting.Error.empty()) << seedSetting.Error;
    const long long ticks = (long long)ticksSetting.Value;
    const unsigned seed = unsigned(seedSetting.Value);
    TRandomPlayer player(seed);
    TSpriteEngine& engine = *Form().DXSpriteEngine1().Engine();
    TDXTimer& timer = Form().DXTimer1();
    const TRoster initial = Handles();
    ASSERT_EQ(Violation(initial, engine), "") << "before the first tick";

    long long ran = 0, held = 0, newGames = 0, pauses = 0;
    int warnings = 0, wins = 0, eaten = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long long i = 0; i < ticks; ++i) {
        std::string action = "tick";
        if (player.Chance(1.0 / 2000)) {
            ASSERT_TRUE(Session().Execute("new").empty());
            action = "new, then tick";
            ++newGames;
        } else if (player.Chance(timer.Enabled() ? 1.0 / 1500 : 1.0 / 60)) {
            Form().TogglePause();
            action = "pause key, then tick";
            ++pauses;
        } else if (player.Chance(1.0 / 1000)) {
            // Random play seldom eats nine worms in a row; one worm short of
            // a milestone lets the warning and the win come up now and then.
            const TGameState& g = GameState;
            if (g.StarHunting == 0 && g.WormsEaten < 8) {
                ASSERT_TRUE(Session().Execute("set WormsEaten 8").empty());
                action = "WormsEaten set to 8, then tick";
            } else if (g.StarHunting == 1 && g.WormsEaten >= 9 && g.WormsEaten < 17) {
                ASSERT_TRUE(Session().Execute("set WormsEaten 17").empty());
                action = "WormsEaten set to 17, then tick";
            }
        } else if ((GameState.WormsEaten == 8 || GameState.WormsEaten == 17) &&
                   GameState.Worm1Alive.IsSet(GameState.Stage) && player.Chance(1.0 / 200)) {
            // And now and then the bird is put right over the first worm.
            const std::string wormY = trace::NumberText(GameState.Worm1->Y - 28);
            for (const std::string& c : {std::string("set Worm1.X 200"), std::string("set Bird.X 171"),
                                         "set Bird.Y " + wormY})
                ASSERT_TRUE(Session().Execute(c).empty()) << c;
            action = "the bird put over Worm1, then tick";
        }

        const bool running = timer.Enabled();
        const long long ticksBefore = Session().TicksRun();
        const TPositions before = Positions();
        const int eatenBefore = GameState.WormsEaten;
        const std::string keys = player.KeysForNextTick();
        const auto out = Session().Execute(keys.empty() ? "tick" : "tick " + keys);
        ASSERT_EQ(out.size(), 1u) << "tick " << i;
        const std::string& line = out.front();
        ASSERT_EQ(line.find("\"error\""), std::string::npos) << "tick " << i << ": " << line;
        warnings += Count(line, "Be Careful");
        wins += Count(line, "You Won");
        if (GameState.WormsEaten == eatenBefore + 1) ++eaten;

        const std::string wrong = Violation(initial, engine);
        if (!wrong.empty())
            FAIL() << "tick " << i << " (" << action << ", keys \"" << keys << "\", seed " << seed << "): " << wrong;
        if (running) {
            ++ran;
            ASSERT_EQ(Session().TicksRun(), ticksBefore + 1) << "tick " << i << ": the running timer missed a tick";
        } else {
            ++held;
            ASSERT_EQ(Session().TicksRun(), ticksBefore) << "tick " << i << ": a paused game ticked";
            ASSERT_TRUE(Positions() == before) << "tick " << i << ": an actor moved while the game was paused";
        }
        // Now and then, the printed state must say what the game holds.
        if (i % 4096 == 0) {
            const QJsonObject state = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            ASSERT_EQ(state["Stage"].toInt(), GameState.Stage) << "tick " << i;
            ASSERT_EQ(state["WormsEaten"].toInt(), GameState.WormsEaten) << "tick " << i;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream summary;
    summary << ticks << " ticks (" << ran << " run, " << held << " while paused), " << newGames << " new games, "
            << pauses << " pause toggles, " << eaten << " worms eaten, " << warnings << " warnings, " << wins << " wins, seed " << seed << ", in "
            << seconds << " s";
    std::printf("soak: %s\n", summary.str().c_str());
    RecordProperty("summary", summary.str());
    // Random play that never got anywhere would prove little: most ticks
    // run, and a run of the default length or longer eats worms and meets
    // the warning (the milestones above bring it a few times in 20,000
    // ticks whatever the seed).
    EXPECT_GT(ran, ticks / 2);
    if (ticks >= (long long)kDefaultTicks) {
        EXPECT_GT(eaten, 0) << summary.str();
        EXPECT_GT(warnings, 0) << summary.str();
    }
}

}  // namespace
}  // namespace plumora::test
