// The collision pass: CheckCollisions, the walk and the acceptance tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image_sprite.h"
#include "sprite_engine.h"
#include "test_pictures.h"
#include "test_sprites.h"

namespace plumora {
namespace {

using test::Filter;
using test::LoadPicture;
using test::TEventLog;
using test::TLoggingImageSprite;
using test::TLoggingSprite;

// Log is declared before Engine, so it is destroyed after it. The logging sprites keep a pointer
// to Log, which must outlive the whole tree.
class CollisionPassTest : public ::testing::Test {
protected:
    // A 10 x 10 sprite at (x, y).
    TLoggingSprite* Box(TSprite* parent, const std::string& name, double x, double y) {
        // The bare new is matched by no delete in these tests, because a parent destroys its
        // children together with itself.
        auto* s = new TLoggingSprite(parent, name, &Log);
        s->X = x;
        s->Y = y;
        s->Width = s->Height = 10;
        return s;
    }
    // The same log also takes the acceptance questions, so hits are filtered out of it before
    // comparing.
    TEventLog Collisions() const { return Filter(Log, "collide "); }

    TEventLog Log;
    std::unique_ptr<TSpriteEngine> Engine = std::make_unique<TSpriteEngine>(nullptr);
};

TEST_F(CollisionPassTest, ReportsOverlappingSpritesInConstructionOrder) {
    Box(Engine.get(), "a", 5, 5);
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    Box(Engine.get(), "far", 100, 100);
    Box(Engine.get(), "b", -5, -5);

    // Box a covers 5..15 and b covers -5..5 on both axes, so each shares a 5 x 5 corner with the
    // probe's 0..10. The probe is in the walked tree too, but is not counted as its own hit.
    EXPECT_EQ(probe->CheckCollisions(), 2);
    EXPECT_EQ(Collisions(), (TEventLog{"collide probe with a", "collide probe with b"}));
    EXPECT_EQ(Engine->HitCount, 2);
    EXPECT_EQ(Engine->Probe, probe);
    EXPECT_EQ(Engine->ProbeBounds, (TRect{0, 0, 10, 10}));
}

TEST_F(CollisionPassTest, SharedEdgesAreNoContact) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 50, 50);
    Box(Engine.get(), "right", 60, 50);
    Box(Engine.get(), "left", 40, 50);
    Box(Engine.get(), "below", 50, 60);
    Box(Engine.get(), "above", 50, 40);
    Box(Engine.get(), "corner", 60, 60);
    EXPECT_EQ(probe->CheckCollisions(), 0);
    // This box starts at 59 and shares one pixel column with the probe's 50..60. The five touching
    // boxes are still there, so the single hit can only come from this one.
    Box(Engine.get(), "one pixel in", 59, 50);
    EXPECT_EQ(probe->CheckCollisions(), 1);
}

TEST_F(CollisionPassTest, ProbeThatCannotCollideRunsNoPass) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    TLoggingSprite* other = Box(Engine.get(), "other", 0, 0);
    // A real pass first puts known values into HitCount and Probe. The loop below can then tell a
    // pass that never started from one that ran and found nothing.
    ASSERT_EQ(other->CheckCollisions(), 1);
    ASSERT_EQ(Engine->Probe, other);

    struct Case {
        const char* name;
        bool dead, collidable;
    };
    // Each case breaks only one condition, which shows that either of them is enough to stop the
    // pass.
    const Case cases[] = {{"dead", true, true}, {"not collidable", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->Dead = c.dead;
        probe->Collidable = c.collidable;
        Log.clear();
        EXPECT_EQ(probe->CheckCollisions(), 0);
        EXPECT_TRUE(Collisions().empty());
        EXPECT_EQ(Engine->HitCount, 1) << "the last pass's fields are untouched";
        EXPECT_EQ(Engine->Probe, other);
    }

    TSprite loose(nullptr);
    EXPECT_EQ(loose.CheckCollisions(), 0) << "no engine, no pass";
}

TEST_F(CollisionPassTest, VisibilityMovabilityAndDeadOthersPlayNoPart) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    Box(Engine.get(), "hidden", 1, 1)->Visible = false;
    Box(Engine.get(), "still", 2, 2)->Movable = false;
    // Dead counts for the probe alone: a dead probe starts no pass, while a dead sprite in its way
    // is still hit.
    Box(Engine.get(), "dead", 3, 3)->Dead = true;
    EXPECT_EQ(probe->CheckCollisions(), 3);
}

TEST_F(CollisionPassTest, NonCollidableSpriteHidesItsSubtreeButTheWalkGoesOn) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    TLoggingSprite* shield = Box(Engine.get(), "shield", 0, 0);
    Box(shield, "under shield", 0, 0);
    // Only the parent is switched off. Its child stays collidable and lies on the probe, so its
    // absence from the hits comes from the skipped descent.
    shield->Collidable = false;
    TLoggingSprite* open = Box(Engine.get(), "open", 500, 500);  // far away itself
    // Positions are relative to the parent: 500 - 500 = 0 puts this child right on the probe. The
    // walk must therefore descend even where the parent's own box misses.
    Box(open, "under open", -500, -500);                      // but its child touches
    Box(Engine.get(), "last", 0, 0);

    EXPECT_EQ(probe->CheckCollisions(), 2);
    EXPECT_EQ(Collisions(), (TEventLog{"collide probe with under open", "collide probe with last"}));
    EXPECT_TRUE(Filter(Log, "accept? shield").empty()) << "not even asked";
}

TEST_F(CollisionPassTest, ProbeChildrenAreWalked) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    Box(probe, "own child", 0, 0);
    // The walk passes over the probe itself but still goes into its subtree.
    EXPECT_EQ(probe->CheckCollisions(), 1);
    EXPECT_EQ(Collisions(), (TEventLog{"collide probe with own child"}));
}

TEST_F(CollisionPassTest, HitDoneStopsDescentsButNotTheLoops) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    probe->OnCollide = [](TSprite*, bool& done) { done = true; };
    TLoggingSprite* first = Box(Engine.get(), "first", 0, 0);
    Box(first, "under first", 0, 0);
    Box(Engine.get(), "second", 0, 0);
    TLoggingSprite* third = Box(Engine.get(), "third", 0, 0);
    Box(third, "under third", 0, 0);

    // The hit on first sets HitDone, so its child is skipped. The loop over the siblings still
    // runs on to second and third, and third's child is skipped as well: 3 hits instead of 5.
    EXPECT_EQ(probe->CheckCollisions(), 3);
    EXPECT_EQ(Collisions(),
              (TEventLog{"collide probe with first", "collide probe with second", "collide probe with third"}));
    EXPECT_TRUE(Engine->HitDone);

    // Without the stop flag the children are reached as well.
    probe->OnCollide = nullptr;
    Log.clear();
    EXPECT_EQ(probe->CheckCollisions(), 5);
    // Each pass starts with HitDone cleared, otherwise the true left by the pass above would still
    // show here.
    EXPECT_FALSE(Engine->HitDone);
}

TEST_F(CollisionPassTest, ProbeLeavingPlayInItsCollideSetsHitDone) {
    struct Case {
        const char* name;
        void (*leave)(TSprite&);
    };
    const Case cases[] = {
        {"no longer collidable", [](TSprite& s) { s.Collidable = false; }},
        {"dead", [](TSprite& s) { s.Dead = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new tree, since the sprites of the previous case would add their own
        // hits.
        Engine = std::make_unique<TSpriteEngine>(nullptr);
        Log.clear();
        TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
        // The callback leaves its done argument alone, so HitDone can only come from the probe's
        // changed state. The effect is the same as with done: "under a" is skipped, but the
        // sibling b is still hit.
        probe->OnCollide = [&](TSprite*, bool&) { c.leave(*probe); };
        TLoggingSprite* a = Box(Engine.get(), "a", 0, 0);
        Box(a, "under a", 0, 0);
        Box(Engine.get(), "b", 0, 0);
        EXPECT_EQ(probe->CheckCollisions(), 2);
        EXPECT_EQ(Collisions(), (TEventLog{"collide probe with a", "collide probe with b"}));
        EXPECT_TRUE(Engine->HitDone);
    }
}

TEST_F(CollisionPassTest, ProbeBoundsAreTakenOnce) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    probe->OnCollide = [probe](TSprite*, bool&) { probe->X = 300; };
    Box(Engine.get(), "a", 0, 0);
    Box(Engine.get(), "b", 5, 5);
    // If the bounds were read again after the move to 300, this box would be hit and b at 5..15
    // would be missed.
    Box(Engine.get(), "at new place", 300, 0);
    EXPECT_EQ(probe->CheckCollisions(), 2);
    EXPECT_EQ(Collisions(), (TEventLog{"collide probe with a", "collide probe with b"}));
}

TEST_F(CollisionPassTest, ProbeAcceptsFirstAndTheOtherOnlyAfterIt) {
    TLoggingSprite* probe = Box(Engine.get(), "probe", 0, 0);
    TLoggingSprite* other = Box(Engine.get(), "other", 0, 0);
    struct Case {
        const char* name;
        bool probeAccepts, otherAccepts;
        TEventLog asked;
        int32_t hits;
    };
    // The middle case shows the short cut: once the probe refuses, the other sprite is not asked
    // at all. A hit needs both to agree.
    const Case cases[] = {
        {"both accept", true, true, {"accept? probe", "accept? other"}, 1},
        {"probe refuses", false, true, {"accept? probe"}, 0},
        {"other refuses", true, false, {"accept? probe", "accept? other"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->Accepts = c.probeAccepts;
        other->Accepts = c.otherAccepts;
        Log.clear();
        EXPECT_EQ(probe->CheckCollisions(), c.hits);
        EXPECT_EQ(Filter(Log, "accept? "), c.asked);
    }
}

// Image sprites meeting in a pass, with real pictures.
class ImageCollisionTest : public CollisionPassTest {
protected:
    void SetUp() override {
        // A 20 x 20 ring: solid border two pixels wide, transparent inside.
        LoadPicture(Ring, 20, 20, [](int x, int y) {
            // The border takes columns and rows 0, 1, 18 and 19, which leaves 2..17 as the hole.
            const bool border = x < 2 || y < 2 || x >= 18 || y >= 18;
            return border ? RGBColour(200, 30, 30) : clBlack;
        });
        // A 4 x 4 solid dot.
        LoadPicture(Dot, 4, 4, [](int, int) { return RGBColour(10, 200, 10); });
    }
    // The box size w x h is independent of the picture's size; a picture smaller than its box is
    // drawn centred in it.
    TLoggingImageSprite* Image(const std::string& name, TPictureCollectionItem& picture, double x, double y,
                               int32_t w, int32_t h) {
        auto* s = new TLoggingImageSprite(Engine.get(), name, &Log);
        s->Picture = &picture;
        s->X = x;
        s->Y = y;
        s->Width = w;
        s->Height = h;
        return s;
    }

    TPictureCollectionItem Ring, Dot;
};

TEST_F(ImageCollisionTest, TransparentOnlyOverlapCountsOnlyWithoutPixelPrecise) {
    struct Case {
        const char* name;
        bool probePrecise, otherPrecise;
        int32_t hits;
    };
    // One precise sprite of the pair is enough to bring in the pixel test, whichever side of the
    // pass it is on.
    const Case cases[] = {
        {"neither precise: bounds decide", false, false, 1},
        {"probe precise", true, false, 0},
        {"other precise", false, true, 0},
        {"both precise", true, true, 0},
    };
    TLoggingImageSprite* ring = Image("ring", Ring, 0, 0, 20, 20);
    TLoggingImageSprite* dot = Image("dot", Dot, 8, 8, 4, 4);  // inside the hole
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring->PixelPrecise = c.probePrecise;
        dot->PixelPrecise = c.otherPrecise;
        EXPECT_EQ(ring->CheckCollisions(), c.hits);
    }
    // On the ring's border the pixels meet.
    ring->PixelPrecise = dot->PixelPrecise = true;
    // The dot now covers columns 17..20 and rows 8..11. It meets the ring's solid columns 18 and
    // 19, while column 17 still lies over the hole.
    dot->X = 17;
    EXPECT_EQ(ring->CheckCollisions(), 1);
    EXPECT_EQ(dot->CheckCollisions(), 1);
}

TEST_F(ImageCollisionTest, OverlappingBoxesWithApartPicturesDoNotCollideWhenPrecise) {
    // 40 x 40 boxes with the 4 x 4 dot centred (at 18..21): boxes overlap by
    // ten pixels, the dots are 30 pixels apart.
    TLoggingImageSprite* a = Image("a", Dot, 0, 0, 40, 40);
    // The box covers 30..69 and overlaps a's 0..39 in columns 30..39. The dot itself is drawn at
    // 48..51, far from the other one at 18..21.
    TLoggingImageSprite* b = Image("b", Dot, 30, 0, 40, 40);
    struct Case {
        const char* name;
        bool aPrecise, bPrecise;
        int32_t hits;
    };
    const Case cases[] = {
        {"neither", false, false, 1}, {"probe", true, false, 0}, {"other", false, true, 0}, {"both", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->PixelPrecise = c.aPrecise;
        b->PixelPrecise = c.bPrecise;
        EXPECT_EQ(a->CheckCollisions(), c.hits);
    }
}

TEST_F(ImageCollisionTest, PixelPreciseAgainstAPlainSpriteFallsBackToBounds) {
    TLoggingImageSprite* ring = Image("ring", Ring, 0, 0, 20, 20);
    ring->PixelPrecise = true;
    Box(Engine.get(), "plain box in the hole", 8, 8);
    // The plain box covers 8..17, entirely inside the hole, so no solid ring pixel is under it. It
    // still counts, because the other side has no picture to compare with.
    EXPECT_EQ(ring->CheckCollisions(), 1);
}

TEST_F(ImageCollisionTest, ImageSpriteWithoutPictureNeverPassesItsPixelTest) {
    TLoggingImageSprite* ring = Image("ring", Ring, 0, 0, 20, 20);
    TLoggingImageSprite* blank = Image("blank", Ring, 0, 0, 20, 20);
    blank->Picture = nullptr;
    ring->PixelPrecise = true;
    // The inner check runs inside the outer one, so a null picture must neither throw nor produce
    // a hit. The ring's flag alone brings in the pixel test here.
    EXPECT_NO_THROW(EXPECT_EQ(ring->CheckCollisions(), 0));
    ring->PixelPrecise = false;
    EXPECT_EQ(ring->CheckCollisions(), 1) << "without PixelPrecise the bounds decide";
}

}  // namespace
}  // namespace plumora
