/*
 * Builds a repeatable game scene for timing ticks. It starts a real window whose side effects are
 * counted in Events_, then tries each actor at places around the bird until a whole tick passes
 * without an event. Capture() stores the global GameState and the actors' poses, and Restore()
 * writes them back, so trial ticks, the overlap count and the description start from the last
 * capture. Setting up and destroying a scene both reset GameState, so only one scene can be alive
 * at a time.
 */
#include "busy_scene.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "actors.h"
#include "game_handlers.h"
#include "sound.h"

namespace plumora::bench {

namespace {

constexpr int kSurfaceWidth = 632;
constexpr int kSurfaceHeight = 431;
// The bird in the middle of the surface.
constexpr double kBirdX = (kSurfaceWidth - 90) / 2;
// Integer division keeps the bird on a whole pixel: 343 / 2 gives 171, and kBirdX is 271.
constexpr double kBirdY = (kSurfaceHeight - 88) / 2;
// Candidate places are tried on this grid, most overlap first.
constexpr int kGrid = 2;

// Both sides must be positive before multiplying: rectangles apart in both directions, with w = -3
// and h = -4, would otherwise give 12.
int OverlapArea(const TRect& a, const TRect& b) {
    const int w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const int h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// Reads the pointers afresh from GameState, so the window must have filled it. The bird must stay
// first, as Arrange() and QuietTick() count on it, and the order must match RosterNames().
std::vector<TImageSprite*> Roster() {
    const TGameState& g = GameState;
    return {g.Bird, g.Spider1, g.Dropping, g.Star, g.Tiger1, g.Tiger2, g.Worm1, g.Worm2, g.Worm3, g.Spider2};
}

const std::vector<std::string>& RosterNames() {
    static const std::vector<std::string> names{"Bird",   "Spider1", "Dropping", "Star",  "Tiger1",
                                                "Tiger2", "Worm1",   "Worm2",    "Worm3", "Spider2"};
    return names;
}

TBusyScene::TBusyScene() {
    SetUpGame();
    Arrange();
}

TBusyScene::~TBusyScene() {
    // Reset by hand because members are otherwise destroyed only after this body, when GameState
    // would already be cleared.
    Form_.reset();
    GameState = TGameState{};  // the actors went with the window
}

void TBusyScene::SetUpGame() {
    // The game state starts at zero, as at program start; FormCreate fills it.
    GameState = TGameState{};
    Form_ = std::make_unique<TForm1>();
    TForm1& form = *Form_;
    form.DXTimer1().ManualClock = true;
    form.DXInput1().IsForeground = [] { return true; };
    // The handlers capture this, so the scene must not move in memory while the window lives.
    form.SetCursorHandler([this](int, int) { ++Events_; });
    form.SetMessageHandler([this](const std::string&) { ++Events_; });
    form.DXWaveList1().OnPlayWave = [this](const TWaveCollectionItem&) { ++Events_; };
    form.StartDisplay();

    TGameState& g = GameState;
    g.Stage = 4;
    g.WormsEaten = 12;
    g.StarHunting = 1;
    g.DroppingFalling = 1;
    // One tick with nobody in contact lets every actor's Step set its
    // pixel test and the tick choose the pictures.
    for (TImageSprite* actor : Roster()) actor->Collidable = false;
    FrameTick();
    g.Stage = 4;
    g.DroppingFalling = 1;
}

void TBusyScene::Capture() {
    Saved_ = GameState;
    Poses_.clear();
    // Roster order puts the bird's pose at the front, where QuietTick() looks for it.
    for (TImageSprite* a : Roster())
        Poses_.push_back({a, a->X, a->Y, a->FramePos, a->Picture, a->Visible, a->PixelPrecise, a->Collidable});
}

void TBusyScene::Restore() {
    GameState = Saved_;
    for (const TPose& p : Poses_) {
        p.Actor->X = p.X;
        p.Actor->Y = p.Y;
        p.Actor->FramePos = p.FramePos;
        p.Actor->Picture = p.Picture;
        p.Actor->Visible = p.Visible;
        p.Actor->PixelPrecise = p.PixelPrecise;
        p.Actor->Collidable = p.Collidable;
    }
}

// Leaves the scene as the tick made it, so callers restore it afterwards. Events_ is a running
// total that Restore() does not rewind, hence the comparison with its earlier value.
bool TBusyScene::QuietTick() {
    Restore();
    const int before = Events_;
    const TGameState was = GameState;
    FrameTick();
    const TGameState& now = GameState;
    const bool birdStayed = now.Bird->X == Poses_.front().X && now.Bird->Y == Poses_.front().Y;
    return Events_ == before && birdStayed && now.Stage == was.Stage && now.WormsEaten == was.WormsEaten;
}

bool TBusyScene::PlaceNearBird(TImageSprite& actor) {
    TImageSprite& bird = *GameState.Bird;
    const TRect b = bird.GetBounds();
    struct TCandidate {
        int X, Y, Area;
    };
    std::vector<TCandidate> candidates;
    // The ranges cover each grid place where the bounds share at least one pixel. With the bird's
    // top at 171 and an actor 41 high, y starts at 131, so the actor's last row is 171.
    for (int y = b.Top - actor.Height + 1; y < b.Bottom; y += kGrid)
        for (int x = b.Left - actor.Width + 1; x < b.Right; x += kGrid) {
            if (x < 0 || y < 0 || x + actor.Width > kSurfaceWidth || y + actor.Height > kSurfaceHeight) continue;
            candidates.push_back({x, y, OverlapArea(b, Bounds(x, y, actor.Width, actor.Height))});
        }
    // A stable sort keeps places of equal area in scan order, so the choice does not vary between
    // runs.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& l, const TCandidate& r) { return l.Area > r.Area; });

    actor.Collidable = true;
    for (const TCandidate& c : candidates) {
        actor.X = c.X;
        actor.Y = c.Y;
        // The cheap look first: the pixels as they stand now.
        if (bird.CanCollideWith(&actor) || actor.CanCollideWith(&bird)) continue;
        // The capture includes this candidate place, because QuietTick() begins by restoring and
        // would otherwise undo it.
        Capture();
        if (QuietTick()) {
            Restore();
            return true;
        }
        // Undoes the failed tick, so the next candidate starts from the same game state.
        Restore();
    }
    actor.Collidable = false;
    return false;
}

void TBusyScene::Arrange() {
    TImageSprite& bird = *GameState.Bird;
    bird.X = kBirdX;
    bird.Y = kBirdY;
    bird.Collidable = true;
    std::vector<TImageSprite*> others = Roster();
    others.erase(others.begin());
    // Actors are placed one by one: those already placed take part in each trial tick, while those
    // still waiting are not collidable.
    for (TImageSprite* actor : others)
        if (!PlaceNearBird(*actor))
            throw std::runtime_error("no place near the bird where the actor does not touch it");
    Capture();
    if (!QuietTick()) throw std::runtime_error("the arranged scene does not tick quietly");
    Restore();
}

int TBusyScene::OverlapsWithBird() {
    Restore();
    const TRect b = GameState.Bird->GetBounds();
    int n = 0;
    for (TImageSprite* a : Roster())
        if (a != GameState.Bird && OverlapArea(b, a->GetBounds()) > 0) ++n;
    return n;
}

std::string TBusyScene::Describe() {
    Restore();
    std::ostringstream out;
    const TRect b = GameState.Bird->GetBounds();
    const std::vector<TImageSprite*> roster = Roster();
    for (size_t i = 0; i < roster.size(); ++i) {
        const TRect r = roster[i]->GetBounds();
        out << "  " << RosterNames()[i] << " at (" << r.Left << ", " << r.Top << "), " << r.Width() << " x "
            << r.Height() << ", overlap with the bird " << (roster[i] == GameState.Bird ? 0 : OverlapArea(b, r))
            << " px\n";
    }
    return out.str();
}

}  // namespace plumora::bench
